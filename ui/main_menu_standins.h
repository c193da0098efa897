#pragma once
// What the XP bar needs of the main menu, which a later part of the game builds.
class WidgetXpBar;

// Shows on the bar the item unlocked at the XP level; stand-in: no level unlocks an item yet,
// so the bar shows none.
void WidgetSetUnlockItem(WidgetXpBar& bar, int level);
