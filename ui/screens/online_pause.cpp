// The pause screen of a network game: resume for everyone, restart for the host, leave.
#include "frame/game.h"
#include "frame/strings.h"
#include "legacy/services.h"
#include "ui/button.h"
#include "ui/panel.h"
#include "ui/screens/pause.h"

namespace {
constexpr int kIconResume = 0, kIconLeave = 2;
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
  if (IsHost()) {
    Button* restart = MenuCreateButton(*menu, "btnCallback", _s("label_restart"), kIconResume,
                                       [](UiElement&) { NetworkGameRestart(); });
    restart->value = 0;
    restart->toggler = restart->on = true;
    MenuAddItem(*menu, restart);
  }
  Button* leave = MenuCreateButton(*menu, "btnCallback", _s("label_leave"), kIconLeave,
                                   [](UiElement&) { NetworkGameLeave(); });
  leave->toggler = leave->on = true;
  MenuAddItem(*menu, leave);
}
