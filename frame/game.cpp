#include "frame/game.h"

#include "characters/services.h"
#include "characters/track_ball.h"
#include "progress/boost_list.h"
#include "customers/services.h"
#include "progress/upgrades.h"
#include "engine/core/log.h"
#include "frame/ads.h"
#include "frame/camera.h"
#include "frame/config.h"
#include "frame/game_object.h"
#include "frame/game_save.h"
#include "frame/log.h"
#include "frame/portal.h"
#include "frame/release.h"
#include "frame/stats.h"
#include "frame/ui_hooks.h"
#include "kitchen/services.h"
#include "kitchen/shadows.h"
#include "ui/services.h"
#include "wardrobe/services.h"

namespace {
constexpr int kTickSteps = 60;
const std::string kNoState;
}  // namespace

Game* GetGame() { return engine::GetWorld().First<Game>(); }

void Game::OnCreate() {
  persistent = true;
  // Created before the release is set: the touch test fails here in every build.
  defaultScheme = {IsTouchDevice() ? 7 : 0, 1, 3};
  engine::GetWorld().Create<Shadows>(x, y);
  alarm[0] = kTickSteps;
}

void Game::OnAlarm(int n) {
  if (n == 0) {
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
      const bool offerAllowed = (c && !c->firstPlayEver) || StatRun("ordersCompleted") > 10;
      const long t = static_cast<long>(time);
      if (offerAllowed && timeSinceBoost > 15 && t % 10 == 0 && AdsHasRewardedVideo()) {
        const std::string& boost = boostRotation[static_cast<std::size_t>(lastBoostIndex)];
        if (!BoostIsActive(boost)) {
          GuiBoostOffer& button = GuiBoostButton();
          button.icon = engine::JsonString(BoostById(boost), "icon");
          button.arg = boost;
          button.canBeActive = true;
          button.scale = 0;
          button.bump = 0.3;
        }
        lastBoostIndex = (lastBoostIndex + 1) % static_cast<int>(boostRotation.size());
      }
      if (needsSaving) GameSave();
    }
    alarm[0] = kTickSteps;
  } else if (n == 1) {
    if (StockIsAvailable(1)) {
      DialogShowUpgrades("Game");
      justRestarted = false;
    }
  }
}

void Game::OnRoomStart() {
  x = engine::GetWorld().RoomWidth() / 2.0;
  y = engine::GetWorld().RoomHeight() / 2.0;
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
    GameSetContext(2);
  }
  if (!g) return;
  g->state = newState;
  const bool running = newState == "gameRunning";
  if (Shadows* s = GetShadows()) s->isGameRunning = running;
  SetCharactersRunning(running);
}

const std::string& GameState() {
  Game* g = GetGame();
  return g ? g->state : kNoState;
}
bool GameState(const std::string& s) { return GameState() == s; }
bool GameRunning() { return GameState("gameRunning"); }
bool GameIsRunning() { return GameRunning(); }
bool GamePaused() { return GameState("gamePaused"); }
bool GameIsPaused() { return GamePaused(); }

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

bool GamePauseSilent() {
  if (!GameRunning()) return false;
  GameSetState("gamePaused", true);
  return true;
}

void GameUnpause(bool force) {
  if (!GamePaused()) return;
  if (force || ReleaseIs(6)) {
    GameSetContext(2);
    GameSetState("gameRunning");
    QeloGameplayStart();
  } else {
    AdsShow("resume");
  }
}

void PlayerControlsReset() { PlayerControlsResetAll(); }

void GameSetContext(int context) {
  Game* g = GetGame();
  if (!g) return;
  g->context = context;
  CameraCoinBackground(false);
  if (context == 3) {
    CameraCoinBackground(true, true);
    TrackBallSetType(3);
  } else if (context == 5) {
    TrackBallSetType(8);
  }
  HudSetContext(context);
}

bool IsGameContext() { return GetGame() && GetGame()->context == 2; }
bool InShopMode() { return GetGame() && GetGame()->context == 3; }
bool InSelectMode() { return GetGame() && GetGame()->context == 5; }

void GameSetMode(const std::string& mode) {
  if (Game* g = GetGame()) g->mode = mode;
  Log("Game mode: " + mode);
}
const std::string& GameMode() {
  Game* g = GetGame();
  return g ? g->mode : kNoState;
}
bool GameMode(const std::string& mode) { return GameMode() == mode; }
bool Sandbox() { return GameMode("sandbox"); }

engine::Instance* GameGetPlayer(std::optional<int> index) {
  const engine::KindInfo* chef = engine::KindByName("PlayerFighter");
  if (!chef) return nullptr;
  engine::Instance* found = nullptr;
  engine::GetWorld().Each(*chef, [&](engine::Instance& i) {
    if (found) return;
    if (!index || (i.IsA<GameObject>() && static_cast<GameObject&>(i).index == *index)) found = &i;
  });
  return found;
}

Json GameModsDefault() {
  return Json{{"mId", "default"},       {"mTitle", "Default"},     {"mRoom", "RoomGame"},
              {"mStartLevel", 0},       {"mOnline", false},        {"mReviveEnabled", false},
              {"mInvOverride", false},  {"mBiome", "forest"},      {"mAutosave", true},
              {"mSaveFile", false},     {"mSpawnStart", true},     {"mLoadStats", true},
              {"mSpawnSetup", "spawnDefault"}, {"mKey", "DEFAULT"}};
}
Json GameModsForMode(const std::string&) { return GameModsDefault(); }
void GameModsReset() {
  if (Game* g = GetGame()) g->mods = GameModsDefault();
}
Json Mod(const std::string& key) {
  Game* g = GetGame();
  return g ? Mod(g->mods, key) : Json();
}
Json Mod(const Json& table, const std::string& key) {
  return table.is_object() && table.contains(key) ? table[key] : Json();
}
bool ModIs(const std::string& id) { return Mod("mId") == id; }
void ModSet(Json& table, const std::string& key, const Json& value, bool save) {
  if (!table.is_object()) table = Json::object();
  table[key] = value;
  if (save) engine::LogOnce("ModSet.save", "ModSet: mode tables are not saved in this game");
}
