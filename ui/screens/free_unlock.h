#pragma once
// The free-unlock chooser: a pop-up of a few item cards offered for free; the chosen item is
// unlocked and dressed on every player, and the pop-up closes a few frames later with its cards
// deaf, so that only one is chosen. Its closing starts the quick start.
#include <string>
#include <vector>

#include "engine/io/json.h"

class ItemItem;
class MenuPopup;
class UiElement;

// The chooser at the view's centre, rising from far below; one card per id with an item
// record, in the order given.
MenuPopup* PopupShowFreeUnlock(const std::vector<std::string>& itemIds);
// A card for the item id at its place among the chooser's cards (hidden until revealed); none
// when the id has no record.
ItemItem* FreeUnlockCardCreate(const std::string& itemId, int index, double x, double y);
void FreeUnlockChosen(UiElement& card);
// The button shows the record's icon.
void WidgetSetSpritesFromItem(ItemItem& button, const engine::Json& record);
// A pop-up arrived: every wardrobe card pops in, 8 frames after the one before it.
void ItemItemsAppear();
