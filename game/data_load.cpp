// The data file's load at start: settings, stats and unlocks for the frame, the saved outfits
// and the unlock check for the wardrobe.
#include <string>

#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"
#include "frame/config.h"
#include "frame/log.h"
#include "frame/release.h"
#include "frame/settings.h"
#include "frame/stats.h"
#include "wardrobe/inventory.h"
#include "wardrobe/unlocks.h"

namespace {
// Two values are of one kind when a stored value may stand in for a default.
bool SameKind(const Json& a, const Json& b) {
  if (a.is_number() && b.is_number()) return true;
  return a.type() == b.type();
}
}  // namespace

void DataLoad() {
  Config* c = GetConfig();
  if (!c) return;
  const std::string path = engine::DataPath(c->dataFile);
  if (engine::FileExists(path)) {
    Log("JsonLoad(): " + c->dataFile);
    auto parsed = engine::JsonParse(StringFromFile(c->dataFile));
    if (!parsed || !parsed->is_object()) {
      // Kept aside before any later write can replace it; a value that is not an object
      // ([1,2], "hello", null) holds nothing the game can read either.
      Log(parsed ? "ERROR: THE DATA FILE IS NOT AN OBJECT" : "ERROR: FAILED TO PARSE JSON FILE");
      if (engine::FileCopy(path, path + ".bad")) Log("data file kept as " + c->dataFile + ".bad");
    } else if (!parsed->empty()) {
      const Json& file = *parsed;
      const Json* cfg = engine::JsonFind(file, "cfg");
      if (cfg && cfg->is_object()) {
        for (auto it = c->cfg.begin(); it != c->cfg.end(); ++it) {
          const Json* stored = engine::JsonFind(*cfg, it.key());
          if (!stored || stored->is_null()) continue;
          if (!SameKind(*stored, it.value())) {
            Log("setting " + it.key() + " has the wrong type in the data file; default kept");
            continue;
          }
          it.value() = *stored;
        }
        // The window settings have no default (the window's own state is theirs) but are
        // kept once chosen.
        for (const char* key : {"cfgFullscreen", "cfgVsync"}) {
          const Json* stored = engine::JsonFind(*cfg, key);
          if (!stored || stored->is_null()) continue;
          if (stored->is_boolean() || stored->is_number()) c->cfg[key] = *stored;
          else Log(std::string("setting ") + key + " has the wrong type in the data file; not used");
        }
      }
      const Json* stats = engine::JsonFind(file, "stats");
      StatsLoad(stats ? *stats : Json());
      const Json* inv = engine::JsonFind(file, "inventories");
      InventoryLoad(inv && inv->is_array() ? *inv : Json::array());
      const Json* unlocks = engine::JsonFind(file, "unlocks");
      if (unlocks && unlocks->is_object()) {
        c->unlocks = Json::object();
        for (auto it = unlocks->begin(); it != unlocks->end(); ++it) {
          if (it.value().is_number() || it.value().is_boolean()) c->unlocks[it.key()] = it.value();
          else Log("unlock " + it.key() + " has the wrong type in the data file; dropped");
        }
      } else {
        c->unlocks = Json::object();
      }
    }
  }
  SettingsUpdate();
  ItemsCheckUnlocks();
}
