#pragma once
// The earlier game's screens, as the interface calls them.
#include <string>

#include "engine/io/json.h"
#include "legacy/dailies.h"
#include "legacy/level_select.h"

class UiElement;

// The item-select grid goes away.
void ItemSelectHideAll();
// The record of a restart boost ("itemId", "itemTitle", "itemIcon") by its id.
engine::Json RuneGet(const std::string& id);
// The wardrobe sheet opened from the main menu's Outfits.
void MenuShowOutfitMenu();
// A workshop entry pressed (the editor's and the main menu's); false when it did nothing.
bool WorkshopItemClicked(UiElement& entry);
