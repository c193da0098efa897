// The portal's events: the pointer leaving the canvas reaches the joysticks, the breaks pause
// the game and carry out the adverts' intents. And whether gameplay may start, which the level
// controller's first-level hold decides too.
#include "frame/portal.h"

#include <string>

#include "characters/joystick.h"
#include "engine/engine.h"
#include "engine/services/portal_sdk.h"
#include "frame/ads.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/log.h"
#include "frame/sound.h"
#include "legacy/special_reward.h"
#include "progress/level_control.h"

namespace {
// Booleans count as they are, and numbers count unless they are 0. Of the strings only "true" and
// "1" count, so "TRUE" is false, as are null and objects.
bool Truthy(const Json& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0;
  if (v.is_string()) return v.get<std::string>() == "true" || v.get<std::string>() == "1";
  return false;
}
}  // namespace

void QeloCallback(const std::string& event, const Json& value, bool force) {
  // force skips the portal query; otherwise a refused query drops the event before it is logged or
  // acted on.
  if (!force && !engine::portal::Query(kPortalCallback, 2)) return;
  if (event != "mouseInCanvas") Log("QeloCallback: " + event + " " + engine::JsonDump(value));
  Config* cfg = GetConfig();
  if (!cfg) return;
  if (event == "mouseInCanvas") {
    const bool inside = Truthy(value);
    engine::GetWorld().Each<Joystick>([inside](Joystick& j) {
      if (!inside) j.leftTheCanvas = true;
      else if (j.leftTheCanvas) j.leftTheCanvas = false;
    });
  } else if (event == "qelo.adblock") {
    cfg->adsAreBlocked = Truthy(value);
  } else if (event == "qelo.break.started") {
    // Raised before the pause: GameEscPressed returns early while the flag is set, so Back cannot
    // unpause the game during the break.
    cfg->showingAd = true;
    if (GameIsRunning()) GamePauseSilent();
    MusicSilence();
  } else if (event == "qelo.break.completed") {
    cfg->showingAd = false;
    AdsIntentProcess();
  } else if (event == "qelo.rewarded.started") {
    cfg->showingAd = true;
    const Game* g = GetGame();
    // Only an advert that starts in the game context pauses the game and asks to resume
    // afterwards; elsewhere there is no run to hold.
    if (g && g->context == kContextGame) {
      cfg->resumeAfterAd = true;
      GamePause("ad");
    }
    MusicSilence();
  } else if (event == "qelo.rewarded.completed") {
    AdsRewardFinished(cfg->adIntent, cfg->adArg);
  } else if (event == "qelo.rewarded.failed") {
    AdProcessed();
    SpecialDealRewardLost();
  }
}

// Both conditions must hold: select mode is closed and the level controller is not on hold.
bool CanFireGameplayStart() { return !InSelectMode() && !LevelControlOnHold(); }
