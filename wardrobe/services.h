#pragma once
// Cosmetic items, unlocks and inventories, as the frame calls them.
#include "wardrobe/inventory.h"
#include "wardrobe/items.h"
#include "wardrobe/unlocks.h"
#include "wardrobe/widgets.h"

// Item count, unlocks and the saved outfits, for the state dump.
void WardrobeDumpFields(Json& out);
