/*
 * Answers questions about the single Game instance and changes its mode, mode tables and pause
 * state. The state, context and mode queries look the instance up on every call and have a
 * fallback for when there is none. Pausing and resuming go through GameSetState, not through
 * direct writes to the field. Custom settings are loaded into Game.custom by GameCustomEnsure and
 * stored by GameModSave, which ModSet calls on request.
 */
#include "frame/game.h"

#include "engine/core/log.h"
#include "frame/ads.h"
#include "frame/game_object.h"
#include "frame/log.h"
#include "frame/portal.h"
#include "frame/release.h"
#include "frame/settings.h"

namespace {
// GameState and GameMode return references, so their fallback has to outlive the call.
const std::string kNoState;
}  // namespace

Game* GetGame() { return engine::GetWorld().First<Game>(); }

void Game::OnRoomStart() {
  x = engine::GetWorld().RoomWidth() / 2.0;
  y = engine::GetWorld().RoomHeight() / 2.0;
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

bool GamePauseSilent() {
  if (!GameRunning()) return false;
  GameSetState("gamePaused", true);
  return true;
}

// Does nothing unless paused. Without force and outside the phone release, it sets no state itself
// and only asks AdsShow for "resume".
void GameUnpause(bool force) {
  if (!GamePaused()) return;
  if (force || ReleaseIs(kReleasePhone)) {
    GameSetContext(kContextGame);
    GameSetState("gameRunning");
    QeloGameplayStart();
  } else {
    AdsShow("resume");
  }
}

bool IsGameContext() { return GetGame() && GetGame()->context == kContextGame; }
bool InShopMode() { return GetGame() && GetGame()->context == kContextShop; }
bool InSelectMode() { return GetGame() && GetGame()->context == kContextSelect; }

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
    // The walk goes on after a match, so this test keeps the first one from being replaced.
    if (found) return;
    // The IsA test must come before the cast, which is unchecked.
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
// Returns a copy, so changing the result leaves the table alone. A missing key and a stored null
// look the same to the caller.
Json Mod(const Json& table, const std::string& key) {
  return table.is_object() && table.contains(key) ? table[key] : Json();
}
bool ModIs(const std::string& id) { return Mod("mId") == id; }
// A table that is not an object is replaced by an empty one, losing its old value. Saving stores
// the whole table, not just this key.
void ModSet(Json& table, const std::string& key, const Json& value, bool save) {
  if (!table.is_object()) table = Json::object();
  table[key] = value;
  if (save) GameModSave(table);
}
void GameModSave(const Json& table) {
  if (!table.is_object()) {
    engine::LogLine("custom mode: the settings are not a table; nothing is saved");
    return;
  }
  CfgSet(CFG_CUSTOM_MODE, table, true);
}
// The reference is to the live Game.custom, so edits through it take effect directly. Without a
// Game it is a shared static, reset to null on each call, and edits to it do not last.
Json& GameCustomEnsure() {
  static Json none;
  Game* g = GetGame();
  if (!g) return none = Json();
  if (!g->custom.is_object()) {
    const Json saved = Cfg(CFG_CUSTOM_MODE);
    if (saved.is_object()) {
      g->custom = saved;
    } else {
      // Null counts as nothing saved and is not logged.
      if (!saved.is_null())
        engine::LogLine("custom mode: the saved settings are not a table; the defaults are used");
      g->custom = GameModsDefault();
      g->custom["mId"] = "custom";
    }
  }
  // Runs for saved tables too, so callers can rely on an array here.
  if (!g->custom.contains("mEnemySet") || !g->custom["mEnemySet"].is_array())
    g->custom["mEnemySet"] = Json::array();
  return g->custom;
}
