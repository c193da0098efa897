#pragma once
// The wardrobe list, as the coins call it until the wardrobe is built.

// Refreshes the wardrobe list (prices and affordability) while the shop is open.
void WidgetItemsUpdate();
