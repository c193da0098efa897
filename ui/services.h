#pragma once
// The interface as the frame calls it: controls, menus, the HUD's counters and buttons.
#include <string>

#include "engine/gfx/draw.h"
#include "engine/io/json.h"

using Json = engine::Json;

#include <array>

void InterfaceControls();
void MenuShowPause();
void MenuHideAll();
void GuiUpdateRare();
// Context 3 shows the coin background and the shop view, 4 hides the HUD, 5 keeps it as it is.
void HudSetContext(int context);
void SettingsUpdate();
void UiInputDelay(int frames);
// Every button with this ID takes the on state.
void ButtonsSetOn(const std::string& id, bool on);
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
// Some interface element is under the pointer.
bool UiAnyHovered();

// The Back action's interface steps, each true when it took the action: unselecting a widget
// that Back unselects, hiding the open pop-up, hiding a menu that Back closes.
bool WidgetEscUnselect();
bool PopupHideOpen();
bool MenuHideWithBack();
// The statistics screen at the end of a game.
void MenuShowStatistics();
// The earlier game's game-over menu: statistics, outfits, revive, restart and endless buttons.
void MenuShowGameOver();
// A card with rounded corners: fill colour and border colour.
void DrawRoundedCorners(double x1, double y1, double x2, double y2, engine::gfx::Color fill,
                        engine::gfx::Color border);
// The online game-over menu: a restart button for the host ("label_restart") and a leave
// button ("label_leave").
void MenuShowOnlineGameOver();
