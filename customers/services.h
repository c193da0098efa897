#pragma once
// Customers, orders, workers, upgrades, boosts, the level controller and the onboarding tasks,
// as the frame calls them.
#include <string>

#include "engine/io/json.h"

using Json = engine::Json;

#include "customers/guest_control.h"  // GuestControlClearBoosts
#include "progress/level_control.h"  // LevelsInit, GameSetLevel, LevelControlOnHold
#include "customers/orders.h"         // OrderAddWaitTime and the bag's order queries

void MissionsReload();
// Counts down the boosts of every chef, every worker, then of Game.
void BoostsUpdate(const std::string& holders);
bool BoostIsActive(const std::string& boostId);
bool IsFirstPlay();
