#include "ui/services.h"

#include "frame/standin.h"

#include <cmath>

#include "frame/config.h"
#include "frame/game.h"
#include "frame/utils.h"

void MenuShowPause() { StandIn("MenuShowPause"); }
void MenuHideAll() { StandIn("MenuHideAll"); }
void GuiUpdateRare() { StandIn("GuiUpdateRare"); }
void HudSetContext(int) { StandIn("HudSetContext"); }
std::array<GuiCounter, 2>& GuiCounters() {
  static std::array<GuiCounter, 2> counters;
  return counters;
}
GuiCounter& GuiStringUpdate(int index, double value, int lead) {
  GuiCounter& c = GuiCounters()[static_cast<std::size_t>(index == 1 ? 1 : 0)];
  c.lead = lead;
  c.value = value;
  c.text = StringLeadingZeroes(value, lead);
  c.draw = value > 0;
  return c;
}
GuiBoostOffer& GuiBoostButton() {
  static GuiBoostOffer offer;
  return offer;
}

bool PopupHideOpen() {
  StandIn("PopupHideOpen");
  return false;
}
bool MenuHideWithBack() {
  StandIn("MenuHideWithBack");
  return false;
}
void MenuShowStatistics() { StandIn("MenuShowStatistics"); }
void MenuShowGameOver() { StandIn("MenuShowGameOver"); }
void MenuShowMainMenu() { StandIn("MenuShowMainMenu"); }
void MenuShowPopup(const std::string&) { StandIn("MenuShowPopup"); }
void PopupShowSettings() { StandIn("PopupShowSettings"); }
bool SettingsPopupHide() {
  StandIn("SettingsPopupHide");
  return false;
}
void WidgetCloseAll() { StandIn("WidgetCloseAll"); }
void UpgradeChooseRandom(engine::Instance*) { StandIn("UpgradeChooseRandom"); }
