#include "frame/settings.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "frame/config.h"
#include "frame/file_guard.h"
#include "frame/log.h"
#include "frame/player_notice.h"
#include "frame/release.h"
#include "frame/stats.h"
#include "frame/translation.h"
#include "ui/services.h"
#include "wardrobe/services.h"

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
  if (const std::optional<std::string> kept = OwnFileKeepAside(c.dataFile, suffix, text)) {
    Log("data file " + std::string(why) + "; kept as " + *kept);
    return;
  }
  engine::FileKeepAsFound(engine::DataPath(c.dataFile), "it could not be copied aside");
  Log("data file " + std::string(why) +
      ", and copying it aside failed; it is not written in this run");
  PlayerNoticePost(kNoticeDataUnreadable);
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

Json Cfg(const std::string& key) {
  Config* c = GetConfig();
  if (!c || !c->cfg.contains(key)) return nullptr;
  return c->cfg[key];
}

void Cfg(const std::string& key, const Json& value) { CfgSet(key, value, false); }

void CfgSet(const std::string& key, const Json& value, bool save) {
  Config* c = GetConfig();
  if (!c) return;
  c->cfg[key] = value;
  if (save) CfgSave();
  GuiUpdateRare();
}

void CfgSave() {
  if (Config* c = GetConfig()) c->saveNeeded = true;
}

void DefaultsInit() {
  Enums();
  CfgSet("cfgFirstRun", true);
  CfgSet("cfgGpsLogin", true);
  CfgSet("cfgLanguage", "en");
  CfgSet("cfgMusicLevel", 0.3);
  CfgSet("cfgSoundLevel", 0.6);
  CfgSet("cfgMusicPrevious", 0);
  CfgSet("cfgSoundPrevious", 0);
  CfgSet("cfgLastAdTime", 0);
  CfgSet("cfgScreenShake", true);
}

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

bool DataSave() {
  Config* c = GetConfig();
  if (!c) return false;
  if (OwnFileIsKept(c->dataFile)) return true;  // the player's file stays as found
  Json out = Json::object();
  out["time"] = unix_timestamp();
  out["version"] = c->dataVersion;
  out["cfg"] = c->cfg;
  out["inventories"] = c->inventories;
  out["stats"] = {{"best", c->statsBest}, {"total", c->statsTotal}};
  out["unlocks"] = c->unlocks;
  // Written on the background writer, which retries a failed write itself.
  JsonSaveLater(c->dataFile, std::move(out));
  return true;
}

std::int64_t unix_timestamp(std::optional<engine::DateTime> when) {
  const engine::DateTime t = when ? *when : engine::GameClock().Now();
  // Days from the civil date (proleptic Gregorian), read as UTC.
  const int y = t.month <= 2 ? t.year - 1 : t.year;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int mp = (t.month + 9) % 12;
  const int doy = (153 * mp + 2) / 5 + t.day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const std::int64_t days = static_cast<std::int64_t>(era) * 146097 + doe - 719468;
  return days * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

bool file_ensure(const std::string& name, const std::string& text) {
  const std::string path = engine::DataPath(name);
  if (engine::FileExists(path)) return false;
  engine::FileWriteText(path, text);
  return true;
}

void IniSaveSettings() { CfgSave(); }
void IniSaveRealToMap(const Json&, const std::string&) {}
void IniLoadRealToMap() {}
void IniLoadSettings() {}
void CfgLoad() {}

void SettingsUpdate() {
  Config* c = GetConfig();
  if (!c) return;
  const Json perf = c->cfg.value("cfgPerformance", Json());
  c->performance = perf.is_boolean() ? perf.get<bool>() : (perf.is_number() && perf.get<double>() != 0);
  c->showShadows = !c->performance;
  c->useSurfaces = false;
  TranslationLoad(Cfg("cfgLanguage"));
}
