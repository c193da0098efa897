#pragma once
// The main menu's side pieces: the three small settings buttons at the top left, the settings
// panel that slides in from the left and returns to the screen it came from, and the promotion
// badge's switch.
#include <string>

#include "ui/panel.h"

class MenuSettings : public Menu {
  FD_KIND(MenuSettings, Menu)

 public:
  std::string bottomStr;  // a footnote at the bottom, when not empty

  void OnCreate() override;
  void OnEndStep() override;
  void OnDraw() override;
  void OnDrawEnd() override;
  void DumpFields(engine::Json& out) const override;

 private:
  void Backdrop() const;
};

// Opens the settings panel, or closes it again and runs the screen it came from. The argument
// is not used: the panel returns to the configuration's current menu.
void MenuShowSettingsMenu(int unused = 0);
// Where the settings panel and pop-up go back to when they close: the main menu in its room;
// elsewhere what stood under them (play, the pause menu or the game-over screen), never a main
// menu over the restaurant.
void SettingsReturn();
// Some settings button shows and is not hiding.
bool MenuSettingsAreVisible();
// The settings, sound and music buttons, unless they show already (then false).
bool MenuShowSettingsButtons();
// Every button hides, settings button or not.
void MenuHideSettingsButtons();

// The promotion badge slides in, when adverts are on.
void ShowPromoIcon();
// The first badge that is not hiding hides; false when there is none.
bool HidePromoIcon();
