/*
 * Runs the rows of the settings screens, from building them out of the stored settings to writing
 * a change back. WidgetCreateSetting makes a row and fills in its current value without saving
 * anything. A press comes in through the element's callback, and one that changes the row's value
 * ends in WidgetValueChanged, which finds the setting by the number in the row's ID. Steps animate
 * the scales, the end step settles the rectangle that the arrows and the focus frame are measured
 * against, and drawing happens only in the draw pass.
 */
#include "ui/widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/sprite_handle.h"
#include "engine/input/input.h"
#include "frame/clocks.h"
#include "frame/config.h"
#include "frame/display_settings.h"
#include "frame/log.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "frame/strings.h"
#include "frame/translation.h"
#include "frame/draw.h"
#include "ui/services.h"

namespace gfx = engine::gfx;
namespace in = engine::input;

namespace {

const gfx::SpriteHandle kCheckbox("sprite_checkbox");
const gfx::SpriteHandle kNext("sprite_next");
const gfx::SpriteHandle kSeparator("sprite_separator");

constexpr gfx::Color kCaptionRed = gfx::MakeColor(0xA0, 0x2C, 0x2C);

// Extra scale for a selected row, a tenth of the shared wave; the absolute value means it only
// ever enlarges.
double Wiggle(const UiElement& e) {
  const Misc* m = GetMisc();
  return e.selected && m ? std::abs(0.1 * m->sin01) : 0;
}

}  // namespace

// ---------------------------------------------------------------- Widget

void Widget::OnCreate() {
  // Derived rows call this first and then override the defaults. The ID "-1" matches no setting,
  // so a row left with it saves nothing.
  UiElement::OnCreate();
  ID = "-1";
  scale = 0.1;
  width = 512;
  height = 128;
  col = row = 0;
  group = -1;
  selectOnFocus = false;
  focusPadd = 0;
}

void Widget::OnEndStep() {
  left = x;
  right = x + width;
  if (valign == kVAlignTop) {
    top = y;
    bottom = y + height;
  } else {
    // With any other alignment y is the row's middle: y 100 and height 128 give 36 to 164.
    top = y - height / 2;
    bottom = y + height / 2;
  }
  // The padding moves one pixel a step towards 15, and the min and max stop a fractional value
  // from overshooting.
  if (focusPadd < 15) focusPadd = std::min(15.0, focusPadd + 1);
  if (focusPadd > 15) focusPadd = std::max(15.0, focusPadd - 1);
  // Unlike the other element timers, an ignore still runs out: a row made deaf for a moment
  // answers again afterwards.
  if (ignore > 0) --ignore;
}

void Widget::OnDrawEnd() {}

void Widget::DumpFields(engine::Json& out) const {
  UiElement::DumpFields(out);
  out["value"] = value;
  out["label"] = label;
}

int Widget::Setting() const {
  // stoi throws on text that is not a number or does not fit an int; both count as no setting.
  try {
    return std::stoi(ID);
  } catch (...) {
    return -1;
  }
}

void Widget::RunCallback() {
  if (!callback) return;
  // The copy stays valid even if the callback replaces this field or removes the row while it
  // runs.
  const UiCallback run = callback;
  run(*this);
}

// ---------------------------------------------------------------- WidgetButton

void WidgetButton::OnCreate() {
  Widget::OnCreate();
  // The input loop's press on the row: its user event (a check box flips), then its callback.
  UiElement::callback = [](UiElement& e) {
    auto& row = static_cast<WidgetButton&>(e);
    // The user event may remove the row, so the reference is tested before the row's own callback
    // is touched. The event goes first because the callback reads the value it changes.
    engine::Ref<UiElement> keep(&row);
    engine::GetWorld().FireUser(row, 0);
    if (keep) row.RunCallback();
  };
}

