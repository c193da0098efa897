#pragma once
// Settings (Config.cfg) and the data file fennodrip.json: defaults, access, the deferred save,
// loading at start.
#include <optional>
#include <string>

#include "engine/core/clock.h"
#include "engine/io/json.h"

using Json = engine::Json;

// What the player is told (string-table keys) when the data file cannot be read, or written.
inline constexpr const char* kNoticeDataUnreadable = "notice_data_unreadable";
inline constexpr const char* kNoticeDataFailed = "notice_data_failed";

// The value, or null when the key is absent.
Json Cfg(const std::string& key);
// A switch setting is on: true, or a number other than 0 (older data files hold numbers).
bool CfgOn(const std::string& key);
// Sets the key without asking for a save.
void Cfg(const std::string& key, const Json& value);
void CfgSet(const std::string& key, const Json& value, bool save = false);
void CfgSave();
void DefaultsInit();
// Reads the data file. One that cannot be read is kept as found (frame/file_guard.h); one that
// cannot be used, or that a newer version wrote, is first copied aside (".bad", ".v<version>").
// Defined in game/data_load.cpp (it fills the wardrobe too).
void DataLoad();
// Hands the data file to the background writer; false only without a configuration. A file
// kept as found is not written.
bool DataSave();
// Whole seconds since 1970-01-01 00:00 of the date-time (now when none is given).
std::int64_t unix_timestamp(std::optional<engine::DateTime> when = std::nullopt);
bool file_ensure(const std::string& name, const std::string& text = "");

// The older ini-based store: only the save request is still reached.
void IniSaveSettings();
void IniSaveRealToMap(const Json& table, const std::string& key);
void IniLoadRealToMap();
void IniLoadSettings();
void CfgLoad();

// Settings that the game keeps in fields follow the stored values.
void SettingsUpdate();
