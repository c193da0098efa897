#pragma once
// The wardrobe list, as the coins and the shop call it until the wardrobe is built.
#include <string>

// Refreshes the wardrobe list (prices and affordability) while the shop is open.
void WidgetItemsUpdate();
// Closes the wardrobe when it is open; false when it was not.
bool WidgetHideItems();
// The first card showing the item shakes and shows it owned; every confirm bubble hides.
void WidgetItemShowOwned(const std::string& id);