void WidgetButton::OnStep() {
  // A hair of slack, so that eighteen steps of 0.05 from 0.1 reach 1.
  constexpr double kSlack = 1e-9;
  // Grows by 0.05 and shrinks by 0.025 a step, or by 0.075 when the target is zero. A row pressed
  // down to 0.7 is back at 1 after six steps.
  if (scale <= targetScale - 0.05 + kSlack) scale += 0.05;
  else if (scale >= targetScale + 0.025 - kSlack) scale -= targetScale == 0 ? 0.075 : 0.025;
  left = x;
  right = x + width;
  top = y;
  bottom = y + height;
}

void WidgetButton::OnDrawEnd() {
  if (!InDrawPass()) return;
  const double w = Wiggle(*this);
  double indent = 0;
  if (iconSprite != gfx::kNoSprite) {
    const gfx::SpriteInfo* info = gfx::SpriteGet(iconSprite);
    const double iw = info ? info->width : 64;
    const double s = scale * iconScale + w;
    gfx::DrawSpriteExt(iconSprite, iconIndex, x + iw / 2, y + height / 2, s, s, 0, gfx::kWhite, 1);
    indent = iw + 24;
    // The row becomes as high as its icon is wide; the edges follow in the next step.
    height = iw;
  }
  gfx::SetHAlign(gfx::HAlign::Left);
  gfx::SetVAlign(gfx::VAlign::Middle);
  gfx::SetColor(textColor);
  gfx::DrawTextExt(x + indent, y + height / 2, label, -1, -1, scale * labelScale,
                   scale * labelScale);
  // The draw colour is shared by whatever draws next, so it goes back to white.
  gfx::SetColor(gfx::kWhite);
}

// ---------------------------------------------------------------- WidgetCheckbox

void WidgetCheckbox::OnCreate() {
  WidgetButton::OnCreate();
  width = 1024;
  iconSprite = kCheckbox;
  iconIndex = 0;
  iconScale = 1;
  labelScale = 0.8;
  onEnter = [](UiElement& e) { WidgetValueChanged(e); };
  const gfx::SpriteInfo* info = gfx::SpriteGet(iconSprite);
  btnWidth = info ? info->width : 64;
}

void WidgetCheckbox::OnStep() {
  WidgetButton::OnStep();
  if (!Exists()) return;
  // Frame 0 is the ticked box. The frame is derived from checked in each step, so code that flips
  // the box need not set it.
  iconIndex = checked ? 0 : 1;
}

// Only user event 0 flips the box. The value is kept in line with checked here, before the
// callback saves it, and the smaller scale makes the box spring back.
void WidgetCheckbox::OnUser(int n) {
  if (n != 0) return;
  scale = 0.7;
  checked = !checked;
  value = checked ? 1 : 0;
}

void WidgetCheckbox::OnDrawEnd() {
  if (!InDrawPass()) return;
  // The frame is drawn first so that it lies beneath the icon and the label.
  WidgetDrawFocusBg(*this);
  WidgetButton::OnDrawEnd();
}

void WidgetCheckbox::DumpFields(engine::Json& out) const {
  Widget::DumpFields(out);
  out["checked"] = checked;
}

// ---------------------------------------------------------------- WidgetSelect

void WidgetSelect::OnCreate() {
  Widget::OnCreate();
  selectable = true;
  escUnselect = true;
  value = 0;
  buttonSprite = kNext;
  const gfx::SpriteInfo* info = gfx::SpriteGet(buttonSprite);
  btnWidth = info ? info->width : 64;
  targetScale = 1;
  // With the default sizes this is 92 + 74 - 64 = 102.
  height = ctrlHeight + labelHeight - 64;
  UiElement::callback = [](UiElement& e) { static_cast<WidgetSelect&>(e).ArrowPressed(); };
}

void WidgetSelect::OnStep() {
  // The base step is not called: a selector has no scale of its own to ease, only its two arrows
  // returning to 1.
  for (int i : {CTRL_LEFT_BUTTON, CTRL_RIGHT_BUTTON}) scales[i] = std::min(1.0, scales[i] + 0.1);
}

