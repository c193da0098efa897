// The settings buttons of the main menu, the settings panel and the promotion badge's switch.
#include "ui/screens/settings_menu.h"

#include <functional>

#include "characters/chat.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_handle.h"
#include "engine/gfx/view.h"
#include "frame/ads.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/log.h"
#include "frame/release.h"
#include "frame/sound.h"
#include "ui/button.h"
#include "ui/legacy_hooks.h"
#include "ui/screens/pause.h"
#include "ui/screens/stats.h"
#include "ui/services.h"
#include "ui/widgets.h"

namespace gfx = engine::gfx;

namespace {

const gfx::SpriteHandle kBackground("sprite_bg_color");
const gfx::SpriteHandle kSide("sprite_menu_side");

constexpr double kSideWidth = 24;
constexpr double kRowsTop = 128;
constexpr double kRowGap = 30;
constexpr double kPanelWidth = 512;

// The settings buttons: 110 px apart from 90 px in, 70 px down.
constexpr double kButtonsLeft = 90, kButtonsStep = 110, kButtonsDown = 70;
constexpr int kIconSettings = 22, kIconSound = 6, kIconMusic = 5;
// Colours hold blue in the high byte and red in the low byte, so #00AAD4 is written 0xD4AA00.
constexpr gfx::Color kSettingsBlue = 0xD4AA00;  // #00AAD4
constexpr gfx::Color kSoundBrown = 0x2C5AA0;    // #A05A2C

engine::World& W() { return engine::GetWorld(); }

// The screen a settings panel goes back to, by the configuration's name for it.
std::function<void()> MenuCallFor(const std::string& name) {
  // Whatever the name, the callback is the same one; an unknown name only adds the log line.
  // SettingsReturn picks the screen when it runs, from the room and game state of that moment.
  if (name != "MenuMain") Log("settings: no screen called " + name + "; back to the main menu");
  return [] { SettingsReturn(); };
}

MenuSettings* SettingsPanel() {
  MenuSettings* found = nullptr;
  W().Each<MenuSettings>([&](MenuSettings& m) {
    // Keeps the first panel found, even one that is sliding out, so MenuShowSettingsMenu can bring
    // it back instead of creating a second.
    if (!found) found = &m;
  });
  return found;
}

void SettingsPanelCreate() {
  const gfx::ViewState& v = gfx::View();
  // Starts with its right edge on the view's left edge: with the view at x 100, the panel is
  // created at 100 - 512 = -412.
  auto* panel = W().Create<MenuSettings>(v.viewX - kPanelWidth, v.viewY);
  panel->width = kPanelWidth;
  panel->padd = 0;
  panel->valign = kVAlignTop;
  panel->animation = kSlideLeft;
  // Without a configuration the callback set in OnCreate stays, so the panel still has a way back.
  if (const Config* c = GetConfig()) panel->prevMenuCall = MenuCallFor(c->currentMenu);
  std::vector<int> entries{kWidgetScreenShake};
  // Only the desktop store build has a window to switch.
  if (ReleaseIs(kReleaseDesktopStore)) entries.insert(entries.end(), {kWidgetFullscreen, kWidgetVsync});
  for (const int setting : entries)
    MenuAddItem(*panel, WidgetCreateSetting(setting, panel->x, panel->y));
}

Button* SettingsButton(int slot, const char* id, int icon, gfx::Color blend, bool on) {
  const gfx::ViewState& v = gfx::View();
  // Slot 2 stands at 90 + 2 * 110 = 310 px from the view's left edge.
  auto* b = W().Create<Button>(v.viewX + kButtonsLeft + kButtonsStep * slot, v.viewY + kButtonsDown);
  b->ID = id;
  b->icon = icon;
  b->iconBlend = blend;
  b->on = on;
  // MenuSettingsAreVisible and SettingsReturn find these buttons by this flag; without it they
  // would stay behind in the restaurant.
  b->settingBtn = true;
  b->bg = -1;
  b->toggler = true;
  b->focusable = false;
  b->drawOutline = true;
  b->group = -1;
  return b;
}

}  // namespace

// ---------------------------------------------------------------- MenuSettings

void MenuSettings::OnCreate() {
  // The base goes first so that nothing it sets can replace the values below.
  Menu::OnCreate();
  hideWithBack = true;
  prevMenuCall = [] { SettingsReturn(); };
  depth = -999;
}

