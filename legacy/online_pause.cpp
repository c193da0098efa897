/*
 * Builds the online pause menu and the restart and leave buttons that the game-over menu also
 * uses. Restart is added for the host alone, so the focus target returned to callers depends on
 * the role. Resume goes through GamePause when this peer may pause, else it sets the game state
 * directly.
 */
#include "legacy/online_pause.h"

#include "frame/game.h"
#include "frame/strings.h"
#include "legacy/network.h"
#include "ui/button.h"
#include "ui/panel.h"

namespace {
constexpr int kIconResume = 0, kIconLeave = 2;
}  // namespace

Button* NetMenuAddRestartAndLeave(Menu& menu) {
  Button* first = nullptr;
  if (IsHost()) {
    first = MenuCreateButton(menu, "btnCallback", _s("label_restart"), kIconResume,
                             [](UiElement&) { NetworkGameRestart(); });
    first->value = 0;
    first->toggler = first->on = true;
    MenuAddItem(menu, first);
  }
  Button* leave = MenuCreateButton(menu, "btnCallback", _s("label_leave"), kIconLeave,
                                   [](UiElement&) { NetworkGameLeave(); });
  leave->toggler = leave->on = true;
  MenuAddItem(menu, leave);
  // Never null: a peer that isn't the host gets the leave button, so callers can focus the result
  // unchecked.
  return first ? first : leave;
}

bool NetGameCanBePaused() { return NetServerCanBePaused() && IsHost(); }

void NetworkGameResume() {
  if (NetGameCanBePaused()) GamePause();
  else GameSetState("gameRunning");
}

void MenuShowOnlinePause(int) {
  engine::GetWorld().Each<Menu>([](Menu& m) { m.hide = true; });
  Menu* menu = MenuCreateBelowView();
  menu->ID = "menuOnlinePause";
  // The || binds before the ?:, so the host's text shows only when the state isn't running and the
  // server allows pausing.
  menu->info = NetStateRunning() || !NetServerCanBePaused() ? _s("net_cant_be_paused_by_you")
                                                            : _s("net_paused_by_the_host");
  Button* resume = MenuCreateButton(*menu, "btnCallback", _s("label_resume"), kIconResume,
                                    [](UiElement&) { NetworkGameResume(); });
  resume->value = 0;
  resume->toggler = resume->on = true;
  MenuAddItem(*menu, resume);
  UiFocusItem(resume);
  NetMenuAddRestartAndLeave(*menu);
}
