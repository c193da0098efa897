#pragma once
// Boosts: short bonuses of 120 seconds on one object (faster walking or three more bag places
// for a chef, doubled income for the restaurant). The kinds stand in Game.boostList; an
// object's running boosts live in its `boosts` record (kind to {"ID", "value", "icon", "time",
// "timeStr"}), counted down by the game's one-second tick, which stands still while paused.
// Boosts are never saved. A null holder means the restaurant (Game).
#include <string>

#include "customers/buffs.h"
#include "engine/io/json.h"
#include "frame/game_object.h"

using Json = engine::Json;

class Character;
namespace engine {
struct KindInfo;
}

inline constexpr double kBoostSeconds = 120;

// Starts the boost on its holder: a chef for "capacity" and "moveSpeed", the game for "income"
// (holder nullptr). A kind that belongs to the restaurant lands there whoever picked it. A
// running boost of the kind starts over; boosts never stack. Unless silent, every chef shows
// the kind's bubble.
void BoostApply(GameObject* holder, const std::string& boostId, bool silent = false);
// The same for every instance of the kind (the Game kind: the restaurant).
void BoostApply(const engine::KindInfo& kind, const std::string& boostId, bool silent = false);

// The running boost's value on the holder (nullptr: the game); 0 when none runs.
double BoostGetValue(const GameObject* holder, const std::string& boostId);
// Builds the boost table (Game.boostList).
void BoostsInit();
// Appends a row (time 60, target every chef, value 1) and returns it.
Json& Boost(const std::string& ID, const std::string& icon = "", const std::string& popIcon = "");
// A running boost of the row.
Json ObjBoost(const Json& row, double time = kBoostSeconds);
bool ObjectHasABoost(const GameObject* holder, const std::string& boostId);
// For a kind: its first instance.
bool ObjectHasABoost(const engine::KindInfo& kind, const std::string& boostId);

// Buffs.
void BuffAdd(Character& c, const std::string& ID, double value);
double BuffValue(const Character& c, const std::string& ID);
// Summed over every instance of the kind.
double BuffValue(const engine::KindInfo& kind, const std::string& ID);
