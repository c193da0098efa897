#pragma once
// Upgrade cards, as the coins call them until upgrades are built.

// Reprices every upgrade card on screen (price and affordability).
void UpgradeItemUpdate();

#include <string>
class GameObject;
// The upgrade's value on the holder (nullptr: the game's upgrades); 0 when it has none.
double ObjUpgradeGetValue(const GameObject* holder, const std::string& upgradeId);
// Builds the upgrade table (Game's, the chefs', workers' and stations' tiers and prices).
void UpgradesInit();
// Recomputes what the object's upgrade tiers give it (speed, bag size, output rate...).
void ObjectUpgradesUpdate(GameObject& obj);
