#pragma once
// The four saved outfits in Config.inventories, one per player index 0-3: the animal ("char"),
// the control scheme ("controls") and the worn id of each slot. They go into the data file.
#include <string>

#include "engine/io/json.h"

using Json = engine::Json;

constexpr int kSavedOutfits = 4;

// Pig, bear, bunny and pig again; every one in the cook's hat and outfit, and "itemNone" in
// every other slot, as a load would fill them.
void InventoriesCreateDefault();
// Rebuilds all four from the data file's array: every key of Config.invSlots, "itemNone" where
// the file has nothing. Other keys and entries beyond the fourth are dropped.
void InventoryLoad(const Json& list);
// The value under `key` in the player's saved outfit, else the default.
Json InvItemId(int playerIndex, const std::string& key, const Json& fallback = "itemNone");
// Stores without saving; an index without a saved outfit stores nothing.
void InvSaveItem(int playerIndex, const std::string& key, const Json& value);
// Asks for the data-file write; the index is not used.
void InventorySave(int playerIndex);
std::string CharGetByIndex(int playerIndex);
// The saved outfit, nullptr for an index outside 0-3.
const Json* InventoryForPlayerIndex(int playerIndex);
void InventorySetForPlayerIndex(int playerIndex, const Json& outfit);

class Character;
// Runs after every outfit change; nothing listens yet.
void InventoryUpdate(Character& c);
