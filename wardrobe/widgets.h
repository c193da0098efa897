#pragma once
// The wardrobe list, as the coins call it until the wardrobe is built.

// Refreshes the wardrobe list (prices and affordability) while the shop is open.
void WidgetItemsUpdate();
// Closes the wardrobe when it is open; false when it was not.
bool WidgetHideItems();