// The input loop's press on the row: the arrow on the pressed side steps the option.
void WidgetSelect::ArrowPressed() {
  // The pointer must be read in the same space as the row's edges, interface or world. With edges
  // 0 and 512 and 64-pixel arrows, a press below 64 steps back, one above 448 steps forward, and
  // one between them does nothing.
  const double px = isGuiElement ? in::PointerGuiX(0) : in::PointerWorldX(0);
  if (px < left + btnWidth) {
    scales[CTRL_LEFT_BUTTON] = 0.7;
    WidgetOptionChange(*this, -1);
  } else if (px > right - btnWidth) {
    scales[CTRL_RIGHT_BUTTON] = 0.7;
    WidgetOptionChange(*this, 1);
  }
}

void WidgetSelect::OptionStep(int step) {
  if (step < 0) scales[CTRL_LEFT_BUTTON] = 0.7;
  if (step > 0) scales[CTRL_RIGHT_BUTTON] = 0.7;
  WidgetOptionChange(*this, step);
}

void WidgetSelect::OnDrawEnd() {
  if (!InDrawPass()) return;
  WidgetDrawFocusBg(*this);
  gfx::SetHAlign(gfx::HAlign::Left);
  gfx::SetVAlign(gfx::VAlign::Top);
  gfx::SetColor(kCaptionRed);
  gfx::DrawTextExt(x, y, label, -1, -1, 0.7, 0.7);
  const double w = Wiggle(*this);
  const double ls = scales[CTRL_LEFT_BUTTON] + w, rs = scales[CTRL_RIGHT_BUTTON] + w;
  gfx::SetColor(gfx::kWhite);
  // The negative horizontal scale mirrors the one arrow sprite to point left.
  gfx::DrawSpriteExt(buttonSprite, 0, x + btnWidth / 2, y + labelHeight, -ls, ls, 0, gfx::kWhite, 1);
  gfx::DrawSpriteExt(buttonSprite, 0, x + width - btnWidth / 2, y + labelHeight, rs, rs, 0,
                     gfx::kWhite, 1);
  if (option) {
    gfx::SetHAlign(gfx::HAlign::Center);
    gfx::SetVAlign(gfx::VAlign::Middle);
    gfx::SetColor(kCaptionRed);
    gfx::DrawText(x + width / 2, y + labelHeight, option->value);
    gfx::SetColor(gfx::kWhite);
  }
}

void WidgetSelect::DumpFields(engine::Json& out) const {
  Widget::DumpFields(out);
  out["option"] = option ? Json(option->key) : Json();
  out["options"] = static_cast<int>(options.size());
}

// ---------------------------------------------------------------- WidgetSeparator

void WidgetSeparator::OnCreate() {
  Widget::OnCreate();
  ID = std::to_string(kWidgetSeparator);
  sprite = kSeparator;
  height = 10;
  // The divider takes no presses, and key or pad focus passes over it.
  interactive = false;
  navSkip = true;
  focusable = false;
}

void WidgetSeparator::OnDrawEnd() {
  // As wide as its place in the grid.
  if (InDrawPass()) gfx::DrawSpriteStretched(sprite, 0, x, y, width, height);
}

// ---------------------------------------------------------------- functions

void WidgetAddOption(WidgetSelect& s, Pair option) { s.options.push_back(std::move(option)); }

// Picks the first option with the key and saves nothing, so it suits filling a new row. An unknown
// key leaves the option and value as they were.
void WidgetSelectOptionByKey(WidgetSelect& s, const std::string& key) {
  for (std::size_t i = 0; i < s.options.size(); ++i) {
    if (s.options[i].key != key) continue;
    s.option = s.options[i];
    s.value = static_cast<int>(i);
    return;
  }
}

void WidgetOptionChange(WidgetSelect& s, int step) {
  const int n = static_cast<int>(s.options.size());
  int i = s.value + step;
  if (n == 0) {
    s.value = step > 0 ? 0 : -1;
    s.option.reset();
  } else {
    // Stepping past an end wraps round: with three options, 2 + 1 goes to 0 and 0 - 1 goes to 2. A
    // larger step past the end also lands on the first or last option, not on a remainder.
    if (i > n - 1) i = 0;
    if (i < 0) i = n - 1;
    s.value = i;
    s.option = s.options[static_cast<std::size_t>(i)];
  }
  WidgetValueChanged(s);
}

