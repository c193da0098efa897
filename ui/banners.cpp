/*
 * Creates the announcement banners as PopBanner objects in the world and fills in their text,
 * colours, timer and queue number. BannerShow does the work, and the other entry points call it
 * with a fixed type. The queue number comes from the level controller's shared counter when there
 * is one, otherwise from the banners in the world.
 */
#include "ui/banners.h"

#include <algorithm>
#include <string>

#include "progress/level_control.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "frame/camera.h"
#include "frame/log.h"
#include "frame/sound.h"
#include "ui/pop_banner.h"

namespace {
// Colours are packed with blue in the high byte and red in the low one, so 65535 (0x00FFFF) is
// yellow.
constexpr engine::gfx::Color kYellow = 65535;
constexpr engine::gfx::Color kBlue = 14397967;  // RGB 0FB2DB
constexpr engine::gfx::Color kGreen = 43588;    // RGB 44AA00
constexpr engine::gfx::Color kRed = 3618760;    // RGB C83737
constexpr int kLevelUpCut = 30;

// The next queue number. Without a level controller (menus, tests) the banners about decide.
int NextPopIndex() {
  if (LevelControl* lc = GetLevelControl()) return lc->popIndex++;
  int next = 0;
  // One above the highest index found: banners at 0 and 3 give 4.
  engine::GetWorld().Each<PopBanner>([&](PopBanner& b) { next = std::max(next, b.index + 1); });
  return next;
}
}  // namespace

std::string BannerWaveText(int wave, int waves) {
  // The order of the tests matters. With 5 waves, wave 0 gives the opening line, 1 to 3 "WAVE
  // CLEARED!", 4 "FINAL WAVE!" and 5 "WAVE 6". With a single wave, wave 0 still gives the opening
  // line.
  if (wave == 0) return "DEFEAT THE ENEMIES!";
  if (wave == waves - 1) return "FINAL WAVE!";
  if (wave < waves) return "WAVE CLEARED!";
  return "WAVE " + std::to_string(wave + 1);
}

PopBanner* BannerShow(int type, int value1, int value2) {
  if (type < kBannerLevelUp || type > kBannerReady) {
    engine::LogLine("BannerShow: unknown banner type " + std::to_string(type));
    return nullptr;
  }
  // Runs before the new banner is created, so that one keeps its own 120 frames. Timers already at
  // 30 or less are left alone.
  if (type == kBannerLevelUp) {
    engine::GetWorld().Each<PopBanner>([](PopBanner& b) {
      if (b.timer > kLevelUpCut) {
        Log("SHORTEN THE TIMER FOR THIS");
        b.timer = kLevelUpCut;
      }
    });
  }
  // Centred on the view and 256 above its top edge; without a camera that is (0, -256).
  const Camera* cam = GetCamera();
  const double x = cam ? (cam->vLeft + cam->vRight) / 2 : 0;
  const double y = (cam ? cam->vTop : 0) - 256;
  auto* b = engine::GetWorld().Create<PopBanner>(x, y);
  b->type = type;
  b->index = NextPopIndex();
  b->value1 = value1;
  b->value2 = value2;
  b->textColor = kYellow;
  b->timer = 180;
  switch (type) {
    case kBannerLevelUp:
      b->text = "LEVEL UP!";
      b->bgColor = kBlue;
      b->timer = 120;
      b->sfx = "snd_win";
      break;
    case kBannerSurvived:
      b->text = "SURVIVED!";
      b->bgColor = kGreen;
      break;
    case kBannerWave:
      b->text = BannerWaveText(value1, value2);
      b->bgColor = kGreen;
      PlaySound("snd_shimmer", 0.4);
      break;
    // The range check at the top leaves just kBannerReady for this case.
    default:
      b->text = "READY?";
      b->bgColor = kRed;
      break;
  }
  return b;
}

PopBanner* BannerShowIntro() { return BannerShow(kBannerReady); }

PopBanner* BannerShowSurvived() { return BannerShow(kBannerSurvived); }

PopBanner* BannerShowWaveCleared(int wave, int waves) {
  PopBanner* b = BannerShow(kBannerWave, wave, waves);
  if (b) b->showWaves = wave < waves;
  return b;
}

PopBanner* BannerShowLevelUp() {
  bool showing = false;
  engine::GetWorld().Each<PopBanner>([&](PopBanner& b) {
    // A level-up banner that is already hiding does not block a new one.
    if (b.type == kBannerLevelUp && !b.hide) showing = true;
  });
  if (showing) return nullptr;
  return BannerShow(kBannerLevelUp);
}
