/*
 * Runs the wardrobe sheet: a panel over half of the view that slides in above the darkened game,
 * holding item cells, slot tabs and the character being dressed. At each end step the sheet turns
 * drag and wheel input into a scroll target, places its tabs and cells from the eased scroll, and
 * then moves its own slide offset; drawing and hit tests read those positions. Cells and tabs are
 * separate world objects that the sheet refers to and destroys along with itself. Free functions
 * fill the sheet with cells, refresh price and ownership from the item records, and step the
 * target through the characters listed at creation. Hiding is gradual, so a sheet still exists for
 * a while after its `hide` flag is set.
 */
#include "ui/screens/item_sheet.h"

#include <algorithm>
#include <cmath>

#include "characters/chef.h"
#include "frame/particles.h"
#include "characters/rig.h"
#include "customers/minion.h"
#include "engine/gfx/sprite_handle.h"
#include "engine/gfx/view.h"
#include "engine/input/input.h"
#include "frame/camera.h"
#include "frame/clocks.h"
#include "frame/game.h"
#include "frame/release.h"
#include "frame/screen.h"
#include "frame/stats.h"
#include "frame/strings.h"
#include "frame/draw.h"
#include "frame/ui_hooks.h"
#include "ui/count_bubble.h"
#include "ui/legacy_hooks.h"
#include "characters/equip.h"
#include "wardrobe/global_shop.h"
#include "wardrobe/items.h"
#include "wardrobe/services.h"
#include "wardrobe/shop.h"
#include "wardrobe/slot_queries.h"
#include "wardrobe/unlocks.h"
#include "ui/screens/wardrobe_screen.h"
#include "wardrobe/widgets.h"

namespace gfx = engine::gfx;
namespace in = engine::input;

namespace {

engine::World& W() { return engine::GetWorld(); }

const gfx::SpriteHandle kArrow("sprite_next");
const gfx::SpriteHandle kInfoIcon("sprite_icon_info");
const gfx::SpriteHandle kCellBgs("sprite_shop_item_bgs");
const gfx::SpriteHandle kRing("sprite_selected_circle");
const gfx::SpriteHandle kSlotIcons("sprite_item_type_icons");
const gfx::SpriteHandle kAdIcon("sprite_ad_icon");
const gfx::SpriteHandle kClapper("sprite_ad_clapper");
const gfx::SpriteHandle kLock("sprite_lock");
const gfx::SpriteHandle kCheck("sprite_checkmark");
const gfx::SpriteHandle kTriangle("sprite_shop_item_triangle");
const gfx::SpriteHandle kHand("sprite_cursor_hand_point_1");
const gfx::SpriteHandle kBack("sprite_outfit_back");

constexpr gfx::Color kPanelOuter = gfx::MakeColor(0xD4, 0xB4, 0x8C);
constexpr gfx::Color kPanelInner = gfx::MakeColor(0xF4, 0xE3, 0xC6);
constexpr gfx::Color kGold = gfx::MakeColor(0xFF, 0xD4, 0x2A);
constexpr gfx::Color kTeal = gfx::MakeColor(0x21, 0x78, 0x8C);
constexpr gfx::Color kPointerGreen = gfx::MakeColor(0x88, 0xAA, 0x00);

// Without a Misc object this gives 0, so everything that pulses with it stands still.
double Sin01() {
  const Misc* m = GetMisc();
  return m ? m->sin01 : 0;
}

struct ViewRect {
  double l = 0, t = 0, r = 1280, b = 720;
  double W() const { return r - l; }
  double H() const { return b - t; }
};
// With no camera the 1280 by 720 default stands; a camera whose rectangle is empty or inverted
// gives way to the renderer's own view.
ViewRect CameraView() {
  ViewRect v;
  if (const Camera* c = GetCamera()) v = {c->vLeft, c->vTop, c->vRight, c->vBottom};
  if (v.r <= v.l || v.b <= v.t) {
    const gfx::ViewState& s = gfx::View();
    v = {s.viewX, s.viewY, s.viewX + s.viewW, s.viewY + s.viewH};
  }
  return v;
}

double Toward(double v, double target, double by) {
  return v < target ? std::min(target, v + by) : std::max(target, v - by);
}

gfx::SpriteId SpriteOf(const Json& record, const char* key) {
  const std::string name = engine::JsonString(record, key);
  return name.empty() ? gfx::kNoSprite : gfx::SpriteFind(name);
}

void DrawCaption(double x, double y, std::string_view text, double scale, double wrap,
                 gfx::Color color = gfx::kWhite) {
  gfx::SetHAlign(gfx::HAlign::Center);
  gfx::SetVAlign(gfx::VAlign::Middle);
  gfx::SetColor(color);
  // The wrap width is wanted in drawn units, but the text is wrapped before scaling: 90 at scale
  // 0.6 becomes 150. The floor of 0.01 keeps a cell that has shrunk to nothing from dividing by
  // zero.
  draw_stroked_ext(x, y, text, scale, 0, -1, wrap / std::max(scale, 0.01));
  gfx::SetColor(gfx::kWhite);
}

}  // namespace

// ---------------------------------------------------------------- the sheet

