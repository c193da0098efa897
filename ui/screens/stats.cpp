// The statistics panel and its rows; the game's end shows the run's statistics in it.
#include "ui/screens/stats.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_handle.h"
#include "engine/gfx/view.h"
#include "frame/clocks.h"
#include "frame/config.h"
#include "frame/screen.h"
#include "frame/sound.h"
#include "frame/stats.h"
#include "frame/strings.h"
#include "frame/utils.h"
#include "ui/button.h"
#include "frame/draw.h"
#include "ui/services.h"

namespace gfx = engine::gfx;

namespace {

const gfx::SpriteHandle kRect("sprite_rect_32");
const gfx::SpriteHandle kIcons("sprite_button_icons");
const gfx::SpriteHandle kStars("sprite_hud_stars");

constexpr int kIconStats = 27;
constexpr gfx::Color kTitleGreen = 0x00AA88;   // #88AA00
constexpr gfx::Color kTitleShadow = 0x2CA089;  // #89A02C
constexpr gfx::Color kRowText = 0x404040;
constexpr gfx::Color kStarText = kHiddenColor;  // #624115
constexpr double kRowGap = 5;
constexpr double kStarBox = 50;
constexpr int kStarSteps = 20;  // frames between two stars
constexpr double kTextInset = 15, kTextGap = 16;
constexpr double kLabelScale = 0.76, kValueScale = 0.96;

engine::World& W() { return engine::GetWorld(); }

// Rows with these keys show a formatted time instead of a plain number.
bool IsTimeKey(const std::string& key) { return key == "timePlayed" || key == STAT_WAVE_10_TIME; }

MenuStats* StatsPanelCreate(double width) {
  const gfx::ViewState& v = gfx::View();
  // Starts 512 px past the view's right edge, whatever width is asked for.
  auto* panel = W().Create<MenuStats>(v.viewX + v.viewW + 512, v.viewY);
  panel->width = width;
  panel->valign = kVAlignTop;
  panel->animation = kSlideRight;
  panel->title = _s("label_statistics");
  return panel;
}

}  // namespace

// ---------------------------------------------------------------- MenuStats

void MenuStats::OnCreate() {
  Menu::OnCreate();
  depth = -9999;
  showTitle = true;
}

void MenuStats::OnEndStep() {
  // With no rows yet, justAppear stays set, so the star delays are handed out on the first step
  // that has rows to lay out.
  if (rows.empty()) return;
  const gfx::ViewState& v = gfx::View();
  topPadd = IsPhone() ? 450 : 150;
  top = v.viewY + topPadd;
  double running = top + (showTitle ? titleHeight + kRowGap : 0);
  height = 0;
  int betterSoFar = 0;
  // All captions share one size: the smallest fit among the rows, at most 0.76. It is known only
  // after every row has been measured, hence the second loop.
  double labelScale = kLabelScale;
  for (const engine::Ref<MenuStatsItem>& ref : rows) {
    MenuStatsItem* row = ref.Get();
    if (!row) continue;
    row->menu = this;
    row->x = x;
    row->y = running;
    // Set before the row is measured, since the fit is worked out from the width.
    row->width = width - 32;
    labelScale = std::min(labelScale, row->LabelFitScale());
    row->depth = depth + 1;
    running += row->height + kRowGap;
    // Counts the gap after the last row but not the title: three rows of 60 give 3 * 65 = 195.
    height += row->height + kRowGap;
    // Only rows that beat the best take a turn, so their stars land one after another at delays 1,
    // 21, 41. The extra 1 matters because a delay of 0 means no star is due.
    if (justAppear && row->better) row->starDelay = kStarSteps * betterSoFar++ + 1;
  }
  justAppear = false;
  for (const engine::Ref<MenuStatsItem>& ref : rows)
    if (MenuStatsItem* row = ref.Get()) row->labelScale = labelScale;
  if (engine::Instance* share = shareBtn.Get()) {
    share->x = x + width - 92;
    share->y = running - 8;
    share->visible = true;
  }
  top = v.viewY + topPadd;
}

