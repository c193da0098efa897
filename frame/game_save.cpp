#include "frame/game_save.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <mutex>
#include <optional>
#include <utility>

#include "characters/chef.h"
#include "characters/spawn.h"
#include "customers/upgrades.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/io/writer.h"
#include "frame/config.h"
#include "frame/file_guard.h"
#include "frame/game.h"
#include "frame/game_start.h"
#include "frame/log.h"
#include "frame/player_notice.h"
#include "frame/release.h"
#include "frame/settings.h"
#include "kitchen/map_save.h"

namespace {

bool SameKind(const Json& a, const Json& b) {
  return (a.is_number() && b.is_number()) || a.type() == b.type();
}

// A count the game keeps in an int: a whole number from 0 up.
bool IsCount(const Json& v) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  return d >= 0 && d <= std::numeric_limits<int>::max() && d == std::floor(d);
}

// Copied aside before the fresh map's first autosave can replace it, so a save the game could
// not use is never lost; an earlier copy keeps its name.
void KeepAside(const std::string& file, const std::string& text) {
  if (const std::optional<std::string> kept = OwnFileKeepAside(file, ".bad", text)) {
    Log("game save could not be used; kept as " + *kept);
  } else {
    // Not even a copy: the file itself stays as it is for this run.
    engine::FileKeepAsFound(engine::DataPath(file), "it could not be copied aside");
    Log("game save could not be used, and copying it aside failed; it is not written in this run");
    PlayerNoticePost(kNoticeSaveUnreadable);
  }
}

}  // namespace

bool IsSpawningSave() {
  const Game* g = GetGame();
  return g && g->saveSpawns;
}

void SaveRequest() {
  if (Game* g = GetGame()) g->needsSaving = true;
}

bool GameNeedsSaving() {
  const Game* g = GetGame();
  return g && g->needsSaving;
}

Json GameSaveTemplate() {
  Json t = Json::object();
  t["mode"] = "default";
  t["playerCount"] = 1;
  t["spawnIndex"] = 0;
  t["version"] = kGameSaveVersion;
  t["mapId"] = "forest";
  t["time"] = 0;
  t["players"] = Json::array();
  t["maps"] = Json::object();
  t["stats"] = Json::object();
  t["upgrades"] = Json::object();
  return t;
}

bool struct_matches(const Json& value, const Json& templ) {
  if (!value.is_object() || !templ.is_object()) return false;
  for (auto it = templ.begin(); it != templ.end(); ++it) {
    const Json* member = engine::JsonFind(value, it.key());
    if (!member) {
      Log("SAVE DOESN'T MATCH THE TEMPLATE " + it.key());
      return false;
    }
    if (!SameKind(*member, it.value())) {
      Log("SAVE DOESN'T MATCH THE TEMPLATE " + it.key() + " (wrong type)");
      return false;
    }
  }
  return true;
}

bool GameSaveIsValid(const Json& value) {
  if (!value.is_object() || value.empty()) return false;
  if (!struct_matches(value, GameSaveTemplate())) return false;
  if (value["version"].get<double>() != kGameSaveVersion) {
    Log("SAVE VERSION " + engine::JsonDump(value["version"]) + " IS NOT " +
        std::to_string(kGameSaveVersion));
    return false;
  }
  for (const char* key : {"playerCount", "spawnIndex"}) {
    if (!IsCount(value[key])) {
      Log(std::string("SAVE DOESN'T MATCH THE TEMPLATE ") + key + " (not a whole number)");
      return false;
    }
  }
  if (!std::isfinite(value["time"].get<double>())) return false;
  return true;
}

void PlayerDataInto(Json& out, const GameObject& chef) {
  engine::JsonMember(out, "index") = chef.index;
  engine::JsonAssign(engine::JsonMember(out, "upgrades"), chef.upgrades);
}

Json PlayerData(const GameObject& chef) {
  Json out = Json::object();
  PlayerDataInto(out, chef);
  return out;
}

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

Json GameData() {
  Json data;
  GameDataInto(data);
  return data;
}

namespace {

// The newest record for the writer, which turns it into text when it gets to it; and the
// save's path, kept for the data folder it was made for.
struct Handoff {
  std::mutex m;
  SaveRecord pending;
  std::string dir, path;
};

Handoff& H() {
  static auto& handoff = *new Handoff;  // never destroyed: the writer may still run at exit
  return handoff;
}

// Captures nothing, so queueing it allocates nothing.
bool MakeSaveText(std::string& text) {
  SaveRecord record;
  {
    std::lock_guard lock(H().m);
    record = H().pending;
  }
  return engine::JsonDumpInto(text, *record, 2);
}

const std::string& SavePath() {
  Handoff& h = H();
  if (h.path.empty() || h.dir != engine::DataDir()) {
    h.dir = engine::DataDir();
    h.path = engine::DataPath(kGameSaveFile);
  }
  return h.path;
}

}  // namespace

bool GameSave() {
  Log("GameSave()");
  Game* g = GetGame();
  if (!g) return false;
  // Built in the buffers of a record nobody holds any more (the one before last, most often).
  SaveRecord record = SaveRecord::Unused();
  GameDataInto(record.Fill());
  {
    std::lock_guard lock(H().m);
    H().pending = record;
  }
  g->saveData = std::move(record);
  g->needsSaving = false;
  if (engine::FileIsKeptAsFound(SavePath())) return true;  // the player's file stays as found
  // Text and disk on the background writer: the frame only pays for the record. The writer
  // retries a failed write itself, so the request is done once the record is handed over.
  engine::FileWriteLater(SavePath(), &MakeSaveText);
  return true;
}

void GameSaveDelete() {
  if (engine::FileDelete(engine::DataPath(kGameSaveFile))) Log("game save deleted");
}

void GameLoadSave(const Json& record) {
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
  g->maps = record["maps"];
  const Json* upgrades = engine::JsonFind(record, "upgrades");
  g->upgrades = upgrades && upgrades->is_object() ? *upgrades : Json::object();
  const Json* stats = engine::JsonFind(record, "stats");
  g->stats = stats && stats->is_object() ? *stats : Json::object();
  SpawnPlayers(g->playerCount);
  for (const Json& p : record["players"]) {
    const Json* index = engine::JsonFind(p, "index");
    const Json* ups = engine::JsonFind(p, "upgrades");
    if (!index || !IsCount(*index) || !ups || !ups->is_object()) {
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
    const Json record = parsed ? std::move(*parsed) : Json::object();
    if (GameSaveIsValid(record)) {
      if (Config* c = GetConfig()) c->firstPlayEver = false;
      GameLoadSave(record);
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
