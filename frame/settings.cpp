/*
 * Keeps the settings in the shared Config object and gathers them, with the stats, inventories and
 * unlocks, into the saved data file. Writes go through CfgSet, which stores the value, may raise
 * the save flag and then posts a notice. Raising the flag writes nothing by itself; DataSave
 * builds the whole document and queues it. SettingsUpdate copies stored values out to fields and
 * reloads the translation.
 */
#include "frame/settings.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "frame/config.h"
#include "frame/file_guard.h"
#include "frame/release.h"
#include "frame/stats.h"
#include "frame/translation.h"

Json Cfg(const std::string& key) {
  Config* c = GetConfig();
  // Tested first, because operator[] on a missing key would insert a null entry into the settings.
  if (!c || !c->cfg.contains(key)) return nullptr;
  return c->cfg[key];
}

bool CfgOn(const std::string& key) {
  const Json v = Cfg(key);
  return v.is_boolean() ? v.get<bool>() : v.is_number() && v.get<double>() != 0;
}

void Cfg(const std::string& key, const Json& value) { CfgSet(key, value, false); }

void CfgSet(const std::string& key, const Json& value, bool save) {
  Config* c = GetConfig();
  if (!c) return;
  c->cfg[key] = value;
  if (save) CfgSave();
  // Posted last, so a listener that reads the setting back gets the new value.
  NoticePost({NoticeKind::kSetting, &key});
}

void CfgSave() {
  if (Config* c = GetConfig()) c->saveNeeded = true;
}

// Overwrites whatever is there, so it must run before stored values are put in.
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
  // The 399 rounds negative years down: -1 gives era -1 and yoe 399. Years start in March, which
  // puts a leap day last: 1970-01-01 is month 10 of 1969, so era 4, yoe 369, doy 306 and doe
  // 135080 make day 0.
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
  // An absent key gives null, which counts as off.
  const Json perf = c->cfg.value("cfgPerformance", Json());
  c->performance = perf.is_boolean() ? perf.get<bool>() : (perf.is_number() && perf.get<double>() != 0);
  c->showShadows = !c->performance;
  c->useSurfaces = false;
  TranslationLoad(Cfg("cfgLanguage"));
}
