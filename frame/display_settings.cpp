/*
 * Switches full screen and vsync, and applies the stored vsync choice at most once per run.
 */
#include "frame/display_settings.h"

#include <string>

#include "engine/gfx/draw.h"
#include "engine/gfx/vsync.h"
#include "frame/log.h"
#include "frame/settings.h"

namespace {
constexpr int kStepsPerSecond = 60;
bool gApplied = false;
}  // namespace

void VsyncApply(bool on) {
  if (!on) {
    engine::gfx::VsyncDisable();
    return;
  }
  std::string why;
  if (!engine::gfx::VsyncEnable(kStepsPerSecond, why)) Log("vsync stays off: " + why);
}

void FullscreenApply(bool on) { engine::gfx::SetFullscreen(on); }

void DisplaySettingsApplyOnce() {
  if (gApplied) return;
  // Marked done before the setting is read, so a value stored later needs a direct call to
  // VsyncApply.
  gApplied = true;
  const Json v = Cfg("cfgVsync");
  if (v.is_boolean() || v.is_number()) VsyncApply(v.is_boolean() ? v.get<bool>() : v.get<double>() != 0);
}
