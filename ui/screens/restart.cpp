// The restart question: how many stocks the run's coins carry into a fresh map, and how many
// coins the next stock still needs.
#include <cmath>
#include <string>

#include "frame/game.h"
#include "frame/game_start.h"
#include "frame/portal.h"
#include "frame/strings.h"
#include "frame/utils.h"
#include "kitchen/coins.h"
#include "ui/button.h"
#include "ui/panel.h"
#include "ui/screens/restart.h"

namespace {
constexpr int kIconResume = 0, kIconRestart = 1;
}  // namespace

void MenuShowRestart() {
  QeloEvent("button", "restart-confirm", "visible");
  Menu* menu = MenuCreateBelowView();
  menu->ID = "menuRestart";
  menu->blackout = true;
  // std::to_string on a double would print six decimals, so the amount becomes a whole number
  // first: 12.4 reads as 12, 12.5 as 13.
  const long missing = std::lround(CoinsToNextStock());
  menu->info = "Are you sure you want to restart?\nSave " + std::to_string(missing) +
               " more coins to get +1 stock!";

  Button* restart = MenuCreateButton(*menu, "btnCallback", string_upper(_s("label_restart")),
                                     kIconRestart, [](UiElement&) { RestartConfirmed(); });
  restart->showStockBonus = true;
  restart->stockBonus = RestartStocksCalculate();
  MenuAddItem(*menu, restart);

  // Cancelling ends in GameUnpause, so play goes on at once; the pause menu is not shown again.
  Button* resume = MenuCreateButton(*menu, "btnCallback", string_upper(_s("label_resume")),
                                    kIconResume, [](UiElement&) { RestartCancelled(); });
  MenuAddItem(*menu, resume);
}

// Reached from the question's restart button alone in this file. The "interact" event pairs with
// the "visible" one sent when the question was built, under the same "restart-confirm" name.
void RestartConfirmed() {
  GameRestartConfirmed();
  QeloEvent("button", "restart-confirm", "interact");
}

void RestartCancelled() { GameUnpause(); }
