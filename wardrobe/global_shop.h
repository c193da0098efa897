#pragma once
// Buying wardrobe items, and the wardrobe cards that show them.
#include <string>

#include "engine/io/json.h"
#include "wardrobe/items.h"

using Json = engine::Json;

// The price is at most the current game's coins.
bool ShopHasCoins(double price);
bool CanAfford(double price);
// Unless free, pays the item's "itemPrice" from the current game's coins; a price that is not a
// number is refused. Posts the purchase (the wardrobe's sheet listens), records the item bought
// (3). False when it was not bought.
bool GlobalShopBuyItem(Json& item, bool free = false);
// The record shows owned and no longer secret; its notice makes the wardrobe's card shake.
void ItemItemShowOwned(Json& item);