void WidgetValueChanged(UiElement& e) {
  auto* w = dynamic_cast<Widget*>(&e);
  if (!w) return;
  // This holds for check boxes, whose value is 0 or 1. A selector's value is an index, so the
  // language case reads the chosen option instead.
  const bool on = w->value == 1;
  switch (w->Setting()) {
    case kWidgetScreenShake:
      CfgSet("cfgScreenShake", on, true);
      break;
    case kWidgetVsync:
      VsyncApply(on);
      CfgSet("cfgVsync", on, true);
      break;
    case kWidgetFullscreen:
      FullscreenApply(on);
      CfgSet("cfgFullscreen", on, true);
      break;
    case kWidgetWorkWiggle:
      CfgSet("cfgWorkWiggle", on, true);
      break;
    case kWidgetWorkWeapon:
      CfgSet("cfgWorkWeapon", on, true);
      break;
    case kWidgetLanguage:
      // Without a chosen option there is no key to store. The new language is loaded before the
      // content is translated.
      if (auto* s = dynamic_cast<WidgetSelect*>(w); s && s->option) {
        CfgSet("cfgLanguage", s->option->key, true);
        TranslationLoad(s->option->key);
        TranslateContent(false);
      }
      break;
    default:
      break;
  }
}

void WidgetDrawFocusBg(const Widget& w) {
  if (!w.focused) return;
  // At the full padding of 15 the frame reaches 25 pixels past the sides and 15 past the top and
  // bottom.
  const double p = w.focusPadd;
  DrawRoundedCorners(w.left - p - 10, w.top - p, w.right + p + 10, w.bottom + p,
                     w.selected ? 0x00FFFF : 0xFFFFFF, 0x00CCFF);
}

Widget* WidgetCreateSetting(int setting, double x, double y) {
  engine::World& world = engine::GetWorld();
  auto checkbox = [&](const char* key, bool checked) {
    auto* c = world.Create<WidgetCheckbox>(x, y);
    c->ID = std::to_string(setting);
    c->label = Str(key);
    // The state, value and frame are set together, so the box is right before its first step and
    // no setting is written while building.
    c->checked = checked;
    c->value = checked ? 1 : 0;
    c->iconIndex = checked ? 0 : 1;
    c->callback = [](UiElement& e) { WidgetValueChanged(e); };
    return c;
  };
  switch (setting) {
    case kWidgetScreenShake:
      return checkbox("settings_screenshake", CfgOn("cfgScreenShake"));
    case kWidgetVsync:
      return checkbox("settings_vsync", CfgOn("cfgVsync"));
    case kWidgetFullscreen:
      // Read from the window itself and not from the stored setting, so the box shows the mode
      // actually in use.
      return checkbox("settings_fullscreen", gfx::IsFullscreen());
    case kWidgetLanguage: {
      auto* s = world.Create<WidgetSelect>(x, y);
      s->ID = std::to_string(setting);
      s->label = Str("settings_language");
      if (const Config* c = GetConfig()) {
        for (const Json& lang : c->languages) {
          if (!engine::JsonBool(lang, "full")) continue;
          WidgetAddOption(*s, {engine::JsonString(lang, "ID"), engine::JsonString(lang, "name")});
        }
      }
      // A stored language that is not text, or is not among the listed ones, leaves the row
      // without an option, and no name is drawn.
      const Json lang = Cfg("cfgLanguage");
      if (lang.is_string()) WidgetSelectOptionByKey(*s, lang.get<std::string>());
      return s;
    }
    case kWidgetSeparator:
      return world.Create<WidgetSeparator>(x, y);
    default:
      // Callers have to expect no row for a number that is not handled above.
      Log("widgets: no row for setting " + std::to_string(setting));
      return nullptr;
  }
}

bool WidgetEscUnselect() {
  bool done = false;
  engine::GetWorld().Each<UiElement>([&](UiElement& e) {
    // The walk cannot be left early, so the flag makes the remaining elements pass: one Back press
    // unselects one element.
    if (done || !e.escUnselect || !e.selected) return;
    e.selected = false;
    done = true;
  });
  return done;
}
