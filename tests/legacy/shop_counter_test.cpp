// The earlier game's shop counters on the real game: the pool draw per slot, a press the counter
// refuses while the coins fall short, and a purchase that pays once, counts once, dresses the
// chef, records the item owned and closes the shop.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "characters/chef.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/view.h"
#include "frame/config.h"
#include "frame/stats.h"
#include "legacy/shop_counter.h"
#include "tests/ui/game_ui_fixture.h"
#include "wardrobe/global_shop.h"
#include "wardrobe/inventory.h"
#include "wardrobe/items.h"
#include "wardrobe/unlocks.h"

namespace fdtest {
namespace {

Json Rec(const std::string& id, const std::string& slot) {
  return {{"itemId", id}, {"itemSLot", slot}};
}

TEST(ShopPool, DrawsOnlyFromTheSlotAndGivesNoneWhenItHasNothing) {
  EXPECT_EQ(ShopPoolForSlot({}, "head"), "itemNone");
  EXPECT_EQ(ShopPoolForSlot({Rec("a", "pants"), Rec("b", "neck")}, "head"), "itemNone");
  const std::vector<Json> one = {Rec("a", "pants"), Rec("hat", "head"), Rec("b", "neck")};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(ShopPoolForSlot(one, "head"), "hat");
  const std::vector<Json> two = {Rec("hat1", "head"), Rec("a", "pants"), Rec("hat2", "head")};
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) seen.insert(ShopPoolForSlot(two, "head"));
  EXPECT_EQ(seen, (std::set<std::string>{"hat1", "hat2"}));
}

class ShopCounterTest : public GameUiTest {
 protected:
  // A stand with two counters in the middle of the view: the top hat (50) and a hard hat.
  void Open() {
    const engine::gfx::ViewState& v = engine::gfx::View();
    stand_ = W().Create<ShopStand>(v.viewX + v.viewW / 2, v.viewY + v.viewH / 2);
    for (const char* id : {"tophat", "hardhat"}) {
      auto* c = W().Create<ShopItem>(stand_->x + (counters_.empty() ? -100 : 100), stand_->y);
      c->owner = stand_;
      ShopItemSet(*c, *ItemGetById(id));
      c->price = static_cast<int>(engine::JsonNumber(c->item, "itemPrice", 0));
      c->depth = -1000000;
      counters_.push_back(c);
    }
    Steps(12);  // grown, and past a button's first deaf frames
  }
  ShopItem& Hat() { return *counters_[0]; }
  double Coins() { return StatRun("coins"); }

  ShopStand* stand_ = nullptr;
  std::vector<ShopItem*> counters_;
};

TEST_F(ShopCounterTest, ACounterRefusesWhileTheCoinsFallShortOfThePrice) {
  Open();
  ASSERT_EQ(Hat().price, 50);
  StatRunSet("coins", 49);
  const double bought = StatTotal("itemsBought").value_or(0);
  ClickAt(Hat());
  EXPECT_EQ(Hat().refused, 1);
  EXPECT_DOUBLE_EQ(Coins(), 49);
  EXPECT_DOUBLE_EQ(StatTotal("itemsBought").value_or(0), bought);
  EXPECT_FALSE(GlobalShopItemInStash(*ItemGetById("tophat")));
  EXPECT_TRUE(stand_->active) << "a refused press leaves the shop open";
  EXPECT_TRUE(Hat().active);
}

TEST_F(ShopCounterTest, ABuyPaysOnceCountsOnceDressesTheChefRecordsItOwnedAndCloses) {
  Open();
  StatRunSet("coins", 70);
  const double bought = StatTotal("itemsBought").value_or(0);
  const double spent = StatTotal("coinsSpent").value_or(0);
  ClickAt(Hat());
  EXPECT_DOUBLE_EQ(Coins(), 20);
  EXPECT_DOUBLE_EQ(StatTotal("itemsBought").value_or(0), bought + 1);
  EXPECT_DOUBLE_EQ(StatTotal("coinsSpent").value_or(0), spent + 50);
  EXPECT_EQ(C().unlocks.value("tophat", 0), 3) << "kept as bought in the data file";
  EXPECT_TRUE(GlobalShopItemInStash(*ItemGetById("tophat")));
  EXPECT_EQ(InvItemId(0, "head"), "tophat") << "the chef wears it";
  EXPECT_FALSE(stand_->active);
  EXPECT_FALSE(stand_->itemsDisplayed);
  for (ShopItem* c : counters_) EXPECT_FALSE(c->active);
  // The closed shop sells nothing more.
  ShopItem& other = *counters_[1];
  ClickAt(other);
  EXPECT_DOUBLE_EQ(Coins(), 20);
  EXPECT_FALSE(GlobalShopItemInStash(*ItemGetById("hardhat")));
}

// The draw keeps typed copies of the record and the price text; each must follow a change made
// while the counter lives from the very next frame, not show the old value.
TEST_F(ShopCounterTest, TheDrawnPriceAndArtFollowAChangeFromTheNextFrame) {
  namespace gfx = engine::gfx;
  Open();
  ShopItem& hat = Hat();
  auto drawnText = [](const std::string& text) {
    for (const gfx::TraceEntry& e : gfx::Trace())
      if (e.kind == "text" && e.text == text) return true;
    return false;
  };
  // Art drawn on the hat's counter (the other counter stands 200 away).
  auto drawnArt = [&](const std::string& sprite, int frame) {
    for (const gfx::TraceEntry& e : gfx::Trace())
      if (e.kind == "sprite" && e.sprite == sprite && e.frame == frame &&
          std::abs(e.x - hat.x) < 64)
        return true;
    return false;
  };
  const std::string art = hat.icon.Name();
  gfx::TraceEnable(true);
  gfx::TraceClear();
  Steps(1);
  EXPECT_TRUE(drawnText("50"));
  const int frame = hat.iconFrame;
  EXPECT_TRUE(drawnArt(art, frame));

  hat.price = 120;
  gfx::TraceClear();
  Steps(1);
  EXPECT_TRUE(drawnText("120"));
  EXPECT_FALSE(drawnText("50"));

  Json changed = *ItemGetById("tophat");
  changed["itemIconSet"] = "sprite_item_type_icons";
  changed["itemIcon"] = 2;
  ShopItemSet(hat, changed);
  gfx::TraceClear();
  Steps(1);
  EXPECT_TRUE(drawnArt("sprite_item_type_icons", 2));
  EXPECT_FALSE(drawnArt(art, frame));
  gfx::TraceEnable(false);
}

}  // namespace
}  // namespace fdtest
