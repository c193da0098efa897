// The earlier game's game-over menu: the statistics, an outfit button, and revive, restart and
// endless buttons as the run allows. Nothing ends a game in this one.
#include "characters/chef.h"
#include "frame/game.h"
#include "frame/stats.h"
#include "frame/strings.h"
#include "frame/utils.h"
#include "ui/button.h"
#include "ui/panel.h"
#include "ui/popup.h"
#include "ui/screens/pause.h"
#include "ui/screens/restart.h"
#include "ui/screens/sound.h"
#include "ui/services.h"
#include "ui/screens/wardrobe_screen.h"

namespace {
constexpr int kIconOutfits = 16, kIconRevive = 0, kIconRestart = 1, kIconEndless = 2;
}  // namespace

void MenuShowGameOver() {
  // A screen that opens closes the ones below it (an upgrade dialog left up, say).
  MenuHideAll();
  MenuShowStatistics();
  Menu* menu = MenuCreateBelowView();
  menu->ID = "menuGameOver";
  Button* outfits = MenuCreateButton(*menu, "btnItemSelectMenu", _s("label_outfits"),
                                     kIconOutfits, [](UiElement&) { OutfitButtonClicked(); });
  const std::optional<double> opens = StatTotal("shopOpens");
  outfits->point = (!opens || *opens < 2) && StatRun("shopOpens") == 0;
  MenuAddItem(*menu, outfits);

  bool allDead = true, anyChef = false;
  engine::GetWorld().Each<Player>([&](Player& p) {
    anyChef = true;
    allDead = allDead && p.dead;
  });
  const bool revive = anyChef && allDead;
  if (revive) MenuAddItem(*menu, MenuCreateButton(*menu, "btnRevive", "REVIVE", kIconRevive));
  MenuAddItem(*menu, MenuCreateButton(*menu, "btnRestart", string_upper(_s("label_restart")),
                                      kIconRestart));
  const Game* g = GetGame();
  if (!revive && anyChef && !allDead && !(g && g->isCoop))
    MenuAddItem(*menu, MenuCreateButton(*menu, "btnEndless", "ENDLESS", kIconEndless));
}