void WidgetItems::OnCreate() {
  depth = -99999;
  groupSpacing = IsMobile() ? 15 : 30;
  dragSpdMod = IsMobile() ? 1.5 : 1;
  topOffsetItems = IsMobile() ? 200 : 256;
  StatUpdateStrings();
  HideCoopButton();
  if (Player* p = PlayerByIndex(0)) player = p;
  // Players are listed before minions, and WidgetChangeTarget steps through them in this order.
  // The entries are references that can go empty when a character leaves.
  W().Each<Player>([&](Player& p) { options.emplace_back(&p); });
  W().Each<Minion>([&](Minion& m) { options.emplace_back(&m); });
  for (std::size_t i = 0; i < options.size(); ++i)
    if (options[i].Get() == player.Get()) optionIndex = static_cast<int>(i);
  drawOptArrows = !options.empty();
  if (const Game* g = GetGame()) {
    // Both values have to be read before GameSetContext below replaces the context, or the sheet
    // would remember the shop as the place to go back to.
    prevState = g->state;
    prevContext = g->context;
  }
  GameSetContext(kContextShop);
  if (IsLandscape()) W().Create<OutfitBackButton>(0, 0);
}

void WidgetItems::OnDestroy() {
  // The cells and tabs are world objects of their own and would outlive the sheet if not destroyed
  // here. Get() is null for those already gone.
  for (auto& r : items)
    if (UiElement* e = r.Get()) W().Destroy(e);
  for (auto& r : groups)
    if (UiElement* e = r.Get()) W().Destroy(e);
  items.clear();
  groups.clear();
  // The back button is told to hide rather than destroyed, so that it can finish sliding out by
  // itself.
  W().Each<OutfitBackButton>([](OutfitBackButton& b) { b.hide = true; });
  if (UiLegacy().specialRewardHideAll) UiLegacy().specialRewardHideAll();
  // Closed without its back (a screen opening over it): the spot rests all the same.
  if (auto* spot = dynamic_cast<Shop*>(hookTo.Get()); spot && spot->used) ShopClosed(*spot);
}

// One character to stand for the whole selection: player 0 when all players are dressed together.
// It can be null, so callers check it.
Character* WidgetItems::Target() const {
  if (allPlayers) return PlayerByIndex(0);
  return player.Get();
}

// Unlike Target, this gives each affected character, and a target that has gone is left out, so
// the list can be empty but holds no null from the single-target branch.
std::vector<Character*> WidgetItems::Targets() const {
  std::vector<Character*> out;
  if (allPlayers) {
    W().Each<Player>([&](Player& p) { out.push_back(&p); });
  } else if (Character* c = player.Get()) {
    out.push_back(c);
  }
  return out;
}

void WidgetItems::Scrolling() {
  const double px = in::PointerWorldX(0), py = in::PointerWorldY(0);
  // Previous minus current position, along the axis the list scrolls on. Subtracting it from the
  // target makes the list follow the finger: a move from 400 to 390 gives 10 and takes the target
  // 10 further into the negative, or 15 with the mobile factor.
  const double d = isVertical ? xMousePrev - px : yMousePrev - py;
  const bool inside = px >= left && px <= right && py >= top && py <= bottom;
  // Only a hold that began on the sheet or one of its cells drags the list.
  bool ours = PressHoldIs(this);
  for (const auto& r : items) ours = ours || PressHoldIs(r.Get());
  if (in::PointerDown(0) && inside && ours) {
    if (!isScrolling) {
      // The step that first exceeds 5 units only starts the drag and its own movement is not
      // applied. This keeps a slightly unsteady tap from scrolling; once started, smaller moves
      // count too.
      if (std::abs(d) > 5) isScrolling = true;
    } else {
      scrollTarget -= d * dragSpdMod;
      if (std::abs(d) > 5) PopsHide();
    }
  } else if (!in::PointerDown(0)) {
    // Only letting go ends a drag. Leaving the panel while holding pauses the list, and coming
    // back resumes it without a new threshold.
    isScrolling = false;
  }
  // Scroll is 0 at the start of the list and negative further in, so 0 is the upper limit and
  // scrollMax, when negative, the lower one.
  scrollTarget = std::min(scrollTarget, 0.0);
  if (scrollMax < 0) scrollTarget = std::max(scrollTarget, scrollMax);
  if (const int wheel = in::WheelDelta(); wheel != 0) {
    PopsHide();
    // The wheel is added after the limits, so a notch can push the target past an end for one
    // step; the next step's limits pull it back.
    scrollTarget += wheel > 0 ? wheelScrollSpd : -wheelScrollSpd;
  }
  // Closes 15% of the gap per step: for a target of -100 the scroll goes 0, -15, -27.75 and so on.
  scroll += (scrollTarget - scroll) * 0.15;
}

