/*
 * Runs the bubble that hangs under an element and follows it. ConfirmPopCreate makes it and ties
 * it to an owner, each step moves it, eases its scale and works out its edges, and the draw pass
 * paints it inside those edges. Setting hide starts the way out: the bubble shrinks over several
 * steps and then destroys itself.
 */
#include "ui/confirm.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/sprite_handle.h"
#include "frame/strings.h"
#include "frame/draw.h"
#include "ui/element.h"

namespace gfx = engine::gfx;

namespace {
const gfx::SpriteHandle kTriangle("sprite_npc_triangle");
// A one-line pill is at least this wide and leaves this much room beside its text.
constexpr double kPillMinWidth = 150, kPillTextPadd = 24;
}

void ConfirmPop::OnCreate() {
  text = _s("label_purchase");
  depth = -9999999;
  // At most one bubble stays open: the others are told to hide, not destroyed, so they can still
  // shrink away.
  engine::GetWorld().Each<ConfirmPop>([this](ConfirmPop& other) {
    if (&other != this && !other.hide) other.hide = true;
  });
}

void ConfirmPop::OnStep() {
  UiElement* o = owner.Get();
  if (!o) hide = true;
  // A bubble whose owner is gone stays where it last stood while it shrinks away.
  if (o) {
    // The owner's shake is followed only once the bubble is fully grown, about 40 steps after
    // opening at 0.4.
    const bool settled = std::fabs(scale - 1) < 1e-5;
    x = o->x + (settled ? o->xShake : 0);
    y = o->y + 64 * o->scale + (settled ? o->yShake : 0);
  }
  if (hide) {
    if (o) o->confirm = false;
    // Aims at 0.2, below the 0.4 limit, because easing toward 0.4 itself would never pass it. From
    // full size it takes nine steps.
    scale += (0.2 - scale) * 0.15;
    if (scale < 0.4) {
      engine::GetWorld().Destroy(this);
      return;
    }
  } else {
    scale += (1 - scale) * 0.25;
  }
  // Measured when the text changes, so a long word stays inside the pill.
  if (type == kConfirmOneLine && fitted != text) {
    fitted = text;
    // A text 200 wide gives 200 * 0.65 + 48 = 178; one 100 wide gives 113 and is raised to 150.
    width = std::max(kPillMinWidth, gfx::TextWidth(text) * tScale + 2 * kPillTextPadd);
  }
  left = x - width * scale / 2;
  right = x + width * scale / 2;
  top = y - height * scale / 2;
  bottom = y + height * scale / 2;
}

void ConfirmPop::OnDrawEnd() {
  // A bubble with its own sprite shows just that, without pill or text.
  if (sprite != gfx::kNoSprite) {
    gfx::DrawSpriteExt(sprite, 0, x, top, 1, 1, 0, gfx::kWhite, 1);
    return;
  }
  const gfx::Color c = hovered ? hoverColor : bgColor;
  gfx::DrawSpriteExt(kTriangle, 0, x, top, scale, scale, 0, c, 1);
  DrawRoundedCorners(left, top, right, bottom, c, c, scale);
  gfx::SetHAlign(gfx::HAlign::Center);
  gfx::SetVAlign(gfx::VAlign::Middle);
  gfx::SetColor(textColor);
  const double ts = tScale * scale;
  if (type == kConfirmOneLine) {
    gfx::DrawTextExt(x, y, text, -1, -1, ts, ts);
  } else {
    // The wrap width is in unscaled text units, hence the division: 240 wide at 0.65 gives 234 /
    // 0.65 = 360. The lower bound prevents a division by zero.
    const double wrapAt = (width - 6) / std::max(ts, 1e-6);
    gfx::DrawTextExt(x, y - 8, text, 42 * scale / std::max(ts, 1e-6), wrapAt, ts, ts);
    const double textH = gfx::TextHeight(text, -1, 43 * scale / std::max(ts, 1e-6), wrapAt) * ts;
    // The new size reaches the edges at the next step, where they are computed.
    width = type == kConfirmWrapped256 ? 256 : 240;
    height = std::max(64.0, textH + (type == kConfirmWrapped256 ? 8 : 12));
  }
  gfx::SetColor(gfx::kWhite);
}

void ConfirmPop::DumpFields(engine::Json& out) const {
  out["text"] = text;
  out["type"] = type;
  out["interactive"] = interactive;
  out["hovered"] = hovered;
  out["hide"] = hide;
  out["scale"] = scale;
  out["owner"] = owner.Id();
  out["rect"] = {left, top, right, bottom};
  out["textWidth"] = gfx::TextWidth(text) * tScale * scale;
}

ConfirmPop* ConfirmPopCreate(UiElement& owner, const std::string& text) {
  auto* pop = engine::GetWorld().Create<ConfirmPop>(owner.x, owner.y + 64 * owner.scale);
  // Must be set before the first step, since a bubble without an owner hides itself. The text
  // replaces the default label from OnCreate.
  pop->owner = &owner;
  pop->text = text;
  return pop;
}
