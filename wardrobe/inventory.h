#pragma once
// Per-player inventory records in Config.inventories: reading, storing and saving one slot.
#include <string>

#include "engine/io/json.h"

using Json = engine::Json;

// The value under `slot` in the player's record, else the default.
Json InvItemId(int playerIndex, const std::string& slot, const Json& fallback = "itemNone");
// Stores without saving.
void InvSaveItem(int playerIndex, const std::string& key, const Json& value);
// Asks for the data-file write; the index is not used.
void InventorySave(int playerIndex);

class Character;
// Stores the character's worn outfit in its player's inventory record.
void InventoryUpdate(Character& c);
