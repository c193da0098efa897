#include "frame/game_save.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/io/writer.h"
#include "frame/config.h"
#include "frame/file_guard.h"
#include "frame/game.h"
#include "frame/game_object.h"
#include "frame/log.h"
#include "frame/player_notice.h"
#include "frame/release.h"
#include "frame/settings.h"

namespace {

bool SameKind(const Json& a, const Json& b) {
  return (a.is_number() && b.is_number()) || a.type() == b.type();
}

}  // namespace

bool IsSaveCount(const Json& v) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  return d >= 0 && d <= std::numeric_limits<int>::max() && d == std::floor(d);
}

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
    if (!IsSaveCount(value[key])) {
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

namespace {
bool gSaveHeld = false;
}  // namespace

void GameSaveHold(bool held) {
  if (held != gSaveHeld) Log(held ? "game save: held while online" : "game save: released");
  gSaveHeld = held;
}

bool GameSaveHeld() { return gSaveHeld; }

bool GameSave() {
  Log("GameSave()");
  Game* g = GetGame();
  if (!g) return false;
  if (gSaveHeld) {
    // The joined game is not the player's restaurant: nothing of it goes over their save.
    g->needsSaving = false;
    return true;
  }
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
  if (gSaveHeld) return;
  if (engine::FileDelete(engine::DataPath(kGameSaveFile))) Log("game save deleted");
}