void MenuStats::OnDrawEnd() {
  if (!showTitle) return;
  const double right = x + width - 32;
  // Only the title bar is drawn here; the rows are instances of their own and draw themselves.
  gfx::DrawSpriteStretched(kRect, 0, x, top, right - x, titleHeight, kTitleGreen, 1);
  gfx::DrawSpriteExt(kIcons, kIconStats, x + 29, top + 29, 0.5, 0.5, 0, gfx::kWhite, 1);
  gfx::SetHAlign(gfx::HAlign::Left);
  gfx::SetVAlign(gfx::VAlign::Middle);
  const double mid = top + titleHeight / 2;
  // The shadow, offset by 2 px, goes first so that the white title covers it.
  gfx::SetColor(kTitleShadow);
  gfx::DrawTextExt(x + 62, mid + 2, title, -1, -1, 0.8, 0.8);
  gfx::SetColor(gfx::kWhite);
  gfx::DrawTextExt(x + 60, mid, title, -1, -1, 0.8, 0.8);
}

void MenuStats::OnDestroy() {
  Menu::OnDestroy();
  // The panel owns its rows and its share button, so they go with it. Any of them may be gone
  // already, hence the checks.
  for (const engine::Ref<MenuStatsItem>& ref : rows)
    if (MenuStatsItem* row = ref.Get()) W().Destroy(row);
  rows.clear();
  if (engine::Instance* share = shareBtn.Get()) W().Destroy(share);
}

void MenuStats::DumpFields(engine::Json& out) const {
  Menu::DumpFields(out);
  out["title"] = title;
  out["width"] = width;
  out["top"] = top;
  engine::Json list = engine::Json::array();
  for (const engine::Ref<MenuStatsItem>& ref : rows) {
    const MenuStatsItem* row = ref.Get();
    if (!row) continue;
    list.push_back({{"label", row->label},
                    {"value", row->value},
                    {"compared", row->compared},
                    {"better", row->better},
                    {"star", row->star}});
  }
  out["rows"] = std::move(list);
}

// ---------------------------------------------------------------- MenuStatsItem

std::string MenuStatsItem::ValueText() const {
  // Text is shown as it is, a number goes through NumberText, and any other kind of value shows as
  // 0. The unit is appended in each case.
  std::string text = value.is_string() ? value.get<std::string>()
                                       : NumberText(value.is_number() ? value.get<double>() : 0);
  text += unit;
  return text;
}

const MenuStatsItem::Fit& MenuStatsItem::Fitted() {
  // The measurements are kept and redone only when the width, value, unit or label changes, as
  // drawing asks for them each time. The returned reference is to the row's own copy, which a
  // later call may rewrite.
  if (fit_.width == width && fit_.value == value && fit_.unit == unit && fit_.label == label)
    return fit_;
  fit_.value = value;
  fit_.unit = unit;
  fit_.label = label;
  fit_.width = width;
  fit_.text = ValueText();
  // A long caption shrinks to leave the value its room; a value alone may take the whole row.
  const double room = width - 2 * kTextInset - (compared ? kStarBox : 0);
  const double valueW = gfx::TextWidth(fit_.text);
  fit_.valueScale = valueW > 0 ? std::min(kValueScale, room / valueW) : kValueScale;
  // Example: a compared row 418 wide has 418 - 30 - 50 = 338 of room. A value 100 wide keeps scale
  // 0.96 and takes 96, leaving 338 - 96 - 16 = 226, so a caption 400 wide shrinks to 0.565.
  const double labelRoom = room - valueW * fit_.valueScale - kTextGap;
  const double labelW = gfx::TextWidth(label);
  // A value that fills the row leaves this room negative, so the scale stops at 0. A short caption
  // stops at 0.76 instead of growing.
  fit_.labelScale = labelW > 0 ? std::clamp(labelRoom / labelW, 0.0, kLabelScale) : kLabelScale;
  return fit_;
}

