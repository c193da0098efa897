// The earlier game's widget grid on the real game: its geometry, one flip and one callback per
// press through the input loop (the label strip counting as the first row), and the slot groups
// of its item sheets with their advert entry, left-out items and affordability by the coins that
// pay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/view.h"
#include "frame/config.h"
#include "frame/stats.h"
#include "legacy/widget_grid.h"
#include "tests/ui/game_ui_fixture.h"
#include "wardrobe/items.h"

namespace fdtest {
namespace {

class WidgetGridTest : public GameUiTest {
 protected:
  // A grid 512 wide with five entries near the view's upper left, grown and counted.
  WidgetGrid& MakeGrid() {
    const engine::gfx::ViewState& v = engine::gfx::View();
    auto* g = W().Create<WidgetGrid>(v.viewX + 100, v.viewY + 120);
    g->width = 512;
    g->label = "Grid";
    g->depth = -1000000;
    for (int i = 0; i < 5; ++i) {
      // Appended, not "e" + to_string: GCC 12 warns falsely of an overlapping copy there.
      std::string id = "e";
      id += std::to_string(i);
      WidgetGridAddItem(*g, id, "entry", "sprite_item_type_icons", i, false);
    }
    g->callback = [this](UiElement&) { ++calls_; };
    Steps(2);  // counted in the first step, visible from the second
    return *g;
  }
  std::vector<bool> Selected(const WidgetGrid& g) {
    std::vector<bool> out;
    for (const GridEntry& e : g.items) out.push_back(e.selected);
    return out;
  }
  int calls_ = 0;
};

TEST_F(WidgetGridTest, CellsAreSquareAndTheHeightFollowsTheRows) {
  WidgetGrid& g = MakeGrid();
  EXPECT_EQ(g.count, 5);
  EXPECT_EQ(g.rows, 2);
  EXPECT_DOUBLE_EQ(g.colWidth, 112);
  EXPECT_DOUBLE_EQ(g.rowHeight, 112);
  EXPECT_DOUBLE_EQ(g.height, 2 * 117 + 64);
  EXPECT_TRUE(g.visible);
  // Entries added after the count are not counted.
  WidgetGridAddItem(g, "late", "late", "sprite_item_type_icons", 0, false);
  Steps(1);
  EXPECT_EQ(g.count, 5);
}

TEST_F(WidgetGridTest, EachPressFlipsAtMostOneEntryAndRunsTheCallbackOnce) {
  WidgetGrid& g = MakeGrid();
  struct Case {
    const char* what;
    double dx, dy;  // from the grid's corner
    int flips;      // the entry that flips, -1 for none
  };
  const double row2 = 48 + 117 + 56;
  const Case cases[] = {
      {"the first cell", 56, 48 + 56, 0},
      {"the label strip over the second column", 112 + 56, 10, 1},
      {"the very corner", 0, 0, 0},
      {"the second row's first cell", 56, row2, 4},
      {"the second row's second cell, past the last entry", 112 + 56, row2, -1},
      {"right of the last column", 4 * 112 + 20, 48 + 56, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<bool> want = Selected(g);
    if (c.flips >= 0) want[static_cast<std::size_t>(c.flips)] = !want[static_cast<std::size_t>(c.flips)];
    const int before = calls_;
    Click(g.x + c.dx, g.y + c.dy);
    EXPECT_EQ(Selected(g), want);
    EXPECT_EQ(calls_ - before, c.flips >= 0 ? 1 : 0);
  }
}

TEST_F(WidgetGridTest, APressPopsTheCellForFiveFrames) {
  WidgetGrid& g = MakeGrid();
  EXPECT_EQ(g.CellAt(g.x + 300, g.y + 60), 2);
  g.PressOwn(g.x + 300, g.y + 60);
  EXPECT_EQ(g.scales[2], 5);
  EXPECT_EQ(g.presses, 1);
  Steps(5);  // one frame of the pop drawn each frame
  EXPECT_EQ(g.scales[2], 0);
}

class ItemGroupTest : public GameUiTest {
 protected:
  std::vector<std::string> Ids(const Json& group) {
    std::vector<std::string> out;
    for (const Json& e : group["items"]) out.push_back(engine::JsonString(e, "itemId"));
    return out;
  }
  const Json* Entry(const Json& group, const std::string& id) {
    for (const Json& e : group["items"])
      if (engine::JsonString(e, "itemId") == id) return &e;
    return nullptr;
  }
  std::vector<Json> groups_;
};

TEST_F(ItemGroupTest, TheEmptyChoiceLeadsAndTheAdvertEntryOnlyForClothesWhileAdvertsRun) {
  C().adsEnabled = true;
  const Json& weapons = WidgetItemGroupCreate(groups_, "weapon1", "");
  ASSERT_FALSE(Ids(weapons).empty());
  EXPECT_EQ(Ids(weapons)[0], "itemNone");
  EXPECT_EQ(Entry(weapons, "btnAdRewardVideo"), nullptr);
  EXPECT_EQ(Entry(WidgetItemGroupCreate(groups_, "nade", ""), "btnAdRewardVideo"), nullptr);
  const Json& hats = WidgetItemGroupCreate(groups_, "head", "");
  ASSERT_GE(Ids(hats).size(), 3u);
  EXPECT_EQ(Ids(hats)[1], "btnAdRewardVideo");
  EXPECT_EQ(engine::JsonString(hats, "slot"), "head");
  C().adsEnabled = false;
  EXPECT_EQ(Entry(WidgetItemGroupCreate(groups_, "head", ""), "btnAdRewardVideo"), nullptr);
  EXPECT_EQ(groups_.size(), 4u) << "every group joins the sheet's list";
}

TEST_F(ItemGroupTest, TheChosenEntryIsTheCurrentItemOrTheEmptyChoice) {
  C().adsEnabled = false;
  const Json& hats = WidgetItemGroupCreate(groups_, "head", "tophat");
  const std::vector<std::string> ids = Ids(hats);
  const int at = hats["keySelected"];
  ASSERT_LT(at, static_cast<int>(ids.size()));
  EXPECT_EQ(ids[static_cast<std::size_t>(at)], "tophat");
  EXPECT_EQ(WidgetItemGroupCreate(groups_, "head", "cookOutfit")["keySelected"], 0)
      << "an outfit is not among the hats";
  EXPECT_EQ(WidgetItemGroupCreate(groups_, "head", "noSuchItem")["keySelected"], 0);
}

TEST_F(ItemGroupTest, AnItemOfNoBiomeIsLeftOut) {
  Json* rec = ItemGetById("tophat");
  ASSERT_NE(rec, nullptr);
  (*rec)["itemBiome"] = "none";
  const Json& hats = WidgetItemGroupCreate(groups_, "head", "");
  EXPECT_EQ(Entry(hats, "tophat"), nullptr);
  EXPECT_NE(Entry(hats, "hardhat"), nullptr);
}

TEST_F(ItemGroupTest, AffordableMeansTheRunsCoinsPayNotTheLifetimeTotal) {
  // tophat costs 50, hardhat 20.
  struct Case {
    double run, lifetime;
    bool tophat, hardhat;
  };
  for (const Case& c : {Case{0, 5000, false, false}, Case{30, 5000, false, true},
                        Case{50, 0, true, true}}) {
    SCOPED_TRACE(testing::Message() << "run " << c.run << ", lifetime " << c.lifetime);
    StatRunSet("coins", c.run);
    StatTotalSet("coins", c.lifetime);
    const Json& hats = WidgetItemGroupCreate(groups_, "head", "");
    ASSERT_NE(Entry(hats, "tophat"), nullptr);
    EXPECT_EQ(engine::JsonBool(*Entry(hats, "tophat"), "itemAffordable"), c.tophat);
    EXPECT_EQ(engine::JsonBool(*Entry(hats, "hardhat"), "itemAffordable"), c.hardhat);
  }
}

}  // namespace
}  // namespace fdtest
