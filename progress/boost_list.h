#pragma once
// Looking up the boosts that the game offers (Game.boostList).
#include <string>

#include "engine/io/json.h"

using Json = engine::Json;

// A copy of the boost record of Game.boostList whose "ID" is the id (fields ID, time, icon,
// popIcon, target: the object kind it applies to, value); null when there is none.
Json BoostById(const std::string& id);
