#pragma once
// The wardrobe list, as the coins and the shop call it until the wardrobe is built.
#include <string>

// Refreshes the wardrobe list (prices and affordability) while the shop is open.
void WidgetItemsUpdate();
// Closes the wardrobe when it is open, bringing back the state and context it saved; false when
// none is open or it is already leaving.
bool WidgetHideItems();
// Destroys the sheet at once with its cells and tabs (what closing every panel does to it).
void WidgetItemsDestroyAll();
// The first card showing the item shakes and shows it owned; every confirm bubble hides.
void WidgetItemShowOwned(const std::string& id);