void WidgetItems::Layout() {
  const ViewRect v = CameraView();
  // S is the distance between the centres of neighbouring cells, G that between neighbouring tabs.
  const double S = itemSize + spacing, G = itemSize + groupSpacing;
  isVertical = IsPortrait();
  xDir = isVertical ? 1 : 0;
  yDir = isVertical ? 0 : 1;
  if (isVertical) {
    // The panel starts at the middle of the view, so it needs half the view to leave it. Sliding
    // destroys the sheet at 95% of this distance, which is 0.57 of the view and thus already past
    // the edge. The landscape branch does the same with the width.
    hideOffset = 0.6 * v.H();
    x = (v.l + v.r) / 2;
    y = (v.t + v.b) / 2 + offset;
    left = v.l;
    right = v.r;
    top = y;
    bottom = v.b;
  } else {
    hideOffset = 0.6 * v.W();
    x = (v.l + v.r) / 2 + offset;
    y = (v.t + v.b) / 2;
    left = x;
    right = v.r;
    top = v.t;
    bottom = v.b;
  }
  topOffsetItems = S + 32;
  leftOffsetItems = isVertical ? S / 2 + 32 : S / 2 + 128;

  const double n = static_cast<double>(groups.size());
  // Distance from the panel's middle back to the first tab. Four tabs give (4G / 2 + G) / 2 =
  // 1.5G, which puts the first 1.5G before the middle and the last 1.5G after it.
  const double back = (G * n / 2 + G) / 2;
  double along = 0;
  for (auto& r : groups) {
    UiElement* tab = r.Get();
    if (!tab) continue;
    if (isVertical) {
      // Tabs are centred on the panel's leading edge, the top in portrait and the left in
      // landscape, so they straddle it and move with the slide.
      tab->x = x - back + along;
      tab->y = top;
    } else {
      tab->x = left;
      tab->y = y - back + along;
    }
    if (auto* g = dynamic_cast<GroupItem*>(tab)) g->isVertical = isVertical;
    along += G;
  }

  // One of xDir and yDir is 1 and the other 0, so the scroll shifts the cells sideways in portrait
  // and up or down in landscape.
  const double sx = left + leftOffsetItems + scroll * xDir;
  const double sy = top + topOffsetItems + scroll * yDir;
  int col = 0, row = 0, index = 0;
  for (auto& r : items) {
    auto* b = dynamic_cast<ItemItem*>(r.Get());
    if (!b) continue;
    b->x = sx + col * S;
    b->y = sy + row * S;
    b->col = col;
    b->row = row;
    // List breaks use up an index as well, so the indexes of the visible cells can have gaps.
    b->index = index++;
    b->visible = visible;
    itemBottom = std::max(itemBottom, b->y + b->height + 32);
    // A break takes no place itself and acts only while the first line is being filled. In
    // landscape, after three cells on row 0, it sends the next cell to column 0 of row 1; once the
    // cells have wrapped to row 1 it does nothing.
    if (b->listBreak) {
      if (isVertical ? col == 0 : row == 0) {
        if (isVertical) {
          row = 0;
          ++col;
        } else {
          col = 0;
          ++row;
        }
      }
      continue;
    }
    if (isVertical) {
      // Portrait fills columns downwards because its list scrolls sideways. The test asks whether
      // the next cell, its centre one pitch on plus half a pitch, would still fit above the bottom
      // edge. Landscape does the same with rows and the right edge.
      if (sy + (row + 1) * S + S / 2 > bottom) {
        row = 0;
        ++col;
      } else {
        ++row;
      }
    } else if (sx + (col + 1) * S + S / 2 > v.r) {
      col = 0;
      ++row;
    } else {
      ++col;
    }
  }
  // Built from the index of the line where the next cell would go, not from the number of lines.
  contentSize = S * (isVertical ? col : row);
  if (isVertical) {
    scrollMax = -((contentSize - v.W()) / S + 2) * S;
  } else if (contentSize > v.H() - 512) {
    // The overflow is rounded up to whole rows and one spare row is added. With S at 100, a 720
    // high view and row 5, (500 + 256 - 720) / 100 = 0.36 rounds up to 1, plus 1 is 2, so the list
    // scrolls to -200.
    scrollMax = -(std::ceil((contentSize + 256 - v.H()) / S) + 1) * S;
  } else {
    scrollMax = 0;
  }
}

void WidgetItems::Sliding() {
  if (!hide) {
    offset += (0 - offset) * 0.2;
    return;
  }
  if (hideDelay > 0) {
    --hideDelay;
    return;
  }
  if (onHide) {
    const auto run = onHide;
    // The callback is copied out and the member cleared before the call, so it runs once although
    // this code is reached at each step of the slide, and it may set a new onHide without
    // destroying the function being run.
    onHide = nullptr;
    run(*this);
  }
  // Easing covers 20% of the rest per step and would never quite arrive, so the sheet goes at 95%.
  // From offset 0 that takes 14 steps.
  offset += (hideOffset - offset) * 0.2;
  if (offset > 0.95 * hideOffset) W().Destroy(this);
}

// The order matters. Scrolling compares the pointer with the position stored last step, so that is
// overwritten only afterwards, and it tests against the rectangle of the previous Layout. Sliding
// comes after both since it may destroy the sheet; the offset it sets takes effect in the next
// Layout.
void WidgetItems::OnEndStep() {
  Scrolling();
  Layout();
  xMousePrev = in::PointerWorldX(0);
  yMousePrev = in::PointerWorldY(0);
  Sliding();
  // The mission column stays out of the way while a sheet is open.
  if (const auto hide = UiLegacy().missionItemsTempHide) hide();
}

