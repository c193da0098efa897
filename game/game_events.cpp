// The game object's orchestrating events and its state changes that start and stop the
// subsystems of every floor: the shadows layer, the one-second tick (boosts, orders, the boost
// offer, saving), pausing and resuming, the interface context.
#include "frame/game.h"

#include "characters/services.h"
#include "characters/track_ball.h"
#include "customers/services.h"
#include "frame/ads.h"
#include "frame/camera.h"
#include "frame/config.h"
#include "frame/control_schemes.h"
#include "frame/game_save.h"
#include "frame/log.h"
#include "frame/portal.h"
#include "frame/release.h"
#include "frame/stats.h"
#include "frame/ui_hooks.h"
#include "kitchen/services.h"
#include "kitchen/shadows.h"
#include "progress/boost_list.h"
#include "progress/upgrades.h"
#include "ui/services.h"
#include "wardrobe/services.h"

namespace {
// Alarm 0 counts down this many steps; creation arms it and every tick arms it again.
constexpr int kTickSteps = 60;
}  // namespace

void Game::OnCreate() {
  persistent = true;
  // Created before the release is set: the touch test fails here in every build.
  defaultScheme = {IsTouchDevice() ? kSchemeTouch : kSchemeArrows, kSchemeWasd, kSchemeNumpad};
  engine::GetWorld().Create<Shadows>(x, y);
  alarm[0] = kTickSteps;
}

void Game::OnAlarm(int n) {
  if (n == 0) {
    // A pause skips the tick's work but not the re-arming below, so play time stands still and
    // counting resumes by itself.
    if (state == "gameRunning" && isPlaying) {
      time += 1;
      timeSinceBoost += 1;
      GuestControlClearBoosts();
      StatInc("timePlayed");
      BoostsUpdate("PlayerFighter");
      BoostsUpdate("Minion");
      BoostsUpdate("Game");
      OrderAddWaitTime();
      Config* c = GetConfig();
      // On a first play the offer waits for the eleventh completed order of the run.
      const bool offerAllowed = (c && !c->firstPlayEver) || StatRun("ordersCompleted") > 10;
      const long t = static_cast<long>(time);
      // Both clocks must agree: if timeSinceBoost is 0 at time 23, it passes 15 at time 39, and
      // the offer comes at 40.
      if (offerAllowed && timeSinceBoost > 15 && t % 10 == 0 && AdsHasRewardedVideo()) {
        const std::string& boost = boostRotation[static_cast<std::size_t>(lastBoostIndex)];
        if (!BoostIsActive(boost)) {
          GuiBoostOffer& button = GuiBoostButton();
          button.icon = engine::gfx::SpriteHandle::Named(engine::JsonString(BoostById(boost), "icon"));
          button.arg = boost;
          button.canBeActive = true;
          button.scale = 0;
          button.bump = 0.3;
        }
        // The index moves on even when the boost was already active and no offer was made, so the
        // next try takes the following entry; with three entries it runs 0, 1, 2, 0. The rotation
        // must not be empty, as its size is the divisor.
        lastBoostIndex = (lastBoostIndex + 1) % static_cast<int>(boostRotation.size());
      }
      // Saving waits for the tick, so several changes within one tick share a single save.
      if (needsSaving) GameSave();
    }
    alarm[0] = kTickSteps;
  } else if (n == 1) {
    // With no stock available, justRestarted stays set and this branch does not arm alarm 1 again.
    if (StockIsAvailable(1)) {
      DialogShowUpgrades("Game");
      justRestarted = false;
    }
  }
}

void Game::DumpFields(Json& out) const {
  out["state"] = state;
  out["context"] = context;
  out["mode"] = mode;
  out["playerCount"] = playerCount;
  out["time"] = time;
  out["isPlaying"] = isPlaying;
  out["mapId"] = mapId;
  out["spawnIndex"] = spawnIndex;
  out["stats"] = stats;
  out["coins"] = StatRun("coins");
  out["runStats"] = RunStats();
  out["needsSaving"] = needsSaving;
  out["saveSpawns"] = saveSpawns;
  out["lastSaveTimestamp"] = saveData["timestamp"];
  out["lastBoostIndex"] = lastBoostIndex;
  out["timeSinceBoost"] = timeSinceBoost;
  UpgradesDumpGame(*this, out);
}

// The side effects come before the new state is stored, so whatever they call still reads the old
// g->state. The silent flag matters only for a pause, where it leaves out the menu.
void GameSetState(const std::string& newState, bool silent) {
  Game* g = GetGame();
  Log("GameSetState: " + newState);
  if (newState == "gamePaused") {
    QeloGameplayStop();
    PlayerControlsReset();
    if (!silent) MenuShowPause();
  } else if (newState == "gameRunning") {
    MenuHideAll();
    if (!LevelControlOnHold()) QeloGameplayStart();
    CameraTrackPlayer();
    GameSetContext(kContextGame);
  }
  if (!g) return;
  g->state = newState;
  const bool running = newState == "gameRunning";
  if (Shadows* s = GetShadows()) s->isGameRunning = running;
  SetCharactersRunning(running);
}

// Works as a toggle: a call while paused resumes, whatever the reason. False means the game was
// neither running nor paused, and nothing but the co-op button was touched.
bool GamePause(const std::string& reason) {
  HideCoopButton();
  if (GameRunning()) {
    GameSetState("gamePaused", reason == "ad");
    return true;
  }
  if (GamePaused()) {
    // The wardrobe's own pause ends by closing it, which brings back what it saved.
    if (!WidgetHideItems()) GameSetState("gameRunning");
    return true;
  }
  return false;
}

void PlayerControlsReset() { PlayerControlsResetAll(); }

void GameSetContext(int context) {
  Game* g = GetGame();
  if (!g) return;
  g->context = context;
  // Cleared first for every context, so leaving the shop removes the band; the shop then puts it
  // back with its entry animation.
  CameraCoinBackground(false);
  if (context == kContextShop) {
    CameraCoinBackground(true, true);
    TrackBallSetType(kTrackShop);
  } else if (context == kContextSelect) {
    TrackBallSetType(kTrackSelect);
  }
  HudSetContext(context);
}
