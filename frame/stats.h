#pragma once
// The stats store: run, total and best values on Config, and the per-game record on Game.
#include <functional>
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
// Run and total together, then the HUD for "coins", then the onboarding tasks.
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
void StatUpdateStrings();

// Set-up, reset and loading.
void StatsInit();
void RunStatsInit();
void RunStatsLoad(const Json& saved = nullptr);
void StatsLoad(const Json& saved);
void StatsLoadToStruct(const Json& source, Json& target);
void struct_copy_matching(Json& target, const Json& source);
void struct_copy(Json& target, const Json& source);

// The onboarding task engine listens to stat changes.
using StatChangeHook = std::function<void(const std::string& key, double amount)>;
void SetStatChangeHook(StatChangeHook hook);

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

class Player;
// On the character: hp moves by the amount, kept within 0 .. hpMax.
void StatHpChange(Player& character, double amount);
