#pragma once
// Buying wardrobe items, and the wardrobe cards that show them.
#include <string>

#include "engine/io/json.h"

using Json = engine::Json;

// The cosmetic item record in Config.items whose "itemId" is the id; nullptr when there is none.
// Valid until Config.items changes.
Json* ItemGetById(const std::string& id);
// The same lookup under its other name.
Json* ItemById(const std::string& id);
// Unless free, pays the item's "itemPrice" in coins; marks it owned. False when it was not bought.
bool GlobalShopBuyItem(Json& item, bool free);
// The first wardrobe card showing the item shakes, shows it owned and no longer secret, and every
// confirm pop-up hides.
void ItemItemShowOwned(const Json& item);
