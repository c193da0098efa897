#pragma once
// Upgrades: permanent tiers bought for a chef, a worker, a station or the whole restaurant. The
// table of kinds lives in Game.upgradeList; each object keeps its tiers in `upgrades` (upgrade
// ID to {"ID", "tier", "index"}) and offers the kinds named in `upgradeOptions`. Tiers, the
// restaurant's tiers and the running boosts together give the derived values (top speed, bag
// capacity, energy, output limits); they are recomputed when a tier or a boost changes, never
// per frame. Throughout, a null holder means the restaurant (Game).
#include <string>

#include "engine/io/json.h"
#include "frame/goods.h"

// A row's requirement types (its "reqs" entries' "type").
inline constexpr int kUpgradeReqTier = 2;     // that tier of the upgrade `key`
inline constexpr int kUpgradeReqRunStat = 3;  // the run stat `key` at `value`

using Json = engine::Json;

class Game;
class GameObject;

// The upgrade's value on the holder: base + tier x valuePerTier when it holds a record of the
// kind, else 0 (not the base).
double ObjUpgradeGetValue(const GameObject* holder, const std::string& upgradeId);
// Empties Game.upgradeList and builds the ten rows of the table.
void UpgradesInit();
// Re-applies the object's tiers and boosts to its derived values.
void ObjectUpgradesUpdate(GameObject& obj);
// The restaurant: every placed object once, then the run stat "gameUpgrades".
void ObjectUpgradesUpdate(Game& game);

// The table.
// Appends a new row (coins, 50 + 50 a tier, three tiers) and returns it.
Json& Upgrade(const std::string& ID, const std::string& title, const std::string& icon,
              int charType = kCharNone);
void UpgradeSetStockPrice(Json& row, double basePrice = 1, double pricePerTier = 1);
// The first row with the ID whose charType is kCharNone or the given one; nullptr when none.
// Valid until the table is rebuilt.
const Json* UpgradeById(const std::string& ID, int charType = kCharNone);
// Every row whose charType is kCharNone or the given one, in table order.
Json UpgradesGetAvailable(int charType = kCharNone);
// The rows of the holder's upgradeOptions in order, leaving out unknown IDs and kinds the holder
// already owns at maxTiers.
Json UpgradesFromOptions(const GameObject* holder);
// The table-wide tier of the row (nothing raises it); 0 for an unknown ID.
double UpgradeGetTier(const std::string& ID);
bool UpgradeReqsPassed(const Json& row);
// The amount raised by the row's table-wide percentage; unchanged while that tier is 0.
double UpgradeApply(double amount, const std::string& ID, double factor = 1, bool roundUp = false);

// Per object.
Json ObjUpgrade(const std::string& ID);
// The holder's record of the kind; without one a fresh tier-0 record (not stored) when create is
// set, else null.
Json ObjectUpgradeById(const GameObject* holder, const std::string& ID, bool create = false);
// Tiers bought, 0 without a record; a broken saved tier reads as 0 and is kept within the row's
// maxTiers.
int ObjUpgradeGetTier(const GameObject* holder, const std::string& ID);
// Buys one tier (the card has already taken the price): true when a tier was added. A chef's
// or the restaurant's purchase counts once in "cookUpgrades" / "gameUpgrades" and reaches the
// onboarding tasks; re-applying tiers never does.
bool CharUpgradeLevelUp(GameObject* holder, const std::string& ID, int count = 1);
// Every output's limit = its base limit + extra; stacks are laid out again for the new limit.
void OutputsUpgradeLimit(GameObject& obj, int extra);

// The state dump: tiers, derived values and running boosts.
void UpgradesDumpFields(const GameObject& obj, Json& out);
void UpgradesDumpGame(const Game& game, Json& out);

// Developer keys: a tier of every kind for every chef, worker and the restaurant.
void UpgradesDevBuyAll();
