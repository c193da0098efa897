#pragma once
// Converters wearing down and being repaired. A breakable converter loses a point of durability
// per dish; at zero each dish may break it. A broken one stops cooking until a chef stands by it
// while its repair trigger fires three times.
#include "engine/io/json.h"

class Character;
class GameObject;
class Station;
struct Trigger;

// The repair trigger a station gets when it breaks: a circle below it, chefs only.
constexpr double kRepairRadius = 280;
constexpr double kRepairYOff = 60;
constexpr int kRepairFirstCooldown = 10;
constexpr int kRepairCooldown = 60;
constexpr int kRepairFirings = 3;

// Wears the station down by amount (breakable stations only); at zero durability the station
// breaks with probability one half.
void StationDecay(Station& station, int amount = 1);
// Makes the station breakable: durability, and base and maximum durability both max.
void StationMaintenance(Station& station, int durability, int max);
// Breaks a breakable station that is not broken yet and gives it its repair trigger.
void StationBreak(Station& station);
// A broken station works again with full durability; nothing for one that is not broken.
void StationRepair(Station& station);
// The repair trigger of the station, or nullptr when it has none.
Trigger* StationRepairTrigger(Station& station);

// Trigger-shaped hand-over: the topmost carried good the station takes goes into it.
void StationInputActivated(GameObject& station, Character& chr, Trigger& trigger);

// The station's wear in its state dump (durability, maximum, broken).
void BreakdownDumpFields(const Station& station, engine::Json& out);
