// The settings pop-up: its box, its grid of setting rows and the close button on its edge.
#include "ui/screens/settings_popup.h"

#include <algorithm>

#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_handle.h"
#include "engine/gfx/view.h"
#include "frame/release.h"
#include "frame/strings.h"
#include "ui/button.h"
#include "frame/draw.h"
#include "ui/popup.h"
#include "ui/screens/settings_menu.h"
#include "ui/services.h"
#include "ui/widgets.h"

namespace gfx = engine::gfx;

namespace {

const gfx::SpriteHandle kRect("sprite_rect_32");

constexpr gfx::Color kYellow = 0x00CCFF;   // #FFCC00
constexpr gfx::Color kDarkRed = 0x2C2CA0;  // #A02C2C

constexpr double kWidth = 1200, kHeight = 500;
constexpr double kGuiMargin = 40;
constexpr double kGridInset = 64;  // the first row's corner, in from the box's top left
constexpr double kRowGap = 48;
// Check boxes wait this far left of the pop-up until the grid places them.
constexpr double kOffstage = 999;
constexpr double kDepth = -999999;
// The desktop store build, the only one with window settings.
constexpr int kDesktopRelease = 10;

engine::World& W() { return engine::GetWorld(); }

int RandomUpTo(double n) {
  const int k = static_cast<int>(n);
  return k > 0 ? static_cast<int>(engine::Rng().IntRange(0, k - 1)) : 0;
}

}  // namespace

void MenuPopupSettings::OnCreate() {
  UiElement::OnCreate();
  // On the GUI layer: the main menu's camera zooms and moves, the pop-up stays put.
  isGuiElement = true;
  MenuHideAll(this);
  title = Str("label_settings");
  // The GUI layer is narrower than the view the box was laid out for: it keeps a margin.
  width = std::min(kWidth, gfx::View().guiW - 2 * kGuiMargin);
  height = kHeight;
  // Above the characters and their bubbles, which stand far down the depth order.
  depth = kDepth;
  interactive = false;
  focusable = false;
  bgAlpha = 0;
  yOffHide = gfx::View().guiH / 2 + height;
  yOff = yOffHide;
  inPosition = false;
  CloseButton* close = W().Create<CloseButton>(x, y);
  close->isGuiElement = true;
  close->group = 2;
  close->activateWith = 0;
  close->groupDir = kGroupGrid;
  close->navBreak = kGroupAny;
  close->menu = this;
  closeBtn = close;
}

void MenuPopupSettings::OnEndStep() {
  UiElement::OnEndStep();
  const gfx::ViewState& v = gfx::View();
  x = v.guiW / 2 + RandomUpTo(shake / 2.0);
  y = v.guiH / 2 + yOff + RandomUpTo(shake / 2.0);
  left = x - width / 2;
  right = x + width / 2;
  top = y - height / 2;
  bottom = y + height / 2;
  if (hide) {
    bgAlpha = std::max(0.0, bgAlpha - 0.05);
    yOff += (yOffHide - yOff) * 0.15;
    depth += 0.1;
    if (yOff > yOffHide - 4) {
      W().Destroy(this);
      return;
    }
  } else {
    bgAlpha = std::min(0.7, bgAlpha + 0.05);
    if (!inPosition && yOff < 2) {
      inPosition = true;
      shake = 25;
    }
    yOff += (0 - yOff) * 0.15;
  }
  // Two rows to a line; a line is as tall as its tallest row.
  double cx = left + kGridInset, cy = top + kGridInset, lineHeight = 0;
  int col = 0, row = 0;
  for (const engine::Ref<UiElement>& ref : items) {
    UiElement* e = ref.Get();
    if (!e) continue;
    e->isGuiElement = true;
    e->group = 1;
    e->row = row;
    e->col = col;
    e->width = (width - 256) / 2;
    e->depth = depth - 1;
    e->groupDir = kGroupGrid;
    e->navBreak = kDirDown;
    if (auto* w = dynamic_cast<Widget*>(e)) w->menu = this;
    e->x = cx;
    e->y = cy;
    lineHeight = std::max(lineHeight, e->height);
    if (col == 0) {
      cx += width / 2;
      col = 1;
    } else {
      cx = left + kGridInset;
      cy += lineHeight + kRowGap;
      lineHeight = 0;
      col = 0;
      ++row;
    }
  }
  if (CloseButton* c = closeBtn.Get()) {
    c->x = x;
    c->y = bottom;
    c->depth = depth - 1;
  }
}

