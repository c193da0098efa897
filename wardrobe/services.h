#pragma once
// Cosmetic items, unlocks and inventories, as the frame calls them.
#include <string>

#include "engine/io/json.h"

using Json = engine::Json;

void ItemsInit();
void ItemUnlock(const std::string& id);
void ItemsCheckUnlocks();
void InventoriesCreateDefault();
void InventoryLoad(const Json& list);
void HideCoopButton();
