#pragma once
// The free-unlock chooser's cards: each offers one item for free; the chosen one is unlocked
// and dressed on every player, and every card stops answering so that only one is chosen.
#include <string>

#include "engine/io/json.h"

class ItemItem;
class UiElement;

// A card for the item id at its place among the chooser's cards (hidden until revealed); none
// when the id has no record.
ItemItem* FreeUnlockCardCreate(const std::string& itemId, int index, double x, double y);
void FreeUnlockChosen(UiElement& card);
// The button shows the record's icon.
void WidgetSetSpritesFromItem(ItemItem& button, const engine::Json& record);