void WidgetItems::OnDrawEnd() {
  const ViewRect v = CameraView();
  const double alphaBefore = gfx::GetAlpha();
  if (!hide) {
    gfx::SetColor(gfx::kBlack);
    gfx::SetAlpha(0.75);
    gfx::DrawRect(v.l - 10, v.t - 10, v.r + 10, v.b + 10, false);
    gfx::SetAlpha(alphaBefore);
  }
  // The target stands over the darkening; a press near it switches to the next one.
  for (Character* c : Targets()) {
    if (auto* p = dynamic_cast<Player*>(c)) p->showBigArrow = false;
    RigDraw(*c);
    if (!drawOptArrows) continue;
    // The negative horizontal scale mirrors the one arrow sprite to point left.
    gfx::DrawSpriteExt(kArrow, 0, c->x - 120, c->y, -0.9, 0.9, 0, gfx::kWhite, 1);
    gfx::DrawSpriteExt(kArrow, 0, c->x + 120, c->y, 0.9, 0.9, 0, gfx::kWhite, 1);
  }
  gfx::SetColor(kPanelOuter);
  gfx::DrawRect(left, top, right, bottom, false);
  gfx::SetColor(kPanelInner);
  gfx::DrawRect(left + 10, top + 10, right - 10, bottom - 10, false);
  gfx::SetColor(gfx::kWhite);
  if (scrollMax != 0) {
    // Position of the knob along the track, from 0 to 1: a scroll of -50 with a limit of -200 puts
    // it at a quarter. The test for a non-zero scrollMax above also guards this division.
    const double f = scroll > 0 ? 0 : std::clamp(std::abs(scroll / scrollMax), 0.0, 1.0);
    if (isVertical) {
      const double len = 0.6 * v.W(), x0 = (v.l + v.r) / 2 - len / 2, yy = v.b - 20;
      gfx::DrawRect(x0, yy - 3.5, x0 + len, yy + 3.5, false);
      gfx::DrawCircle(x0 + f * len, yy, 10, false);
    } else {
      const double len = 0.6 * v.H(), y0 = (v.t + v.b) / 2 - len / 2, xx = v.r - 16;
      gfx::DrawRect(xx - 3.5, y0, xx + 3.5, y0 + len, false);
      gfx::DrawCircle(xx, y0 + f * len, 10, false);
    }
  }
  // These two sheets end here, without a heading or information box.
  if (ID == "outfits" || ID == "weapons") return;
  if (ID == "skills") {
    std::string line = Str("label_skills") + " ";
    if (showCount) line += "(" + std::to_string(count) + "/" + std::to_string(maxCount) + ")";
    gfx::SetHAlign(gfx::HAlign::Left);
    gfx::SetVAlign(gfx::VAlign::Top);
    draw_stroked(x + 160, v.t + 128, line, 0.8);
  }
  if (showInfo && !infoText.empty()) {
    const double boxW = v.W() / 2 - 192, textW = boxW - 120, bx = x + 128;
    gfx::SetHAlign(gfx::HAlign::Left);
    gfx::SetVAlign(gfx::VAlign::Middle);
    // The height is measured at full size with a widened wrap and then scaled by the same 0.6 the
    // text is drawn with, so the box grows with its text but is never lower than 100.
    infoHeight = std::max(100.0, gfx::TextHeight(infoText, -1, -1, textW / 0.6) * 0.6 + 16);
    // The box sits below the lowest cell or near the view's bottom, whichever is lower, and
    // scrolls with the list in landscape only.
    const double cy = std::max(itemBottom, v.b - 128) + scroll * yDir;
    DrawRoundedCorners(bx, cy - infoHeight / 2, bx + boxW, cy + infoHeight / 2, 0xFFFFFF, -1);
    const Misc* m = GetMisc();
    const double rock = 3 + 5 * std::sin((m ? m->step : 0) * 0.05);
    gfx::DrawSpriteExt(kInfoIcon, 0, bx + 48, cy, infoIconScale, infoIconScale, rock, gfx::kWhite,
                       1);
    gfx::SetColor(kTeal);
    gfx::DrawTextExt(bx + 94, cy, infoText, -1, textW / 0.6, 0.6, 0.6);
    gfx::SetColor(gfx::kWhite);
  }
}

void WidgetItems::DumpFields(Json& out) const {
  out["ID"] = ID;
  out["kind"] = "WidgetItems";
  out["filter"] = filter ? Json(*filter) : Json();
  out["hide"] = hide;
  out["offset"] = offset;
  out["scroll"] = scroll;
  out["scrollMax"] = scrollMax;
  out["allPlayers"] = allPlayers;
  const Character* t = Target();
  out["target"] = t ? Json(t->Kind().name) : Json();
  out["targetIndex"] = t ? t->index : -1;
  out["optionIndex"] = optionIndex;
  out["options"] = static_cast<int>(options.size());
  out["prevState"] = prevState;
  out["prevContext"] = prevContext;
  out["hookTo"] = hookTo ? Json(hookTo->Kind().name) : Json();
  Json list = Json::array();
  for (const auto& r : items) {
    const auto* b = dynamic_cast<const ItemItem*>(r.Get());
    if (!b || b->listBreak) continue;
    list.push_back({{"ID", b->ID},
                    {"itemId", b->itemId},
                    {"owned", b->itemOwned},
                    {"price", b->itemPrice},
                    {"worn", b->equipped},
                    {"armed", b->confirm}});
  }
  out["items"] = std::move(list);
}