void MenuStatsItem::OnDrawEnd() {
  // Counts down once per draw and then rests at 0, so the sound plays and the star appears only
  // once.
  if (starDelay > 0 && --starDelay == 0) {
    PlaySoundAtGain("snd_punch", 0.6);
    star = true;
    starBounce = 0.7;
  }
  const Config* c = GetConfig();
  const gfx::Color gold = c ? static_cast<gfx::Color>(c->colorGoldLight) : gfx::kWhite;
  gfx::DrawSpriteStretched(kRect, 0, x, y, width, height, compared && better ? gold : gfx::kWhite,
                           0.8);
  const double mid = y + height / 2;
  gfx::Color text = kRowText;
  if (compared) {
    double wiggle = 0;
    if (star) {
      // The bounce falls from 0.7 by 0.03 per draw until less than 0.03 is left, so it never turns
      // negative. On the star's first draw it adds 0.67 to the base scale of 0.9; afterwards
      // mostly the slow sine remains.
      if (starBounce >= 0.03) starBounce -= 0.03;
      const Misc* m = GetMisc();
      wiggle = 0.05 * (m ? m->sin01 : 0) + starBounce;
      text = kStarText;
    }
    const double s = 0.9 + wiggle;
    gfx::DrawSpriteExt(kStars, star ? 1 : 0, x + width - 32, mid, s, s, 0, gfx::kWhite, 1);
  }
  const Fit& fit = Fitted();
  gfx::SetVAlign(gfx::VAlign::Middle);
  gfx::SetHAlign(gfx::HAlign::Left);
  gfx::SetColor(text);
  // In a panel the caption uses the size shared by all rows; a row on its own uses its own fit.
  draw_text_outline_transformed(x + kTextInset, mid, label, 5, static_cast<int>(gfx::kWhite),
                                menu ? labelScale : fit.labelScale);
  gfx::SetHAlign(gfx::HAlign::Right);
  // The value ends to the left of the star's box: 15 + 50 = 65 px in from the right edge on a
  // compared row, 15 px otherwise.
  const double valueRight = x + width - kTextInset - (compared ? kStarBox : 0);
  gfx::DrawTextExt(valueRight, mid + 2, fit.text, -1, -1, fit.valueScale, fit.valueScale);
  gfx::SetColor(gfx::kWhite);
  gfx::SetHAlign(gfx::HAlign::Left);
}

void MenuStatsItem::DumpFields(engine::Json& out) const {
  out["label"] = label;
  out["value"] = value;
  out["unit"] = unit;
  out["compared"] = compared;
  out["better"] = better;
  out["star"] = star;
  out["starDelay"] = starDelay;
}

// ---------------------------------------------------------------- builders

MenuStats* MenuShowStats(UiElement* button) {
  // Has to come before the new panel is created, or it would hide that one as well.
  MenuHideStats();
  // Focus moves to the given button alone; with null, every button loses it.
  W().Each<Button>([&](Button& b) { b.focused = &b == button; });
  return StatsPanelCreate(464);
}

void MenuHideStats() {
  W().Each<MenuStats>([](MenuStats& m) { m.hide = true; });
}

MenuStatsItem* MenuAddStatsItem(MenuStats& panel, const engine::Json& stats,
                                const std::string& key, bool compared,
                                std::optional<std::string> label, bool lowerIsBetter) {
  auto* row = W().Create<MenuStatsItem>(panel.x, panel.y);
  double value = 0;
  if (const engine::Json* v = stats.is_object() ? engine::JsonFind(stats, key) : nullptr;
      v && v->is_number()) {
    // Rounded before the comparison, so 12.6 counts as 13 and equals a best of 13. A missing or
    // non-numeric entry stays 0, and an infinite one becomes 0.
    value = std::round(v->get<double>());
    if (!std::isfinite(value)) value = 0;
  }
  row->value = value;
  row->compared = compared;
  // Nothing to beat without a best value; a zero never beats one.
  if (compared && value != 0) {
    // Equalling the best is enough when higher is better, but not when lower is: against a best of
    // 100, a score of 100 wins while a time of 100 does not.
    if (const std::optional<double> best = StatBest(key))
      row->better = lowerIsBetter ? value < *best : value >= *best;
  }
  row->label = string_upper(label ? *label : Str(key));
  if (IsTimeKey(key)) row->value = value == 0 ? std::string("???") : TimeFormat(value);
  panel.rows.emplace_back(row);
  return row;
}

// The run's statistics at the game's end, each row against the best so far where the key keeps
// one; the tenth wave's time counts fastest as best.
void MenuShowStatistics() {
  MenuStats* panel = StatsPanelCreate(450);
  const engine::Json& run = RunStats();
  auto add = [&](const std::string& key, std::optional<std::string> label = std::nullopt,
                 bool lowerIsBetter = false) {
    // A key without a stored best gives a plain row, with no star and no gold.
    MenuAddStatsItem(*panel, run, key, StatBest(key).has_value(), std::move(label),
                     lowerIsBetter);
  };
  // Rows appear from top to bottom in the order of these calls.
  add("timePlayed");
  add(STAT_WAVE_10_TIME, "WAVE 10", true);
  add("wavesCleared", "WAVES CLEARED");
  add("enemiesKilled");
  add("dmgDealt");
  add("leveledUp", "LEVEL UPS");
}
