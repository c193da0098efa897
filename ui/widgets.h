#pragma once
// The rows of the settings screens: a base row, a labelled row with an optional icon, a check
// box, an option selector with two arrows, and a thin divider. A row's ID is the number of the
// setting it shows (as text); a changed row writes its value back to that setting.
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/draw.h"
#include "ui/element.h"
#include "ui/panel.h"

// Setting numbers of the rows.
inline constexpr int kWidgetScreenShake = 0;
inline constexpr int kWidgetLanguage = 13;
inline constexpr int kWidgetVsync = 15;
inline constexpr int kWidgetFullscreen = 16;
inline constexpr int kWidgetWorkWiggle = 21;
inline constexpr int kWidgetWorkWeapon = 22;
inline constexpr int kWidgetSeparator = 23;

struct Pair {
  std::string key;
  std::string value;
};

class Widget : public UiElement {
  FD_KIND(Widget, UiElement)

 public:
  // The row's own callback, run once per press after the value has changed. The element's
  // callback, which the input loop runs for a press on the row, changes the value and then
  // runs this one.
  UiCallback callback;
  int value = 0;
  engine::Ref<engine::Instance> menu;
  int valign = kVAlignTop;
  double targetScale = 1;
  double labelHeight = 74;
  std::string label;
  double roomPadd = 128, widthScale = 1;

  void OnCreate() override;
  void OnEndStep() override;
  void OnDrawEnd() override;
  void DumpFields(engine::Json& out) const override;
  // The setting number, -1 for none.
  int Setting() const;

 protected:
  void RunCallback();
};

class WidgetButton : public Widget {
  FD_KIND(WidgetButton, Widget)

 public:
  engine::gfx::SpriteId iconSprite = engine::gfx::kNoSprite;
  int iconIndex = 20;
  double iconScale = 0.8, labelScale = 0.8;
  engine::gfx::Color textColor = engine::gfx::MakeColor(0xA0, 0x2C, 0x2C);

  void OnCreate() override;
  void OnStep() override;
  void OnDrawEnd() override;
};

class WidgetCheckbox : public WidgetButton {
  FD_KIND(WidgetCheckbox, WidgetButton)

 public:
  bool checked = false;
  double btnWidth = 0;

  void OnCreate() override;
  void OnStep() override;
  void OnUser(int n) override;
  void OnDrawEnd() override;
  void DumpFields(engine::Json& out) const override;
};

class WidgetSelect : public Widget {
  FD_KIND(WidgetSelect, Widget)

 public:
  std::vector<Pair> options;
  std::optional<Pair> option;
  engine::gfx::SpriteId buttonSprite = engine::gfx::kNoSprite;
  double btnWidth = 64;
  double scales[3] = {1, 1, 1};  // left arrow, right arrow, handle
  double ctrlHeight = 92;

  void OnCreate() override;
  void OnStep() override;
  void OnDrawEnd() override;
  void DumpFields(engine::Json& out) const override;
  bool TakesOptionKeys() const override { return true; }
  void OptionStep(int step) override;
  void ArrowPressed();
};
// Indexes of WidgetSelect::scales.
inline constexpr int CTRL_LEFT_BUTTON = 0;
inline constexpr int CTRL_RIGHT_BUTTON = 1;
inline constexpr int CTRL_HANDLE = 2;

class WidgetSeparator : public Widget {
  FD_KIND(WidgetSeparator, Widget)

 public:
  void OnCreate() override;
  void OnDrawEnd() override;
};

void WidgetAddOption(WidgetSelect& selector, Pair option);
void WidgetSelectOptionByKey(WidgetSelect& selector, const std::string& key);
void WidgetOptionChange(WidgetSelect& selector, int step);
// A row changed: its value goes to its setting (and the data file).
void WidgetValueChanged(UiElement& widget);
// In a widget's draw: the focus frame around its rectangle.
void WidgetDrawFocusBg(const Widget& widget);
// The settings rows, each read from its setting: the check box or selector of that number.
Widget* WidgetCreateSetting(int setting, double x, double y);