void WidgetSkills::OnCreate() {
  // The base has to run first, as it sets up the target and options. The ID set next selects the
  // heading branch in OnDrawEnd.
  WidgetItems::OnCreate();
  ID = "skills";
  showInfo = true;
  infoText = Str("info_content_under_constructions");
}

// A sheet that is sliding out is still found here until it is destroyed, so callers that need an
// open one must check `hide` too.
WidgetItems* WidgetGetCurrent() { return W().First<WidgetItems>(); }

void WidgetOnHide(WidgetItems&) {}

void WidgetChangeTarget(WidgetItems& sheet, int step) {
  // Workers may have left since the sheet listed them.
  std::erase_if(sheet.options, [](const engine::Ref<Character>& r) { return !r; });
  if (sheet.options.empty()) return;
  const int n = static_cast<int>(sheet.options.size());
  // Steps around the list in both directions: with three options, 2 plus 1 gives 0, and 0 minus 1
  // gives 2. An index left too high by the removal above also falls back to 0.
  sheet.optionIndex += step;
  if (sheet.optionIndex < 0) sheet.optionIndex = n - 1;
  if (sheet.optionIndex > n - 1) sheet.optionIndex = 0;
  sheet.player = sheet.options[static_cast<std::size_t>(sheet.optionIndex)];
  // Choosing one character ends dressing all players together; otherwise Target would go on
  // returning player 0.
  sheet.allPlayers = false;
}

void WidgetUpdateScrollPositionForItem(WidgetItems& sheet, UiElement& button) {
  sheet.scrollTo = &button;
}

void WidgetItemsDestroyAll() {
  // Sheets are gathered first and destroyed afterwards, so the world's objects are not changed
  // while Each is walking over them.
  std::vector<WidgetItems*> sheets;
  W().Each<WidgetItems>([&](WidgetItems& s) { sheets.push_back(&s); });
  for (WidgetItems* s : sheets) W().Destroy(s);
}

// ---------------------------------------------------------------- cells

void ItemItem::OnCreate() {
  Button::OnCreate();
  group = 1;
  depth = -999999;
  isScrollable = true;
  focusable = true;
  selectOnFocus = true;
  keepSelectGroup = true;
  scale = 0.5;
  scaleMax = 0.9;
  bubbleScale = 0.18;
  index = -1;
  callback = [](UiElement& e) { ItemItemClicked(static_cast<ItemItem&>(e)); };
  // A tap's release or Enter asks; the focus alone only wears.
  onSelect = [](UiElement& e) { ItemItemSelected(static_cast<ItemItem&>(e), false, false); };
  onRelease = [](UiElement& e, bool c) { ItemItemSelected(static_cast<ItemItem&>(e), c); };
  // This copies the handler, so it has to follow the assignment of onRelease.
  onConfirm = onRelease;
  onEnter = [](UiElement& e) { ItemItemEnter(static_cast<ItemItem&>(e)); };
}

namespace {
constexpr double kAdvertLabelDrop = 34;
}  // namespace

void ItemItem::OnEndStep() {
  Button::OnEndStep();
  // The base step may have ended this cell, in which case nothing below may touch it.
  if (!Exists()) return;
  const ViewRect v = CameraView();
  // Only cells that overlap the view are drawn. List breaks are kept off the screen here.
  draw = !listBreak && right >= v.l && left <= v.r && bottom >= v.t && top <= v.b;
  iconScale = Toward(iconScale, 1, 0.05);
  // A shake of 0 or 1 halves to 0 and leaves the cell still; without that test the random range
  // would get an upper bound of -1.
  const int half = shake / 2;
  xShake = half > 0 ? static_cast<double>(engine::Rng().IntRange(0, half - 1)) : 0;
  yShake = half > 0 ? static_cast<double>(engine::Rng().IntRange(0, half - 1)) : 0;
  if (focused) {
    // The ring grows from 0.5 to full size in 5 steps and takes 20 to shrink back. OnDrawEnd shows
    // it only above 0.5, so at rest it is gone.
    circleScale = Toward(circleScale, 1, 0.1);
  } else {
    circleScale = Toward(circleScale, 0.5, 0.025);
    scaleMax = 0.9;
  }
  // Has to come after the reset to 0.9 above, so that a worn or advertised cell stays at full size
  // when it loses the focus.
  if (equipped || focused || advertised) scaleMax = 1;
  if (itemOwned) isSecret = false;
}

