#pragma once
// Boosts started by gifts and adverts.
#include <string>

#include "frame/game_object.h"

// Starts the boost on its holder: a chef for "capacity" and "moveSpeed", the game for "income"
// (holder nullptr).
void BoostApply(GameObject* holder, const std::string& boostId);

// The boost's value on the holder (nullptr: the game): 1 while it runs, else 0.
double BoostGetValue(const GameObject* holder, const std::string& boostId);
// Builds the boost table (Game.boostList).
void BoostsInit();
