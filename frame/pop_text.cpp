/*
 * Animates and draws floating texts. OnEndStep takes a text from swelling through holding to
 * hiding, where it shrinks and destroys itself, and places it by its mode flags; OnDrawEnd draws
 * the result. PopDmgTextCreate fills a new text from a style, and HidePopups starts the hiding
 * phase early.
 */
#include "frame/pop_text.h"

#include <algorithm>

#include "engine/core/kept_blocks.h"
#include "engine/gfx/font_handle.h"
#include "frame/camera.h"
#include "frame/clocks.h"
#include "frame/config.h"
#include "frame/screen.h"
#include "frame/draw.h"

namespace {
constexpr double kDefaultDepth = -99999;
const engine::gfx::FontHandle kBold("bold");

// The storage of texts that are gone.
engine::KeptBlocks& Parked() {
  // Never deleted, so the storage still exists for texts destroyed while the program shuts down.
  static auto* blocks = new engine::KeptBlocks(sizeof(PopDmgText), 64);
  return *blocks;
}
}  // namespace

void* PopDmgText::operator new(std::size_t size) { return Parked().Take(size); }

void PopDmgText::operator delete(void* p, std::size_t size) noexcept { Parked().Give(p, size); }

void PopDmgText::OnCreate() {
  basex = x;
  depth = kDefaultDepth;
  if (const Config* c = GetConfig()) strokeColor = static_cast<engine::gfx::Color>(c->colorGreen);
  if (IsPortrait()) topPopOff = 350;
}

void PopDmgText::OnEndStep() {
  if (!visible) return;
  if (!hide) {
    if (scale < scaleMax) {
      scale += 0.1;
    } else if (mDelay > 0) {
      --mDelay;
      // mDelay is already lowered, so this covers its values 5 to 0: six steps that add 0.9 in all
      // just before hiding.
      if (pop && mDelay < 6) scale += 0.15;
    } else {
      hide = true;
    }
    spd = std::max(0.0, spd - 0.2);
  } else {
    spd = 0;
    scale -= 0.2;
    if (scale <= 0) {
      engine::GetWorld().Destroy(this);
      return;
    }
  }
  const Camera* cam = GetCamera();
  const double cx = cam ? (cam->vLeft + cam->vRight) / 2 : x;
  if (showOnTop) {
    angleWiggle = 5;
    x = cx;
    y = (cam ? cam->vTop : 0) - offy;
    // Covers a fifth of the remaining way per step: from 256 towards -256 the first step gives
    // 153.6. A positive offy lies above the view's top, so the text slides down into it.
    offy += ((hide ? topPopOff : -topPopOff) - offy) * 0.2;
  } else if (center) {
    x = cx;
    y = (cam ? cam->vBottom : 0) + offy;
    offy += ((hide ? 256.0 : -256.0) - offy) * 0.2;
  } else {
    y -= spd;
    // x is rebuilt from basex each step; to shift a rising text, change basex or offx.
    x = basex + offx / 2;
  }
  // Comes last because it overrides the y of whichever mode ran above.
  if (stick && cam) y = cam->vBottom - sticky;
}

void PopDmgText::OnDrawEnd() {
  using namespace engine::gfx;
  SetHAlign(HAlign::Center);
  SetVAlign(VAlign::Middle);
  SetFont(kBold);
  SetTextOutline(3, strokeColor);
  SetColor(color);
  DrawTextExt(x, y, txt, -1, -1, scale, scale, angleWiggle * (GetMisc() ? GetMisc()->sin01 : 0));
  TextStyleBase();
  SetColor(kWhite);
}

void PopDmgText::DumpFields(engine::Json& out) const {
  out["txt"] = txt;
  out["scale"] = scale;
  out["value"] = value;
  out["hide"] = hide;
}

PopDmgText* PopDmgTextCreate(double x, double y, const PopTextStyle& style) {
  auto* t = engine::GetWorld().Create<PopDmgText>(x, y);
  t->pop = true;
  t->txt = style.text;
  t->value = style.value;
  t->dropCoins = style.dropCoins;
  t->mDelay = style.hold;
  t->scale = style.scale;
  t->scaleMax = style.scaleTarget;
  t->color = style.color;
  t->depth = kDefaultDepth + style.depthStep;
  return t;
}

void HidePopups() {
  engine::GetWorld().Each<PopDmgText>([](PopDmgText& t) { t.hide = true; });
}