// Drawn in the GUI pass (see the creation), over the world and the HUD.
void MenuPopupSettings::OnDrawEnd() {
  if (!InDrawPass()) return;
  const gfx::ViewState& v = gfx::View();
  gfx::DrawSpriteStretched(kRect, 0, -10, -10, v.guiW + 20, v.guiH + 20, gfx::kBlack, bgAlpha);
  DrawRoundedCorners(left, top, right, bottom, gfx::kWhite, kYellow);
  DrawRoundedCorners(left + 300, top - 32, right - 300, top + 40, kYellow, kYellow);
  gfx::SetHAlign(gfx::HAlign::Center);
  gfx::SetVAlign(gfx::VAlign::Top);
  gfx::SetColor(kDarkRed);
  gfx::DrawTextExt(x, top - 26, title, -1, -1, 1, 1);
  gfx::SetColor(gfx::kWhite);
}

void MenuPopupSettings::OnDestroy() {
  for (const engine::Ref<UiElement>& ref : items)
    if (UiElement* e = ref.Get()) W().Destroy(e);
  items.clear();
  if (CloseButton* c = closeBtn.Get()) W().Destroy(c);
  SettingsReturn();
}

void MenuPopupSettings::DumpFields(engine::Json& out) const {
  UiElement::DumpFields(out);
  out["title"] = title;
  out["inPosition"] = inPosition;
  out["yOff"] = yOff;
  engine::Json rows = engine::Json::array();
  for (const engine::Ref<UiElement>& ref : items) {
    const auto* w = dynamic_cast<const Widget*>(ref.Get());
    if (!w) continue;
    engine::Json r = {{"ID", w->ID}, {"kind", w->KindName()}, {"value", w->value}};
    if (const auto* c = dynamic_cast<const WidgetCheckbox*>(w)) r["checked"] = c->checked;
    if (const auto* s = dynamic_cast<const WidgetSelect*>(w)) {
      r["option"] = s->option ? engine::Json(s->option->key) : engine::Json();
      engine::Json keys = engine::Json::array();
      for (const Pair& p : s->options) keys.push_back(p.key);
      r["options"] = keys;
    }
    rows.push_back(std::move(r));
  }
  out["items"] = rows;
}

MenuPopupSettings* PopupShowSettings() {
  const gfx::ViewState& v = gfx::View();
  auto* p = W().Create<MenuPopupSettings>(v.guiW / 2, -kHeight * 2);
  std::vector<int> rows = {kWidgetLanguage, kWidgetSeparator, kWidgetScreenShake};
  if (ReleaseIs(kDesktopRelease)) {
    rows.push_back(kWidgetFullscreen);
    rows.push_back(kWidgetVsync);
  }
  for (int setting : rows) {
    const bool checkbox = setting != kWidgetLanguage && setting != kWidgetSeparator;
    Widget* w = WidgetCreateSetting(setting, checkbox ? p->x - kOffstage : p->x, p->y);
    if (!w) continue;
    w->menu = p;
    w->isGuiElement = true;
    if (checkbox) w->canBeHovered = true;
    p->items.emplace_back(w);
  }
  return p;
}

MenuPopupSettings* SettingsPopupGet() {
  MenuPopupSettings* found = nullptr;
  W().Each<MenuPopupSettings>([&](MenuPopupSettings& p) {
    if (!found && !p.hide) found = &p;
  });
  return found;
}

bool SettingsPopupHide() {
  MenuPopupSettings* p = SettingsPopupGet();
  if (!p) return false;
  p->hide = true;
  return true;
}