void ItemItem::OnDrawEnd() {
  if (!draw) return;
  const double s = scale + bump;
  const double dx = x + xShake, dy = y + yShake;
  if (circleScale > 0.5) gfx::DrawSpriteExt(kRing, 0, dx, dy, s * circleScale, s * circleScale, 0,
                                            gfx::kWhite, 1);
  // Worn or owned wins over a fresh unlock, and that over plain. A forced background overrides
  // them all.
  int bgFrame = equipped || itemOwned ? kItemBgOwned : isFreshUnlock ? kItemBgOffer : kItemBgPlain;
  if (forceBgIndex >= 0) bgFrame = forceBgIndex;
  gfx::DrawSpriteExt(kCellBgs, bgFrame, dx, dy, s, s, 0, gfx::kWhite, 1);
  const double w = equipped || advertised ? 0.08 * Sin01() : 0;
  const double f = s * iconScale * iconScaleMod + w;
  if (iconSprite != gfx::kNoSprite) {
    if (isUpgrade)
      DrawCaption(dx, dy - (selected ? 100 : 80) * s, "SLOT\nUPGRADE", 0.7 * s, 90 * s);
    if (isSecret)
      draw_hidden_sprite(iconSprite, iconIndex, dx, dy, f, f, iconAngle + 30 * w);
    else
      gfx::DrawSpriteExt(iconSprite, iconIndex, dx, dy, f, f, iconAngle + 30 * w, gfx::kWhite, 1);
    if (isPlayerSwitch)
      DrawCaption(dx, dy + (selected ? 50 : 30) * s, "PLAYER " + value.dump(), 0.8 * s, 9999);
  } else {
    DrawCaption(dx, dy - 8, itemName, 0.6 * s, 90 * s);
  }
  if (HasRecord()) {
    if (itemLocked) {
      gfx::DrawSpriteExt(kLock, 0, dx + 48 * s, dy - 48 * s, 1, 1, 5 + 10 * bump + shake,
                         gfx::kWhite, 1);
    } else if (itemPrice == 1 && !itemOwned) {
      // A price of exactly 1 is shown as a clapper and never as a number, as the price label
      // further down needs a price above 1. A lock takes the place of both.
      const double c = s - 0.2 + (selected ? 0.2 : 0);
      gfx::DrawSpriteExt(kClapper, 0, dx + 54 * c, dy - 60 * c, c, c,
                         -30 + 10 * bump + shake + 5 * Sin01(), gfx::kWhite, focused ? 1 : 0.9);
    }
    if (itemLocked && itemPercent > 0)
      DrawCaption(dx, dy + 54 * s, std::to_string(itemPercent) + "%", 0.7 * s, 9999);
  }
  if (equipped) {
    // Drawing also changes state here: wearing an item clears its bubble and its unseen mark.
    showBubble = false;
    isUnseen = false;
    if (showCheckMark) {
      checkScale = Toward(checkScale, 0.7, 0.1);
      gfx::DrawSpriteExt(kCheck, 0, dx + 36 * s, dy - 34 * s, checkScale, checkScale, 100 * w,
                         gfx::kWhite, 1);
    }
  } else {
    // Starting from 0 again lets the check mark grow in, over 7 steps, the next time the item is
    // worn.
    checkScale = 0;
  }
  if (!itemLocked && itemPrice > 1) {
    if (purchaseBump) {
      // After a purchase the label shrinks towards 0.3. From scale 1 it drops below 0.5 on the
      // eighth drawn frame, then bursts into particles and ends the effect.
      priceScale += (0.3 - priceScale) * 0.15;
      if (priceScale < 0.5) {
        purchaseBump = false;
        PartCircle("psFront", x, y, "cloudParticle", 5);
      }
    } else {
      // The advert's "+100" stands higher, inside its own cell, clear of the cell below.
      yPrice += ((confirm ? 6 : rewarded ? kAdvertLabelDrop : 54) - yPrice) * 0.2;
      priceScale += ((confirm ? 1.3 : 1) - priceScale) * 0.1;
    }
    // An owned item normally has no label, but it keeps it until the purchase effect has finished.
    if (!itemOwned || purchaseBump) {
      double ps = s * 0.9 * priceScale + (confirm ? std::abs(0.1 * Sin01()) : 0);
      gfx::Color color = gfx::kWhite;
      if (rewarded) {
        color = kGold;
      } else if (itemAffordable) {
        color = kGold;
        ps += 0.1;
      }
      DrawCaption(dx, dy + yPrice * s, priceStr, ps, 9999, color);
    }
  }
  DrawBubble(*this, dx - 45 * s, dy - 45 * s);
  if (adButton) gfx::DrawSpriteExt(kClapper, 0, dx + 30 * f, dy - 50 * f, 1, 1, -30, gfx::kWhite, 1);
  if (point && !selected)
    gfx::DrawSpriteExt(kHand, 0, dx, dy - 50 - std::abs(10 * Sin01()), 1, 1, 180, gfx::kWhite, 1);
}

void ItemItem::DumpFields(Json& out) const {
  Button::DumpFields(out);
  out["itemId"] = itemId;
  out["slot"] = slot;
  out["price"] = itemPrice;
  out["owned"] = itemOwned;
  out["locked"] = itemLocked;
  out["affordable"] = itemAffordable;
  out["worn"] = equipped;
  out["armed"] = confirm;
  out["index"] = index;
  out["listBreak"] = listBreak;
}

ItemItem* WidgetAddEmpty(WidgetItems& sheet, const std::string& itemId, const std::string& slot) {
  // New cells start at the sheet's position and get their real place from Layout. Adding them to
  // `items` is what gets them laid out and destroyed with the sheet.
  auto* b = W().Create<ItemItem>(sheet.x, sheet.y);
  b->itemId = itemId;
  b->slot = slot;
  b->itemName = "-";
  // Counting as owned gives this cell the owned background and keeps a price label off it.
  b->itemOwned = true;
  b->navBreak = kDirLeft;
  b->groupDir = kGroupGrid;
  sheet.items.emplace_back(b);
  return b;
}