void MenuSettings::OnEndStep() {
  const gfx::ViewState& v = gfx::View();
  // Rows are placed afresh on each step from the panel's current x, so they travel with it as it
  // slides. With rows 60 high, the first stands 128 below the view's top and the second 128 + 60 +
  // 30 = 218.
  double rowTop = v.viewY + kRowsTop;
  int i = 0;
  for (const engine::Ref<UiElement>& ref : items) {
    UiElement* e = ref.Get();
    // A row that no longer exists takes up neither space nor a depth.
    if (!e) continue;
    if (auto* w = dynamic_cast<Widget*>(e)) w->menu = this;
    e->x = x + wpadd;
    e->y = rowTop;
    e->width = width - 2 * wpadd;
    e->depth = -9999 - i++;
    rowTop += e->height + kRowGap;
  }
  justAppear = false;
  // The hook may be unset. It gets the hide flag on every step, not only when the flag changes.
  if (UiLegacy().dailyItemsShow) UiLegacy().dailyItemsShow(hide);
}

// The empty body keeps Menu's own drawing out of the normal pass.
void MenuSettings::OnDraw() {}

// Drawn with the interface, under its rows: the restaurant's own depths lie far below the
// panel's, so its normal pass would put the map over the panel.
void MenuSettings::OnDrawEnd() {
  Backdrop();
  Menu::OnDrawEnd();
}

void MenuSettings::Backdrop() const {
  const gfx::ViewState& v = gfx::View();
  // Follows the panel sideways but the view vertically, so it fills the full height whatever the
  // panel's y. The side strip lies outside the panel's width, just past its right edge.
  gfx::DrawSpriteStretched(kBackground, 0, x, v.viewY, width, v.viewH);
  gfx::DrawSpriteStretched(kSide, 0, x + width, v.viewY, kSideWidth, v.viewH);
  if (bottomStr.empty()) return;
  gfx::SetHAlign(gfx::HAlign::Left);
  gfx::SetVAlign(gfx::VAlign::Bottom);
  gfx::DrawTextExt(x + 32, v.viewY + v.viewH - 10, bottomStr, -1, -1, 0.6, 0.6);
  // Alignment is shared drawing state, so the vertical one goes back to the top for whatever is
  // drawn next.
  gfx::SetVAlign(gfx::VAlign::Top);
}

void MenuSettings::DumpFields(engine::Json& out) const {
  Menu::DumpFields(out);
  out["bottomStr"] = bottomStr;
  out["x"] = x;
}

// ---------------------------------------------------------------- the panel's switch

void MenuShowSettingsMenu(int) {
  PlaySound("snd_fu");
  ChatHide();
  MenuSettings* panel = SettingsPanel();
  if (panel && !panel->hide) {
    MenuHide(*panel);
    return;
  }
  if (UiLegacy().itemSelectHideAll) UiLegacy().itemSelectHideAll();
  // Also marks a settings panel that is already hiding, so this sweep has to come before the lines
  // that create the panel or clear its flag. The statistics panel is left open.
  W().Each<Menu>([](Menu& m) {
    if (!dynamic_cast<MenuStats*>(&m)) m.hide = true;
  });
  if (!panel) SettingsPanelCreate();
  else panel->hide = false;
}

void SettingsReturn() {
  if (W().RoomName() == "RoomMain") {
    MenuShowMainMenu();
    return;
  }
  // The settings buttons leave with the settings.
  W().Each<Button>([](Button& b) {
    if (b.settingBtn) b.hide = true;
  });
  // A finished game wins over a paused one. When neither holds, no screen opens and play shows
  // again.
  if (GameState("gameOver")) MenuShowGameOver();
  else if (GamePaused()) MenuShowPause();
}

// ---------------------------------------------------------------- settings buttons

bool MenuSettingsAreVisible() {
  bool shown = false;
  // Buttons on their way out do not count, so MenuShowSettingsButtons can make a new set while the
  // old one is still leaving.
  W().Each<Button>([&](Button& b) { shown = shown || (b.settingBtn && !b.hide); });
  return shown;
}

bool MenuShowSettingsButtons() {
  if (MenuSettingsAreVisible()) return false;
  Button* settings = SettingsButton(0, "btnSettings", kIconSettings, kSettingsBlue, true);
  settings->onAlpha = 0.5;
  settings->offAlpha = 0.7;
  // The toggle's state is read once, when the button is created.
  SettingsButton(1, "btnSound", kIconSound, kSoundBrown, SoundOn());
  SettingsButton(2, "btnMusic", kIconMusic, kSoundBrown, SoundMusicOn());
  return true;
}

void MenuHideSettingsButtons() {
  W().Each<Button>([](Button& b) { b.hide = true; });
}

// ---------------------------------------------------------------- promotion badge

void ShowPromoIcon() {
  if (AdsAreEnabled()) W().Create<PromoIcon>(0, 0);
}

bool HidePromoIcon() {
  PromoIcon* found = nullptr;
  W().Each<PromoIcon>([&](PromoIcon& p) {
    // Skips badges already hiding, so with a single badge a second call returns false.
    if (!found && !p.hide) found = &p;
  });
  if (!found) return false;
  found->hide = true;
  return true;
}
