/*
 * Applies reduced or full effects to the ground layer and the chefs, and can time frames to decide
 * on it. The toggle and the watch both end in the same setter; only the toggle writes the
 * configuration.
 */
#include "characters/performance.h"

#include <cmath>
#include <cstdint>

#include "characters/chef.h"
#include "engine/engine.h"
#include "frame/config.h"
#include "frame/settings.h"
#include "frame/utils.h"
#include "kitchen/shadows.h"

void PerformanceModeSet(bool on) {
  if (Shadows* s = GetShadows()) {
    s->perfMode = on;
    s->drawShadows = !on;
    s->drawBlood = !on;
    // Off goes back to 200, not the 250 the layer starts with.
    s->drawDropsMax = on ? 50 : 200;
  }
  engine::GetWorld().Each<Player>([&](Player& p) { p.movementTrail = !on; });
}

void PerformanceModeToggle() {
  Config* cfg = GetConfig();
  // The new value comes from the setting, not from the layer's perfMode, which the watch may have
  // switched on by itself.
  const bool on = !(cfg && PerformanceModeIsOn(cfg->cfg));
  CfgSet("cfgPerformance", on, true);
  PerformanceModeSet(on);
}

namespace {
constexpr int kWatchFromStep = 300;
constexpr int kAverageEvery = 10;
constexpr int kLowRate = 40;
constexpr int kFailsAllowed = 10;

// Frames a second since the last call, from the game clock; 60 on the first call.
int MeasuredRate() {
  static std::int64_t last = -1;
  const std::int64_t now = engine::GameClock().Micros();
  const std::int64_t gap = now - last;
  const bool first = last < 0;
  last = now;
  // A gap of 20000 microseconds gives 50; a gap of zero answers 60 and so never reaches the
  // division.
  if (first || gap <= 0) return 60;
  return static_cast<int>(std::lround(1e6 / static_cast<double>(gap)));
}
}  // namespace

void PerformanceCheckRate(Shadows& s, int fps) {
  if (s.step <= kWatchFromStep || s.perfMode) return;
  for (std::size_t i = 0; i + 1 < s.fpsLog.size(); ++i) s.fpsLog[i] = s.fpsLog[i + 1];
  s.fpsLog.back() = fps;
  if (s.step % kAverageEvery != 0) return;
  double sum = 0;
  for (int v : s.fpsLog) sum += v;
  s.fpsAvg = static_cast<int>(std::round(sum / static_cast<double>(s.fpsLog.size())));
  if (s.fpsAvg < kLowRate) ++s.fpsFails;
  // Good averages do not lower the count, so slow spells add up; the eleventh low one switches the
  // mode.
  if (s.fpsFails > kFailsAllowed) PerformanceModeSet(true);
}

void PerformanceCheck() {
  Shadows* s = GetShadows();
  const int fps = MeasuredRate();
  if (s) PerformanceCheckRate(*s, fps);
}

bool Gore() {
  const Config* cfg = GetConfig();
  return cfg && cfg->gore;
}