ItemItem* WidgetAddAd(WidgetItems& sheet) {
  auto* b = W().Create<ItemItem>(sheet.x, sheet.y);
  b->ID = "rewardedAd";
  b->iconSprite = kAdIcon;
  b->adButton = true;
  b->forceBgIndex = kItemBgOffer;
  b->advertised = true;
  b->iconScaleMod = 1.2;
  // Must stay false for the "+" amount to show, since OnDrawEnd labels only unowned cells outside
  // a purchase effect.
  b->itemOwned = false;
  b->itemAffordable = true;
  b->rewarded = true;
  b->groupDir = kGroupGrid;
  // The text, the price and the advert's reward are one amount.
  b->value = kWardrobeAdCoins;
  b->itemPrice = kWardrobeAdCoins;
  b->priceStr = "+" + std::to_string(kWardrobeAdCoins);
  sheet.items.emplace_back(b);
  return b;
}

ItemItem* WidgetAddListBreak(WidgetItems& sheet) {
  auto* b = W().Create<ItemItem>(sheet.x, sheet.y);
  // This flag is what keeps the cell unseen for good: Layout copies the sheet's own `visible` onto
  // breaks too.
  b->listBreak = true;
  b->visible = false;
  b->interactive = false;
  b->focusable = false;
  b->navSkip = true;
  sheet.items.emplace_back(b);
  return b;
}

void WidgetItemSetPrice(ItemItem& button, int price) {
  button.itemPrice = price;
  button.priceStr = std::to_string(price);
  // Affordability is judged at the time of this call and does not follow later changes of the coin
  // count.
  button.itemAffordable = CanAfford(price);
}

void WidgetItemsUpdate() {
  W().Each<ItemItem>([](ItemItem& b) {
    if (!b.HasRecord()) return;
    // The current record is preferred; the cell's own copy serves when the id is no longer found.
    const Json* rec = ItemGetById(b.itemId);
    const Json& r = rec ? *rec : b.record;
    const Json& price = r.contains("itemPrice") ? r["itemPrice"] : Json(0);
    // Prices are rounded to whole coins, so 99.6 becomes 100; a missing or non-numeric price
    // counts as 0.
    b.itemPrice = price.is_number() ? static_cast<int>(std::lround(price.get<double>())) : 0;
    b.priceStr = std::to_string(b.itemPrice);
    b.itemLocked = engine::JsonBool(r, "itemLocked");
    // An unlocked item with price 0 counts as owned without being in the stash. This reads the
    // lock and price set just above, so those lines have to come first.
    b.itemOwned = GlobalShopItemInStash(r) || (!b.itemLocked && b.itemPrice == 0);
    // Rounded down, so 99.9 still reads 99 and not a completed 100.
    b.itemPercent = static_cast<int>(std::floor(ItemCountUnlockPercent(r)));
    b.itemAffordable = b.itemPrice == 0 || ShopHasCoins(b.itemPrice);
  });
  WidgetGroupsUpdate();
}

void WidgetGroupsUpdate() {}

// Returns true only if this call began the hiding; with no sheet, or one already on its way out,
// it returns false and changes nothing.
bool WidgetHideItems() {
  const WidgetItems* sheet = WidgetGetCurrent();
  if (!sheet || sheet->hide) return false;
  WidgetHideItems(nullptr);
  return true;
}

void WidgetItemShowOwned(const std::string& id) {
  bool first = true;
  W().Each<ItemItem>([&](ItemItem& b) {
    if (!first || b.itemId != id) return;
    // If several cells share the id, only the first one found reacts.
    first = false;
    b.itemOwned = true;
    b.isSecret = false;
    b.shake = 20;
  });
  PopsHide();
}

void ItemWasEquipped(const std::string& itemId) {
  W().Each<ItemItem>([&](ItemItem& b) {
    if (b.listBreak) return;
    // Also takes the mark off each other cell, so wearing one item unmarks the one worn before.
    b.equipped = b.itemId == itemId;
  });
  if (WidgetItems* s = WidgetGetCurrent()) s->checkPosition = true;
}

void GroupItemsUpdateSprites(const Character* c) {
  W().Each<GroupItem>([&](GroupItem& g) {
    const std::string slot = g.value.is_string() ? g.value.get<std::string>() : "";
    // The slot's general icon is set first and stays if there is no character, no worn item with a
    // record, or no icon sprite for it. The floor of 0 guards against a negative frame for an
    // unknown slot.
    g.iconSprite = kSlotIcons;
    g.iconIndex = std::max(0, ItemGetSlotIcon(slot));
    g.iconScaleMod = 1;
    if (!c) return;
    if (const Json* rec = ItemGetById(ItemIdInSlotOfChar(*c, slot))) {
      if (gfx::SpriteId s = SpriteOf(*rec, "itemIconSet"); s != gfx::kNoSprite) {
        g.iconSprite = s;
        g.iconIndex = static_cast<int>(engine::JsonNumber(*rec, "itemIcon", 0));
        g.iconScaleMod = engine::JsonNumber(*rec, "itemIconScale", 1);
      }
    }
  });
}

