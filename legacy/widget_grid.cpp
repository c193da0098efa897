/*
 * Lays out, draws and handles presses for a grid of item icons, and builds the list of choices for
 * one item slot. Entries are added first; the first step that finds some fixes the row count, cell
 * size and height, and the grid becomes visible on the step after. From then on CellAt turns a
 * press into an index, PressOwn flips that entry and starts its pop, and the draw counts the pop
 * down. The slot group works without the grid: it refreshes item records from the config and
 * copies them into a Json list.
 */
#include "legacy/widget_grid.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_info.h"
#include "frame/config.h"
#include "frame/draw.h"
#include "frame/log.h"
#include "kitchen/coins.h"
#include "legacy/fight_panel.h"
#include "wardrobe/items.h"
#include "wardrobe/unlocks.h"

namespace gfx = engine::gfx;

namespace {

constexpr double kLabelHeight = 48;
constexpr double kLabelScale = 0.7;
constexpr int kPopFrames = 5;
constexpr double kSpareWidth = 64;  // the grid is this much wider than its columns
constexpr double kBottomPad = 16;

std::string Upper(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}

}  // namespace

void WidgetGrid::OnCreate() {
  Widget::OnCreate();
  labelHeight = kLabelHeight;
  // The input loop activates the row for a press; the cell is found in PressOwn. The row's own
  // callback runs there, once, after the entry flipped.
  UiElement::callback = [](UiElement&) {};
}

void WidgetGrid::OnStep() {
  // A count of 0 means "not laid out yet", so an empty grid stays hidden and tries again on each
  // step.
  if (count == 0) {
    count = static_cast<int>(items.size());
    // Rounds up: 6 entries in 4 columns give (6 + 3) / 4 = 2 rows.
    rows = std::max(1, (count + cols - 1) / std::max(1, cols));
    scales.assign(static_cast<std::size_t>(std::max(1, count)), 0);
    colWidth = (width - kSpareWidth) / std::max(1, cols);
    rowHeight = colWidth;
    // The layout step stays hidden, so the first visible frame already has its final cell size and
    // height.
    visible = false;
    height = rows * (rowHeight + vPad) + labelHeight + kBottomPad;
    return;
  }
  visible = true;
}

int WidgetGrid::CellAt(double px, double py) const {
  if (count == 0 || px < x || py < y || colWidth <= 0) return -1;
  // Cut toward zero: a press on the label strip above the cells counts as the first row.
  const int column = static_cast<int>((px - x) / colWidth);
  // The gap under a cell belongs to that cell's row, because the divisor includes vPad.
  const int row = static_cast<int>((py - y - labelHeight) / (rowHeight + vPad));
  const int index = row * cols + column;
  // The spare width right of the last column gives column >= cols, and the empty tail of the last
  // row gives index >= count; both are misses.
  if (column >= cols || row < 0 || row >= rows || index >= count) return -1;
  return index;
}

void WidgetGrid::PressOwn(double px, double py) {
  if (locked || !visible) return;
  const int i = CellAt(px, py);
  if (i < 0) return;
  GridEntry& entry = items[static_cast<std::size_t>(i)];
  // Flip before RunCallback, because a callback such as the demo's recounts the selected flags and
  // has to see the new state.
  entry.selected = !entry.selected;
  scales[static_cast<std::size_t>(i)] = kPopFrames;
  ++presses;
  RunCallback();
}

void WidgetGrid::OnDrawEnd() {
  if (!InDrawPass() || count == 0) return;
  gfx::SetHAlign(gfx::HAlign::Left);
  gfx::SetVAlign(gfx::VAlign::Top);
  gfx::SetColor(kGridLabelColor);
  gfx::DrawTextExt(x, y, label, -1, -1, kLabelScale, kLabelScale);
  gfx::SetColor(gfx::kWhite);
  gfx::SetHAlign(gfx::HAlign::Center);
  gfx::SetVAlign(gfx::VAlign::Middle);
  // Entries added after the layout have no slot in scales, and items may have shrunk since, so the
  // smaller number bounds both lookups.
  const int shown = std::min(count, static_cast<int>(items.size()));
  for (int i = 0; i < shown; ++i) {
    const int column = i % cols, row = i / cols;
    const double left = x + column * colWidth;
    const double top = y + labelHeight + row * (rowHeight + vPad);
    const double cx = left + colWidth / 2, cy = top + rowHeight / 2;
    int& pop = scales[static_cast<std::size_t>(i)];
    // Counted down before use: a press sets 5, so the icon is drawn at scale 1.4, 1.3, 1.2, 1.1
    // and then 1. The pop lasts a number of draws, not steps.
    if (pop > 0) --pop;
    const GridEntry& entry = items[static_cast<std::size_t>(i)];
    const double alpha = entry.selected ? 1 : 0.5;
    const double s = 1 + 0.1 * pop;
    gfx::DrawSpriteExt(entry.icon, entry.frame, cx, cy, s, s, angle, gfx::kWhite, alpha);
    const double ts = 0.6 + 0.1 * pop;
    // The title fades with its icon, so an unchosen entry reads as one.
    gfx::SetAlpha(alpha);
    gfx::DrawTextExt(cx, cy + rowHeight / 2 - 32, entry.title, -1, -1, ts, ts);
    gfx::SetAlpha(1);
    gfx::DrawRect(left, top, left + colWidth, top + rowHeight, true);
  }
}

