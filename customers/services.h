#pragma once
// Customers, orders, workers, upgrades, boosts, the level controller and the onboarding tasks,
// as the frame calls them.
#include <string>

#include "engine/io/json.h"

using Json = engine::Json;

void LevelsInit();
void GameSetLevel(const std::string& levelId);
void MissionsReload();
// One second of waiting for every open order of customers.
void OrderAddWaitTime();
// Counts down the boosts of every chef, every worker, then of Game.
void BoostsUpdate(const std::string& holders);
bool BoostIsActive(const std::string& boostId);
bool LevelControlOnHold();
void DialogShowUpgrades(const std::string& target);
void GuestControlClearBoosts();
bool IsFirstPlay();
