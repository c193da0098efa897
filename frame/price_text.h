#pragma once
// A price's text, rebuilt only when the price changes: a draw that shows a price reads it
// from here instead of making the text every frame, and never shows a number gone stale.
#include <string>

class PriceText {
 public:
  const std::string& Of(int n) {
    if (!built_ || n != n_) {
      text_ = std::to_string(n);
      n_ = n;
      built_ = true;
    }
    return text_;
  }

 private:
  std::string text_;
  int n_ = 0;
  bool built_ = false;
};
