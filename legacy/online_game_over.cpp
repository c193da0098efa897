/*
 * Builds the end-of-game menu below the view and focuses the first button
 * NetMenuAddRestartAndLeave returns.
 */
#include "legacy/online_game_over.h"

#include "ui/button.h"
#include "ui/element.h"
#include "ui/panel.h"
#include "legacy/online_pause.h"

void MenuShowOnlineGameOver() {
  Menu* menu = MenuCreateBelowView();
  menu->ID = "menuOnlineGameOver";
  UiFocusItem(NetMenuAddRestartAndLeave(*menu));
}
