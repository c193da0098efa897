#pragma once
// The interface as the frame calls it: controls, menus, the HUD's counters and buttons.
#include <string>

#include "engine/gfx/draw.h"
#include "engine/io/json.h"

using Json = engine::Json;

#include <array>

#include "ui/button.h"
#include "ui/input_loop.h"

void MenuShowPause();
void MenuHideAll();
void GuiUpdateRare();
// Context 3 shows the coin background and the shop view, 4 hides the HUD, 5 keeps it as it is.
void HudSetContext(int context);
// A HUD counter (0 coins, 1 stocks).
struct GuiCounter {
  int lead = 2;
  double value = 0;
  std::string text;
  bool draw = false;
};
std::array<GuiCounter, 2>& GuiCounters();
GuiCounter& GuiStringUpdate(int index, double value, int lead = 2);
// The HUD's rotating boost offer (its fifth clickable).
struct GuiBoostOffer {
  std::string icon;
  std::string arg;
  bool canBeActive = false;
  double scale = 1, bump = 0;
};
GuiBoostOffer& GuiBoostButton();

// The Back action's interface steps, each true when it took the action: unselecting a widget
// that Back unselects, hiding the open pop-up, hiding a menu that Back closes.
bool WidgetEscUnselect();
bool PopupHideOpen();
bool MenuHideWithBack();
// The statistics screen at the end of a game.
void MenuShowStatistics();
// The earlier game's game-over menu: statistics, outfits, revive, restart and endless buttons.
void MenuShowGameOver();
// Screens not built yet, as the button table opens them.
void MenuShowMainMenu();
void MenuShowPopup(const std::string& id);
void PopupShowSettings();
// Hides a settings pop-up that shows and is not hiding; true when it did.
bool SettingsPopupHide();
// Every item sheet, pop-up window and settings pop-up hides.
void WidgetCloseAll();
// A random upgrade of the panel is chosen; nothing in the game defines how.
void UpgradeChooseRandom(engine::Instance* menu);
// The online game-over menu: a restart button for the host ("label_restart") and a leave
// button ("label_leave").
void MenuShowOnlineGameOver();
