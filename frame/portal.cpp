#include "frame/portal.h"

#include "characters/joystick.h"
#include "customers/services.h"
#include "engine/engine.h"
#include "engine/services/portal_sdk.h"
#include "frame/ads.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/log.h"
#include "frame/sound.h"

namespace {
constexpr const char* kCallbackName = "game_callback";

bool Truthy(const Json& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0;
  if (v.is_string()) return v.get<std::string>() == "true" || v.get<std::string>() == "1";
  return false;
}
}  // namespace

void QeloInitCallbacks() { engine::portal::RegisterCallback(kCallbackName); }

void QeloCallback(const std::string& event, const Json& value, bool force) {
  if (!force && !engine::portal::Query(kCallbackName, 2)) return;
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
    cfg->showingAd = true;
    if (GameIsRunning()) GamePauseSilent();
    MusicSilence();
  } else if (event == "qelo.break.completed") {
    cfg->showingAd = false;
    AdsIntentProcess();
  } else if (event == "qelo.rewarded.started") {
    cfg->showingAd = true;
    const Game* g = GetGame();
    if (g && g->context == 2) {
      cfg->resumeAfterAd = true;
      GamePause("ad");
    }
    MusicSilence();
  } else if (event == "qelo.rewarded.completed") {
    AdsRewardFinished(cfg->adIntent, cfg->adArg);
  } else if (event == "qelo.rewarded.failed") {
    AdProcessed();
  }
}

bool QeloStateSet(int state) {
  Config* cfg = GetConfig();
  if (!cfg || cfg->qeloState == state) return false;
  cfg->qeloState = state;
  return true;
}

bool CanFireGameplayStart() { return !InSelectMode() && !LevelControlOnHold(); }

void QeloGameplayStart() {
  if (CanFireGameplayStart() && QeloStateSet(1)) engine::portal::Gameplay("gameStart");
}

void QeloGameplayStop() {
  if (QeloStateSet(2)) engine::portal::Gameplay("gameOver");
}

void QeloEvent(const std::string& category, const std::string& what, const std::string& action) {
  Log("EVENT: " + category + " " + what + " " + action);
  engine::portal::CustomEvent(category, what, action);
}
