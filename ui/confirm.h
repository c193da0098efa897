#pragma once
// The small bubble that hangs under an element to confirm a purchase, or to say why it cannot.
// Not an element: the input loop tests it before any element, so a press on it only confirms.
#include <string>

#include "engine/engine.h"
#include "engine/gfx/draw.h"
#include "engine/io/json.h"

class UiElement;

// Bubble layouts.
inline constexpr int kConfirmOneLine = 0;
inline constexpr int kConfirmWrapped256 = 1;
inline constexpr int kConfirmWrapped240 = 2;

class ConfirmPop : public engine::Instance {
  FD_KIND(ConfirmPop, engine::Instance)

 public:
  engine::Ref<UiElement> owner;
  std::string text;
  int type = kConfirmOneLine;
  bool interactive = true;
  bool hovered = false;
  double width = 150, height = 54;
  double scale = 0.4;
  double tScale = 0.65;
  engine::gfx::Color hoverColor = 0x00AA88;  // #88AA00
  engine::gfx::Color bgColor = 0x2CA089;     // #89A02C
  engine::gfx::Color textColor = engine::gfx::kWhite;
  bool hide = false;
  double left = 0, top = 0, right = 0, bottom = 0;
  // Carried, no behaviour.
  int price = 0;
  bool wrap = true;
  // The one-line text the pill was last widened for.
  std::string fitted;

  void OnCreate() override;
  void OnStep() override;
  void OnDraw() override {}
  void OnDrawEnd() override;
  void DumpFields(engine::Json& out) const override;
};

// A bubble under the owner with the text; the one shown before starts to hide.
ConfirmPop* ConfirmPopCreate(UiElement& owner, const std::string& text);
