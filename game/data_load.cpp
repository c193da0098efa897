// The data file's load at start: settings, stats and unlocks for the frame, the saved outfits
// and the unlock check for the wardrobe.
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"
#include "frame/config.h"
#include "frame/file_guard.h"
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

// The file's bytes under a name of their own beside it. Without a copy the file itself stays
// as found for the run: nothing the player had is written over.
void KeepDataFileAside(const Config& c, std::string_view suffix, const std::string& text,
                       std::string_view why) {
  OwnFileSetAside(c.dataFile, suffix, text, "data file " + std::string(why),
                  kNoticeDataUnreadable);
}

// A data file of a newer version may hold what this one does not read: a copy of it all is
// kept before this version first writes the file (which it then does as its own version).
void KeepNewerDataFile(const Config& c, const Json& file, const std::string& text) {
  const Json* version = engine::JsonFind(file, "version");
  if (!version || !version->is_number()) return;
  const double v = version->get<double>();
  if (!(v > c.dataVersion)) return;
  const std::string number =
      v < 1e9 && v == std::floor(v) ? std::to_string(static_cast<long>(v)) : std::string("newer");
  KeepDataFileAside(c, ".v" + number, text,
                    "is of version " + engine::JsonDump(*version) + ", newer than " +
                        std::to_string(c.dataVersion));
}
}  // namespace

void DataLoad() {
  Config* c = GetConfig();
  if (!c) return;
  std::string text;
  if (OwnFileLoad(c->dataFile, text, "data file", kNoticeDataUnreadable, kNoticeDataFailed) ==
      OwnFileRead::kRead) {
    Log("JsonLoad(): " + c->dataFile);
    auto parsed = engine::JsonParse(OwnFileTextPart(text));
    if (!parsed || !parsed->is_object()) {
      // Kept aside before any later write can replace it; a value that is not an object
      // ([1,2], "hello", null) holds nothing the game can read either.
      Log(parsed ? "ERROR: THE DATA FILE IS NOT AN OBJECT" : "ERROR: FAILED TO PARSE JSON FILE");
      KeepDataFileAside(*c, ".bad", text, "could not be used");
    } else if (!parsed->empty()) {
      KeepNewerDataFile(*c, *parsed, text);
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
        // kept once chosen; so are the main menu's first Start and the XP its bar last showed.
        for (const char* key : {"cfgFullscreen", "cfgVsync", "cfgFirstReward", "cfgLastXp"}) {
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
