#pragma once
// The stats store: run, total and best values on Config, and the per-game record on Game.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/io/json.h"

using Json = engine::Json;

// Readers. Absent run and per-game values read 0; absent totals and bests read no value.
double StatRun(const std::string& key);
double Stat(const std::string& key);
std::optional<double> StatTotal(const std::string& key);
std::optional<double> Total(const std::string& key);
std::optional<double> StatBest(const std::string& key);
double StatOut(const std::string& goodId);
double GameStat(const std::string& key);
Json& RunStats();
Json& TotalStats();
Json& BestStats();

// Writers.
void StatCreate(const std::string& key, bool keepBest = false);
void BestStatCreate(const std::string& key);
double StatInc(const std::string& key);
// Run and total together, then the notice (the HUD and the onboarding tasks listen).
double StatChange(const std::string& key, double amount);
double StatRunSet(const std::string& key, double value);
void StatRunChange(const std::string& key, double amount);
double StatTotalSet(const std::string& key, double value, bool save = false);
void StatTotalChange(const std::string& key, double amount = 1, bool save = false);
void BestStatSet(const std::string& key, double value);
void BestStatsCheck();
double StatOutChange(const std::string& goodId, double amount = 1);
double StatOutInc(const std::string& goodId);
double GameStatChange(const std::string& key, double amount = 1);
void GameStatSet(const std::string& key, double value);
// Posts the notice that what the HUD counts (coins, stocks) may have moved.
void StatUpdateStrings();

// Set-up, reset and loading.
void StatsInit();
void RunStatsInit();
void RunStatsLoad(const Json& saved = nullptr);
void StatsLoad(const Json& saved);
void StatsLoadToStruct(const Json& source, Json& target);
void struct_copy_matching(Json& target, const Json& source);
void struct_copy(Json& target, const Json& source);

// Change notices. The one owner of a change that views care about (the stats here, the coins
// and stocks, the settings, the unlocks) posts one right after making it; every listener hears
// it at once, in a fixed order. A run that registers none (a bare test) changes only the model.
enum class NoticeKind : std::uint8_t {
  kStat,            // StatChange: key, amount
  kCounters,        // what the HUD counts may have moved
  kCoins,           // CoinsChange: the whole amount
  kStocks,          // StockChange: amount
  kSetting,         // CfgSet: key
  kSoundLevel,      // the effects level was chosen: key, the level
  kUnlock,          // ItemUnlock: key is the item id; banner when one was asked for
  kUnlocksChecked,  // the stat locks were checked again
  kItemBought,      // the shop sold an item: key is its id
  kItemShownOwned,  // an item was given outside the shop: key is its id
  kTaskChanged,     // a task's count or progress moved: key is its mission's ID, amount its index
  kTaskCompleted,   // a task was completed (and the next one started): the same key and amount
  kMissionDone,     // a mission's last task was completed: key is its ID
};
struct Notice {
  NoticeKind kind = NoticeKind::kCounters;
  const std::string* key = nullptr;  // set for a stat, a setting, an item
  double amount = 0;
  bool banner = false;
};
using NoticeListener = void (*)(const Notice& notice);
// Views hear a notice first, in the order they registered; what reacts to the change after.
enum class NoticePlace : std::uint8_t { kView, kReaction };
// Registering a listener already in the list changes nothing (installs run again per fuzz
// input and benchmark). The list is short and fixed in size: one more is logged and dropped.
void NoticeListen(NoticeListener listener, NoticePlace place = NoticePlace::kView);
void NoticeUnlisten(NoticeListener listener);
std::size_t NoticeListenerCount();
void NoticePost(const Notice& notice);

std::string StatEnemyDeathKey(const std::string& name);
Json StatsLoadModeStats();
void StatStructSet(Json& record, const std::string& key, const Json& value);
double StatStructGet(const Json& record, const std::string& key);

// Kept from the earlier game; nothing in this game calls them.
void StatToFile(const std::string& section, const std::string& key, const Json& value);
void StatFromFile();
void StatsWriteBest();
void StatsWriteTotal();
void RunStatsDelete();
void KillStatInc();
void AchievementSetup();
bool AchieveUnlocked(const std::string& id);
void AchievementsCheck();
