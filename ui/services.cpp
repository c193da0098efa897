#include "ui/services.h"

#include "frame/standin.h"

#include <cmath>

#include "frame/config.h"
#include "frame/game.h"
#include "frame/utils.h"

void InterfaceControls() { StandIn("InterfaceControls"); }
void MenuShowPause() { StandIn("MenuShowPause"); }
void MenuHideAll() { StandIn("MenuHideAll"); }
void GuiUpdateRare() { StandIn("GuiUpdateRare"); }
void HudSetContext(int) { StandIn("HudSetContext"); }
void SettingsUpdate() {
  Config* c = GetConfig();
  if (!c) return;
  const Json perf = c->cfg.value("cfgPerformance", Json());
  c->performance = perf.is_boolean() ? perf.get<bool>() : (perf.is_number() && perf.get<double>() != 0);
  c->showShadows = !c->performance;
}
void UiInputDelay(int frames) {
  if (Config* c = GetConfig()) c->inputDelay = frames;
}
void ButtonsSetOn(const std::string&, bool) {}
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
bool UiAnyHovered() { return false; }

bool WidgetEscUnselect() {
  StandIn("WidgetEscUnselect");
  return false;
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
void DrawRoundedCorners(double x1, double y1, double x2, double y2, engine::gfx::Color fill,
                        engine::gfx::Color border) {
  StandIn("DrawRoundedCorners");
  engine::gfx::SetColor(fill);
  engine::gfx::DrawRoundRect(x1, y1, x2, y2, 16, false);
  engine::gfx::SetColor(border);
  engine::gfx::DrawRoundRect(x1, y1, x2, y2, 16, true);
}
void MenuShowOnlineGameOver() { StandIn("MenuShowOnlineGameOver"); }
