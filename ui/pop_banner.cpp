/*
 * Queues announcement bands so that they show in turn. A PopBanner starts on hold and tests on
 * each end step whether an older banner or a pop-up is still about; on release it plays its sound
 * once, drops in, counts its timer down, then rises out and destroys itself. That destruction lets
 * the next one in the queue go. Drawing is skipped while on hold and otherwise follows yOffset,
 * with the row of wave marks added on request.
 */
#include "ui/pop_banner.h"

#include <cmath>

#include "engine/gfx/view.h"
#include "frame/camera.h"
#include "frame/clocks.h"
#include "frame/screen.h"
#include "frame/sound.h"
#include "frame/draw.h"
#include "ui/banners.h"
#include "ui/legacy_hooks.h"
#include "ui/popup.h"
#include "engine/gfx/font_handle.h"
#include "engine/gfx/sprite_handle.h"
#include "engine/core/angle.h"

namespace gfx = engine::gfx;

namespace {
constexpr double kTiltDeg = 3;
const gfx::FontHandle kBold("bold");
struct BannerSprites {
  gfx::SpriteHandle rect{"sprite_rect_32_center"};
  gfx::SpriteHandle marks{"sprite_prog_icons"};
};
const BannerSprites& Sprites() {
  static const BannerSprites s;
  return s;
}

// True while an older banner is still about.
bool OlderBannerExists(const PopBanner& self) {
  bool found = false;
  engine::GetWorld().Each<PopBanner>([&](PopBanner& b) {
    // Strictly lower, so two banners with the same index do not wait for each other.
    if (&b != &self && b.index < self.index) found = true;
  });
  return found;
}
}  // namespace

void PopBanner::OnCreate() {
  // The phone test comes first, so a phone in portrait gets 400, not 220. Otherwise the field's
  // default of 140 stays.
  if (IsPhone())
    topOffset = 400;
  else if (IsPortrait())
    topOffset = 220;
}

void PopBanner::OnEndStep() {
  if (hold) {
    // A pop-up, shown or leaving, holds it as well.
    hold = OlderBannerExists(*this) || engine::GetWorld().Count<MenuPopup>() > 0;
    // Once hold turns false this block is not entered again: the sound and the boost run once, and
    // a later pop-up does not send the banner back to waiting.
    if (hold) return;
    if (!sfx.empty()) PlaySound(sfx, 0.5);
    if (type == kBannerLevelUp && UiLegacy().levelUpBoost) UiLegacy().levelUpBoost();
  }
  if (!hide) {
    if (--timer <= 0) hide = true;
    // A tenth of the gap per step: from -512 toward 140 the first step adds 65.2.
    yOffset += (topOffset - yOffset) * 0.1;
  } else {
    yOffset += (-256 - yOffset) * 0.15;
    // Easing approaches -256 without reaching it, so the end is tested 6 px earlier.
    if (yOffset <= -250) engine::GetWorld().Destroy(this);
  }
}

void PopBanner::OnDrawGui() {
  if (draw == 0 || hold) return;
  const BannerSprites& spr = Sprites();
  const gfx::ViewState& v = gfx::View();
  // Laid out in view pixels, drawn on the GUI layer.
  const double viewW = v.viewW > 0 ? v.viewW : v.guiW;
  // Factor from view pixels to GUI pixels: a 1280 px view on a 640 px GUI gives 0.5.
  const double k = v.guiW / viewW;
  const double cx = v.guiW / 2;
  const double cy = yOffset * k;
  const Misc* misc = GetMisc();
  const double pulse = misc ? std::fabs(misc->sin01) : 0.0;
  // A scale for 32 px art: the view's width plus six more tiles, so the tilted ends stay outside
  // the view.
  const double bandW = (viewW / 32 + 6) * k;
  const double bandH = (4 + 0.2 * pulse + 0.4) * k;

  gfx::DrawSpriteExt(spr.rect, 0, cx, cy, bandW, bandH, kTiltDeg, gfx::kBlack, 1);
  // Same band but 0.4 lower in scale, which leaves the black one visible as an edge above and
  // below.
  gfx::DrawSpriteExt(spr.rect, 0, cx, cy, bandW, bandH - 0.4 * k, kTiltDeg, bgColor, 1);

  const double ts = (2 + 0.3 * pulse) * k;
  gfx::SetHAlign(gfx::HAlign::Center);
  gfx::SetVAlign(gfx::VAlign::Middle);
  gfx::SetFont(kBold);
  gfx::SetTextOutline(3 * k, gfx::kBlack);
  gfx::SetColor(textColor);
  gfx::DrawTextExt(cx, cy, text, -1, -1, ts, ts, kTiltDeg);
  TextStyleBase();
  gfx::SetColor(gfx::kWhite);

  if (!showWaves || value2 <= 0) return;
  const double c3 = engine::dcos(kTiltDeg), s3 = engine::dsin(kTiltDeg);
  const double back = (value2 - 1) * 30.0;
  gfx::DrawSpriteExt(spr.rect, 0, cx, cy + 125 * k, (value2 - 1) * 60.0 / 32 * k, 0.2 * k, kTiltDeg,
                     gfx::kWhite, 1);
  // The row climbs to the right along the band's tilt.
  const double x0 = cx - back * c3 * k, y0 = cy + (back * s3 + 140) * k;
  // With value1 = 2 and value2 = 5 the frames are 1, 1, 2, 0, 3: passed, passed, current, to come,
  // last. When the current wave is also the last, its frame is 4 and it keeps the pulsing scale.
  for (int i = 0; i < value2; ++i) {
    const double mx = x0 + i * 60 * c3 * k, my = y0 - i * 60 * s3 * k;
    int frame = i < value1 ? 1 : 0;
    double scale = 0.8;
    if (i == value1) {
      frame = 2;
      scale = 1.2 + 0.2 * pulse;
    }
    if (i == value2 - 1) {
      frame = i == value1 ? 4 : 3;
      if (i != value1) scale = 1.2;
    }
    gfx::DrawSpriteExt(spr.marks, frame, mx, my, scale * k, scale * k, 0, gfx::kWhite, 1);
  }
}

void PopBanner::DumpFields(engine::Json& out) const {
  out["type"] = type;
  out["index"] = index;
  out["text"] = text;
  out["timer"] = timer;
  out["hold"] = hold;
  out["hide"] = hide;
}
