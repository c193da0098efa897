// The screens of a network game: its pause (resume for everyone, restart for the host, leave)
// and its game over (restart for the host, leave).
#include "frame/game.h"
#include "frame/strings.h"
#include "legacy/network.h"
#include "ui/button.h"
#include "ui/panel.h"
#include "ui/screens/pause.h"

namespace {
constexpr int kIconResume = 0, kIconLeave = 2;

// The host's restart, then everyone's leave; returns the first of them.
Button* AddRestartAndLeave(Menu& menu) {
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
  return first ? first : leave;
}
}  // namespace

bool NetGameCanBePaused() { return NetServerCanBePaused() && IsHost(); }

void NetworkGameResume() {
  if (NetGameCanBePaused()) GamePause();
  else GameSetState("gameRunning");
}

void MenuShowOnlinePause(int) {
  engine::GetWorld().Each<Menu>([](Menu& m) { m.hide = true; });
  Menu* menu = MenuCreateBelowView();
  menu->ID = "menuOnlinePause";
  menu->info = NetStateRunning() || !NetServerCanBePaused() ? _s("net_cant_be_paused_by_you")
                                                            : _s("net_paused_by_the_host");
  Button* resume = MenuCreateButton(*menu, "btnCallback", _s("label_resume"), kIconResume,
                                    [](UiElement&) { NetworkGameResume(); });
  resume->value = 0;
  resume->toggler = resume->on = true;
  MenuAddItem(*menu, resume);
  UiFocusItem(resume);
  AddRestartAndLeave(*menu);
}

void MenuShowOnlineGameOver() {
  Menu* menu = MenuCreateBelowView();
  menu->ID = "menuOnlineGameOver";
  UiFocusItem(AddRestartAndLeave(*menu));
}
