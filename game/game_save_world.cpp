// The parts of the game save that reach the world: the record's players and map, and a save's
// restoring (player count and chefs, their upgrades, the current map).
#include "frame/game_save.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "characters/chef.h"
#include "characters/spawn.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "frame/config.h"
#include "frame/file_guard.h"
#include "frame/game.h"
#include "frame/game_start.h"
#include "frame/log.h"
#include "frame/release.h"
#include "frame/settings.h"
#include "kitchen/map_save.h"
#include "progress/upgrades.h"

namespace {

// Copied aside before the fresh map's first autosave can replace it, so a save the game could
// not use is never lost; an earlier copy keeps its name.
void KeepAside(const std::string& file, const std::string& text) {
  OwnFileSetAside(file, ".bad", text, "game save could not be used", kNoticeSaveUnreadable);
}

}  // namespace

void GameDataInto(Json& data) {
  using engine::JsonMember;
  // A fresh buffer starts as the template, so the members come out in its order.
  if (!data.is_object() || data.empty()) data = GameSaveTemplate();
  Game* g = GetGame();
  if (!g) return;
  engine::JsonAssignText(JsonMember(data, "mode"), g->mode);
  JsonMember(data, "spawnIndex") = g->spawnIndex;
  JsonMember(data, "playerCount") = g->playerCount;
  engine::JsonAssignText(JsonMember(data, "mapId"), g->mapId);
  engine::JsonAssign(JsonMember(data, "stats"), g->stats);
  engine::JsonAssign(JsonMember(data, "upgrades"), g->upgrades);
  JsonMember(data, "time") = g->time;
  JsonMember(data, "timestamp") = unix_timestamp();
  JsonMember(data, "version") = kGameSaveVersion;
  Json& players = JsonMember(data, "players");
  if (!players.is_array()) players = Json::array();
  std::size_t n = 0;
  engine::GetWorld().Each<Player>([&](Player& chef) {
    if (n >= players.size()) players.push_back(Json::object());
    PlayerDataInto(players[n++], chef);
  });
  engine::JsonResizeArray(players, n);
  static std::string line;  // the log line every second, in a buffer of its own
  line.assign("SAVING MAP: ").append(g->mapId);
  engine::LogLine(line);
  if (!g->maps.is_object()) g->maps = Json::object();
  GameMapDataInto(JsonMember(g->maps, g->mapId));
  engine::JsonAssign(JsonMember(data, "maps"), g->maps);
}

void GameLoadSave(Json record) {
  Game* g = GetGame();
  if (!g || !GameSaveIsValid(record)) return;
  const int saved = record["playerCount"].get<int>();
  Log("GAME LOAD SAVE: " + std::to_string(record["spawnIndex"].get<int>()) +
      " Player count: " + std::to_string(saved));
  // Two chefs at most share one device.
  const int count = std::clamp(saved, 1, 2);
  if (count != saved)
    Log("saved player count " + std::to_string(saved) + " read as " + std::to_string(count));
  GameSetupPlayerCount(count);
  g->time = record["time"].get<double>();
  g->mode = record["mode"].get<std::string>();
  g->spawnIndex = record["spawnIndex"].get<int>();
  g->mapId = record["mapId"].get<std::string>();
  g->maps = std::move(record["maps"]);  // the biggest part, not copied
  const Json* upgrades = engine::JsonFind(record, "upgrades");
  g->upgrades = upgrades && upgrades->is_object() ? *upgrades : Json::object();
  const Json* stats = engine::JsonFind(record, "stats");
  g->stats = stats && stats->is_object() ? *stats : Json::object();
  SpawnPlayers(g->playerCount);
  for (const Json& p : record["players"]) {
    const Json* index = engine::JsonFind(p, "index");
    const Json* ups = engine::JsonFind(p, "upgrades");
    if (!index || !IsSaveCount(*index) || !ups || !ups->is_object()) {
      Log("GameLoadSave: player record skipped, not an index with upgrades: " +
          engine::JsonDump(p));
      continue;
    }
    engine::Instance* chef = GameGetPlayer(index->get<int>());
    if (!chef || !chef->IsA<GameObject>()) continue;
    static_cast<GameObject*>(chef)->upgrades = *ups;
    ObjectUpgradesUpdate(*static_cast<GameObject*>(chef));
  }
}

bool GameLoad(const std::string& file) {
  Game* g = GetGame();
  if (!g) return false;
  g->maps = Json::object();
  g->stats = Json::object();
  g->saveData = nullptr;
  g->spawnIndex = 0;
  g->time = 0;
  bool loaded = false;
  // An online game starts fresh and leaves the player's own save unread.
  if (GameSaveHeld()) return false;
  std::string text;
  const OwnFileRead read =
      OwnFileLoad(file, text, "game save", kNoticeSaveUnreadable, kNoticeSaveFailed);
  // Guarded whole: a save the game cannot read must never stop the game from starting.
  try {
    std::optional<Json> parsed;
    if (read == OwnFileRead::kRead) {
      Log("JsonLoad(): " + file);
      parsed = engine::JsonParse(OwnFileTextPart(text));
      if (!parsed) Log("ERROR: FAILED TO PARSE JSON FILE");
    }
    Json record = parsed ? std::move(*parsed) : Json::object();
    if (GameSaveIsValid(record)) {
      if (Config* c = GetConfig()) c->firstPlayEver = false;
      GameLoadSave(std::move(record));
      loaded = GameSpawnLoadedMap(g->mapId);
      if (!loaded) Log("GameLoad: map " + g->mapId + " could not be restored from the save");
    }
  } catch (const std::exception& e) {
    Log(std::string("GameLoad: the save could not be read: ") + e.what());
    g->saveSpawns = false;
    loaded = false;
  }
  if (!loaded && read == OwnFileRead::kRead) KeepAside(file, text);
  return loaded;
}
