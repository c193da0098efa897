// The sound panel: sound and music toggles in a row.
#include "frame/sound.h"
#include "frame/strings.h"
#include "ui/button.h"
#include "ui/panel.h"
#include "ui/screens/sound.h"

namespace {
constexpr int kIconSound = 6, kIconMusic = 5;
constexpr engine::gfx::Color kIconGreen = 0x2CA089;  // #89A02C
// The cream disc: the green icons would vanish on the usual green one.
constexpr int kCreamDisc = 2;

Button* Toggle(Menu& menu, const char* id, const char* label, int icon, bool on) {
  Button* b = MenuCreateButton(menu, id, _s(label), icon);
  b->on = on;
  b->toggler = true;
  b->iconBlend = kIconGreen;
  b->bgIndex = kCreamDisc;
  b->scaleMax = 0.8;
  MenuAddItem(menu, b);
  return b;
}
}  // namespace

void MenuShowSoundSettings() {
  Menu* menu = MenuCreateBelowView();
  menu->ID = "MenuShowSoundSettings";
  Toggle(*menu, "btnSound", "settings_sound", kIconSound, SoundOn());
  Toggle(*menu, "btnMusic", "settings_music", kIconMusic, SoundMusicOn());
}
