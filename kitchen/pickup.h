#pragma once
// Picking items up: goods go into the bag, coins and gifts fly to the character and are collected
// when they reach it; fields hand their produce straight into the bag.
#include <optional>
#include <string>

class Character;
class GameObject;
class Item;

// One pick-up attempt: at most one item; an empty ID takes any. True when an item was picked.
bool CharPickupItems(Character& c, const std::string& ID = "");
// Advances the pick-up windows; true while the bag window is closed.
bool BagIsOnCooldown(Character& c);
// A lying item hops and cannot be picked until it lands again.
void ItemBumpOffGround(Item& item, double power = 4);
bool PlayerPickupItem(Character& c, Item& item);
void PlayerStartDraggingItem(Character& c, Item& item);
// Collects a coin or gift that has reached the character; false while a blocking tool is held.
bool PlayerPickupDraggedItem(Character& c, Item& item);
// One good from the station's output into the bag, without an item.
bool PlayerTakeItemFromStation(Character& c, GameObject& station);
// The ID of the first output with a count above 0.
std::optional<std::string> StationGetOutputItem(const GameObject& station);
void CharPickedItemFromStation(Character& c);
// The first pickable item with the ID in the world, picked by the character at once (the first
// input of the very first game drags in the map's first coin).
void PlayerPickupFirstItem(Character& c, const std::string& id);
