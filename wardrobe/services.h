#pragma once
// Cosmetic items, unlocks and inventories, as the frame calls them.
#include "ui/screens/free_unlock.h"
#include "wardrobe/inventory.h"
#include "wardrobe/items.h"
#include "ui/screens/wardrobe_popups.h"
#include "wardrobe/unlocks.h"
#include "wardrobe/widgets.h"

void HideCoopButton();
// Item count, unlocks and the saved outfits, for the state dump.
void WardrobeDumpFields(Json& out);
