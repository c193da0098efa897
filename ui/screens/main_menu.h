#pragma once
// The main menu's look-ups for the XP bar: which item an XP level unlocks, and the bar's
// next-unlock icon from it.
#include "engine/io/json.h"

class WidgetXpBar;

// The first item, in the order of Config's item ids, whose lock asks for the stat
// "statXpLevel" at exactly that level; null for none.
const engine::Json* ItemFindByXpLevel(int level);
// The bar's next unlock becomes the level's item (its id and icon, and the icon swap starts);
// without one, the bar has no unlock and no next icon.
void WidgetSetUnlockItem(WidgetXpBar& bar, int level);
