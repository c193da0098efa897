// The pause menu: a panel sliding up over the dimmed game with co-op, resume, restart and
// outfit buttons.
#include "ui/screens/pause.h"
#include "ui/screens/restart.h"

#include "ui/screens/game_menu.h"
#include "frame/portal.h"
#include "frame/strings.h"
#include "frame/utils.h"
#include "kitchen/coins.h"
#include "ui/button.h"
#include "ui/panel.h"
#include "ui/popup.h"
#include "ui/screens/wardrobe_screen.h"

namespace {
constexpr int kIconCoop = 33, kIconResume = 0, kIconRestart = 1, kIconOutfits = 16;
}  // namespace

// Builds the row as co-op, resume, restart, outfits. Each button is set up first and then handed
// to MenuAddItem.
void MenuShowPause() {
  QeloEvent("button", "coop-pause", "visible");
  Menu* menu = MenuCreateBelowView();
  menu->ID = "menuPause";
  menu->blackout = true;

  Button* coop = MenuCreateButton(*menu, "btnPlayerCount", "COOP", kIconCoop);
  coop->toggler = true;
  coop->scaleMax = 1;
  MenuAddItem(*menu, coop);

  Button* resume =
      MenuCreateButton(*menu, "btnResume", string_upper(_s("label_resume")), kIconResume);
  resume->on = resume->toggler = true;
  resume->scaleMax = 1.1;
  MenuAddItem(*menu, resume);
  // Focus goes to resume although co-op was added first, so the button that continues play is the
  // one preselected.
  UiFocusItem(resume);

  Button* restart = MenuCreateButton(*menu, "btnCallback", string_upper(_s("label_restart")),
                                     kIconRestart, [](UiElement&) { RestartButtonClicked(); });
  // The stock figure is worked out once, while the menu is built; the restart question calls the
  // same function for its own tag.
  restart->showStockBonus = true;
  restart->stockBonus = RestartStocksCalculate();
  MenuAddItem(*menu, restart);

  Button* outfits =
      MenuCreateButton(*menu, "btnItemSelectMenu", string_upper(_s("label_outfits")),
                       kIconOutfits, [](UiElement&) { OutfitButtonClicked(); });
  MenuAddItem(*menu, outfits);
}

// Only opens the question; nothing restarts yet. The hide comes first because MenuShowRestart just
// adds its own menu and would leave the pause row showing.
void RestartButtonClicked() {
  MenuHideAll();
  MenuShowRestart();
}

