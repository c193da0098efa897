/*
 * Clears the bar's next unlock whatever the level, and flags a switch while an unlock sprite is
 * still set.
 */
#include "ui/main_menu_standins.h"

#include "customers/xp.h"
#include "frame/standin.h"

void WidgetSetUnlockItem(WidgetXpBar& bar, int) {
  StandIn("WidgetSetUnlockItem");
  bar.unlockId.clear();
  bar.hasUnlock = false;
  bar.nextUnlockSprite = engine::gfx::kNoSprite;
  bar.nextUnlockIndex = 0;
  bar.unlockSwitch = bar.unlockSprite != engine::gfx::kNoSprite;
}