// ---------------------------------------------------------------- tabs

void GroupItem::OnCreate() {
  Button::OnCreate();
  group = 0;
  depth = -999999;
  focusable = true;
  selectOnFocus = true;
  keepSelectGroup = true;
  toggler = true;
  keepSelected = false;
  onEnter = [](UiElement& e) { GroupItemEnter(static_cast<GroupItem&>(e)); };
}

void GroupItem::OnEndStep() {
  Button::OnEndStep();
  if (!Exists()) return;
  if (const WidgetItems* s = WidgetGetCurrent()) isVertical = s->isVertical;
}

void GroupItem::OnDrawEnd() {
  const double s = scale * (selected ? 1.1 : 0.9) + bump;
  if (focused || (selected && IsMobile())) gfx::DrawSpriteExt(kRing, 0, x, y, s, s, 0, gfx::kWhite, 1);
  if (selected || focused) {
    // The triangle sits on the side facing the cells: below the tab in portrait, to its right and
    // turned by 90 degrees in landscape.
    const double tx = isVertical ? x : x + 65 * s, ty = isVertical ? y + 65 * s : y;
    gfx::DrawSpriteExt(kTriangle, 0, tx, ty, 2 * s, 2 * s, isVertical ? 0 : 90, kPointerGreen, 1);
  }
  gfx::DrawSpriteExt(kCellBgs, selected ? kItemBgOwned : kItemBgPlain, x, y, s, s, 0, gfx::kWhite,
                     1);
  if (iconSprite != gfx::kNoSprite) {
    const double f = s * iconScale * iconScaleMod;
    gfx::DrawSpriteExt(iconSprite, iconIndex, x, y, f, f, iconAngle, gfx::kWhite, 1);
  } else {
    DrawCaption(x, y - 10, title, 0.7 * s, 100);
  }
}

namespace {
// Part numbers start at 1 because PressHit returns 0 for a miss.
constexpr int kPressTargetLeft = 1, kPressTargetRight = 2, kPressSheet = 3;
constexpr double kTargetPressReach = 200;
}  // namespace

int WidgetItems::PressHit(const PressPoint& p) const {
  // The area around the target is tested before the sheet and wins over it. With the target at x
  // 400, a press at 350 is the left part and steps back, one at 450 steps forward.
  if (drawOptArrows) {
    if (const Character* c = Target()) {
      if (std::abs(p.worldX - c->x) <= kTargetPressReach &&
          std::abs(p.worldY - c->y) <= kTargetPressReach)
        return p.worldX < c->x ? kPressTargetLeft : kPressTargetRight;
    }
  }
  // An open sheet claims a press anywhere, not just on its panel; Scrolling does its own test of
  // the panel's bounds. While hiding it claims none here.
  return hide ? 0 : kPressSheet;
}

void WidgetItems::PressTake(int part) {
  // A press on the sheet itself needs no action; holding it is what lets Scrolling accept the
  // drag.
  if (part == kPressTargetLeft || part == kPressTargetRight)
    WidgetChangeTarget(*this, part == kPressTargetLeft ? -1 : 1);
}

void GroupItem::DumpFields(Json& out) const {
  Button::DumpFields(out);
  out["value"] = value;
}

// ---------------------------------------------------------------- back button

void OutfitBackButton::OnCreate() {
  depth = -99999;
  sprite = kBack;
}

void OutfitBackButton::OnStep() {
  scale = 0.9;
  scaleBounce = Toward(scaleBounce, 0, 0.02);
  if (!hide) {
    xOff += (100 - xOff) * 0.1;
  } else {
    xOff += (-512 - xOff) * 0.15;
    // Easing only comes close to -512, so rounding makes the end reachable: it is met within half
    // a unit.
    if (std::round(xOff) <= -512) {
      W().Destroy(this);
      return;
    }
  }
  const ViewRect v = CameraView();
  x = v.l + xOff;
  y = v.b - 100;
}

int OutfitBackButton::PressHit(const PressPoint& p) const {
  if (hide) return 0;
  const gfx::SpriteInfo* info = gfx::SpriteGet(kBack);
  // The hit area is a square based on the sprite's width. Without sprite information 128 is
  // assumed, which at scale 0.9 reaches 57.6 to each side.
  const double half = (info ? info->width : 128) * scale / 2;
  return std::abs(p.worldX - x) <= half && std::abs(p.worldY - y) <= half ? 1 : 0;
}

void OutfitBackButton::PressTake(int) {
  scaleBounce = 0.2;
  // The sheet is hidden by the alarm rather than at once, which leaves a few steps for the bounce
  // to be seen.
  alarm[0] = 5;
}

void OutfitBackButton::OnAlarm(int n) {
  if (n != 0) return;
  WidgetHideItems(nullptr);
  hide = true;
  x += 10;
}

void OutfitBackButton::OnDrawEnd() {
  const double s = scale + scaleBounce;
  gfx::DrawSpriteExt(kBack, 0, x, y, s, s, 0, gfx::kWhite, 1);
}

void OutfitBackButton::DumpFields(Json& out) const {
  out["hide"] = hide;
  out["xOff"] = xOff;
}