void WidgetGrid::DumpFields(Json& out) const {
  Widget::DumpFields(out);
  out["cols"] = cols;
  out["rows"] = rows;
  out["count"] = count;
  out["colWidth"] = colWidth;
  out["presses"] = presses;
  Json selected = Json::array();
  for (const GridEntry& e : items)
    if (e.selected) selected.push_back(e.itemId);
  out["selectedIds"] = std::move(selected);
}

void WidgetGridAddItem(WidgetGrid& grid, const std::string& itemId, const std::string& title,
                       const std::string& sprite, int frame, bool selected) {
  grid.items.push_back({itemId, Upper(title), gfx::SpriteHandle::Named(sprite), frame, selected});
}

// The empty choice goes in first, which is why index 0 can serve as the fallback for keySelected.
// The returned reference points into groups, so a later push_back there may invalidate it.
Json& WidgetItemGroupCreate(std::vector<Json>& groups, const std::string& slot,
                            const std::string& currentId) {
  Json group = {{"slot", slot}, {"items", Json::array()}, {"keySelected", 0}};
  Json& list = group["items"];
  list.push_back(ItemCreateEmpty(slot));
  const Config* c = GetConfig();
  const bool weaponry = slot == "weapon1" || slot == "weapon2" || slot == "nade";
  if (!weaponry && c && c->adsEnabled) list.push_back(ItemCreateAd());
  if (c && c->itemIds.is_array()) {
    for (const Json& id : c->itemIds) {
      if (!id.is_string()) continue;
      Json* rec = ItemById(id.get<std::string>());
      if (!rec || engine::JsonString(*rec, "itemSLot") != slot ||
          engine::JsonString(*rec, "itemBiome") == "none")
        continue;
      const Json* p = engine::JsonFind(*rec, "itemPrice");
      // A missing or non-numeric price counts as 0, and a price of 0 makes the item owned.
      const double price = p && p->is_number() ? p->get<double>() : 0;
      if (GlobalShopItemInStash(*rec) || price == 0 || c->unlockAll) (*rec)["itemOwned"] = true;
      if (c->unlockAll) (*rec)["itemLocked"] = false;
      // The coins that pay for it, not the lifetime total: affordable means it can be bought.
      (*rec)["itemAffordable"] = CoinsAvailable(price);
      // The list gets a copy, so the flags have to be written to the record before this line.
      list.push_back(*rec);
    }
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (engine::JsonString(list[i], "itemId") == currentId) {
      group["keySelected"] = static_cast<int>(i);
      // The first match wins; without one, keySelected keeps its initial 0.
      break;
    }
  }
  // The list reference points into group and must not be used after this move.
  groups.push_back(std::move(group));
  return groups.back();
}

// ---------------------------------------------------------------- the fight room's grid

namespace {
constexpr double kDemoWidth = 704;  // four 160-px cells
constexpr double kDemoX = 288, kDemoY = 150;
constexpr double kDemoPad = 24;
}  // namespace

void WidgetGridHide() {
  engine::World& w = engine::GetWorld();
  // Collected first and destroyed afterwards, so the world is not changed while Each walks it.
  std::vector<WidgetGrid*> old;
  w.Each<WidgetGrid>([&](WidgetGrid& g) { old.push_back(&g); });
  for (WidgetGrid* g : old) w.Destroy(g);
  FightPanelsClear();
}

WidgetGrid* WidgetGridShowDemo() {
  engine::World& w = engine::GetWorld();
  WidgetGridHide();
  auto* grid = w.Create<WidgetGrid>(kDemoX, kDemoY);
  grid->ID = "gridSlots";
  grid->label = "Slots the fighter shows";
  // Set before the first step, which derives the cells from it: (704 - 64) / 4 = 160.
  grid->width = kDemoWidth;
  grid->depth = -1000;
  grid->scale = 1;
  struct Entry {
    const char* id;
    const char* title;
    int frame;
  };
  constexpr Entry kEntries[] = {{"pants", "Outfit", 0}, {"head", "Hat", 1},
                                {"neck", "Neck", 2},    {"glasses", "Eyes", 3},
                                {"weapon1", "Weapon", 4}, {"nade", "Grenade", 5}};
  for (const Entry& e : kEntries)
    WidgetGridAddItem(*grid, e.id, e.title, "sprite_item_type_icons", e.frame, true);
  // The row's value: how many slots are chosen.
  grid->callback = [](UiElement& e) {
    // The cast holds because this callback is attached to a WidgetGrid only.
    auto& g = static_cast<WidgetGrid&>(e);
    g.value = 0;
    for (const GridEntry& entry : g.items) g.value += entry.selected ? 1 : 0;
  };
  grid->value = static_cast<int>(std::size(kEntries));
  // Four columns of 160 and two rows of 165 under the label.
  const double cellsWidth = kDemoWidth - kSpareWidth;
  // 48 + 2 * (160 + 5) = 378, so with the 24 px pad the panel spans 264 to 952 across and 126 to
  // 552 down.
  const double cellsHeight = kLabelHeight + 2 * (cellsWidth / 4 + 5);
  FightPanelShow(kDemoX - kDemoPad, kDemoY - kDemoPad, kDemoX + cellsWidth + kDemoPad,
                 kDemoY + cellsHeight + kDemoPad);
  return grid;
}
