#pragma once
// A font named once and looked up when first used, and again whenever a name is given a font
// anew (FontAddNamed), so draw paths keep one of these instead of finding the font by name.
#include "engine/gfx/draw.h"

namespace engine::gfx {

// Moves on whenever a font name is (re)bound.
int FontNamesGeneration();

class FontHandle {
 public:
  explicit constexpr FontHandle(const char* name) : name_(name) {}

  FontId Get() const {
    const int generation = FontNamesGeneration();
    if (generation_ != generation) {
      id_ = FontFind(name_);
      generation_ = generation;
    }
    return id_;
  }
  operator FontId() const { return Get(); }  // NOLINT: reads as the font it names
  const char* Name() const { return name_; }

 private:
  const char* name_;
  mutable FontId id_ = 0;
  mutable int generation_ = -1;
};

}  // namespace engine::gfx
