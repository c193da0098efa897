// The bag: room and the MAX tag, tools, timed goods, the soft lock, marks and bubbles.
#include "kitchen/bag.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/chef.h"
#include "customers/guest.h"
#include "customers/orders.h"
#include "engine/engine.h"
#include "engine/gfx/sprite_info.h"
#include "frame/config.h"
#include "frame/pool.h"
#include "frame/stats.h"
#include "kitchen/catalogue.h"
#include "kitchen/item.h"
#include "kitchen/station.h"
#include "tests/kitchen/kitchen_fixture.h"

namespace {

using engine::gfx::SpriteFind;

// Tests the bag by calling its functions directly on chefs, plain characters and guests placed in
// the world. Time passes through Frames, which runs only BagUpdate on one character, so tools,
// timed goods, the MAX tag and bubbles count down without the rest of the world moving. Stations
// and guests are made with just the inputs and orders that the bag looks at, and the run
// statistics supply the completed orders that the lock depends on.
class BagTest : public fdtest::KitchenTest {
 protected:
  // Not playing, so its own end step picks nothing up: the tests drive the bag.
  PlayerFighter& Chef() { return *engine::GetWorld().Create<PlayerFighter>(1000, 1000); }
  Character& Walker() { return *engine::GetWorld().Create<Character>(1000, 1000); }
  Item& Good(const std::string& id) { return *SpawnItemAtPosition(1000, 1000, id); }
  static void Frames(Character& c, int n) {
    for (int i = 0; i < n; ++i) BagUpdate(c);
  }
  Station& StationTaking(const std::string& id) {
    Station* s = InstanceCreate<Station>(2000, 2000);
    s->inputs.emplace_back(id);
    return *s;
  }
  // Fills in both places where a guest's wish is kept: the order, whose states decide whether the
  // dish still counts as wanted, and the inputs, which carry the mark for a dish in the chef's
  // bag.
  Guest& GuestWaitingFor(const std::string& dish) {
    Guest* g = engine::GetWorld().Create<Guest>(1500, 1500);
    OrderAddItem(g->order, dish, 1);
    g->hasOrder = true;
    g->inputs.emplace_back(dish, 0, 1);
    return *g;
  }
};

TEST_F(BagTest, AFullBagRefusesGoodsButNotCoinsAndShowsMaxForItsTime) {
  PlayerFighter& chef = Chef();
  ASSERT_EQ(chef.bag.capacity, 2);
  ASSERT_TRUE(chef.bag.shouldDrawMax);
  Item& apple = Good("apple");
  Item& coin = Good("coin");
  ASSERT_FALSE(coin.isBaggable);

  CharAddItemToBag(chef, "apple");
  EXPECT_TRUE(PlayerCanPickItem(chef, &apple));
  CharAddItemToBag(chef, "apple");
  EXPECT_TRUE(chef.bag.isFull);
  EXPECT_EQ(chef.bag.count, 2);

  // This question has a side effect: refusing the apple for lack of room turns the MAX tag on and
  // sets its time to 120 frames.
  EXPECT_FALSE(PlayerCanPickItem(chef, &apple));
  EXPECT_TRUE(PlayerCanPickItem(chef, &coin));
  EXPECT_TRUE(chef.bag.drawMax);
  EXPECT_EQ(chef.bag.drawMaxTime, 120);

  Frames(chef, 100);
  EXPECT_TRUE(chef.bag.drawMax);
  EXPECT_FALSE(PlayerCanPickItem(chef, &apple));  // renews the tag
  // After 100 frames 20 were left, and the second refusal set the time back to 120. So 119 more
  // frames leave 1 and the tag is still up; without the renewal it would have gone long before.
  Frames(chef, 119);
  EXPECT_TRUE(chef.bag.drawMax);
  Frames(chef, 1);
  EXPECT_FALSE(chef.bag.drawMax);
  EXPECT_DOUBLE_EQ(chef.bag.maxLabelScale, 0.1);
}

TEST_F(BagTest, ToolsSitAtTheBottomBlockByKindAndExpire) {
  struct Case {
    const char* tool;
    int expire;
    bool blocks;
  };
  // The last column tells whether holding the tool stops every pick-up. A wrench or a clock
  // refuses even a coin, which needs no room, while a knife lets it through.
  const std::vector<Case> cases = {{"wrench", 62, true}, {"clock", 90, true}, {"knife", 30, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.tool);
    PlayerFighter& chef = Chef();
    CharAddItemToBag(chef, "apple");
    const int changes = chef.bag.changes;
    Item& coin = Good("coin");

    BagItem* tool = CharTakeSpecialItem(chef, k.tool, k.expire);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(chef.bag.items.front().ID, k.tool);
    EXPECT_EQ(chef.bag.count, 2);
    EXPECT_EQ(chef.bag.changes, changes);  // no refresh for tools
    EXPECT_EQ(BagHasBlockingItem(chef), k.blocks);
    EXPECT_EQ(PlayerCanPickItem(chef, &coin), !k.blocks);

    // Renewing keeps one tool and restarts its time.
    Frames(chef, k.expire - 5);
    CharTakeSpecialItem(chef, k.tool, k.expire);
    EXPECT_EQ(PlayerCountBagItems(chef, k.tool), 1);
    // For the wrench, 57 of 62 frames had passed at the renewal. It then lasts 61 frames more and
    // goes on the 62nd, where the old time would have ended after 5.
    Frames(chef, k.expire - 1);
    EXPECT_TRUE(BagHasSpecialItem(chef));
    Frames(chef, 1);
    EXPECT_FALSE(BagHasSpecialItem(chef));
    EXPECT_EQ(chef.bag.count, 1);
    EXPECT_TRUE(PlayerCanPickItem(chef, &coin));
    engine::GetWorld().Destroy(&chef);
  }
}

TEST_F(BagTest, AKnifeTakesARoomUntilItExpiresAndABagPickUpDropsIt) {
  PlayerFighter& chef = Chef();
  CharAddItemToBag(chef, "apple");
  CharTakeSpecialItem(chef, "knife", 30);
  Item& apple = Good("apple");
  // The bag holds two, and the apple and the knife fill it. The knife uses room like a good, so
  // its expiry alone makes space for the next apple.
  EXPECT_FALSE(PlayerCanPickItem(chef, &apple));
  Frames(chef, 30);
  EXPECT_TRUE(PlayerCanPickItem(chef, &apple));

  // With room, bagging a good throws the knife away and counts the pick.
  BagUpdateSize(chef, 3);
  CharTakeSpecialItem(chef, "knife", 30);
  CharTakeSpecialItem(chef, "wrench", 62);
  // Bagged directly, because PlayerCanPickItem would refuse while the wrench is held. The three
  // places are taken by apple, knife and wrench; the knife goes, the second apple comes in and the
  // wrench stays.
  PlayerAddItemToBag(chef, apple);
  EXPECT_EQ(PlayerCountBagItems(chef, "knife"), 0);
  EXPECT_EQ(PlayerCountBagItems(chef, "wrench"), 1);
  EXPECT_EQ(PlayerCountBagItems(chef, "apple"), 2);
  EXPECT_EQ(chef.bag.cooldown, 25);
  // Only the apple bagged by PlayerAddItemToBag counts as picked; the one put in by
  // CharAddItemToBag does not.
  EXPECT_EQ(StatRun("itemsPicked"), 1);
}

TEST_F(BagTest, TimedGoodsRunOutOneAfterAnother) {
  Character& guest = Walker();
  BagUpdateSize(guest, 2);
  CharAddItemToBag(guest, "applePie", 180);
  CharAddItemToBag(guest, "applePie", 180);
  // Only one pie's time runs at once. The first goes at frame 180, and the second starts its own
  // 180 then and goes at frame 360.
  Frames(guest, 179);
  EXPECT_EQ(guest.bag.count, 2);
  Frames(guest, 1);
  EXPECT_EQ(guest.bag.count, 1);
  Frames(guest, 179);
  EXPECT_EQ(guest.bag.count, 1);
  Frames(guest, 1);
  EXPECT_TRUE(guest.bag.isEmpty);
}

TEST_F(BagTest, AFullBagNobodyWantsLocksAndSuggestsTheBin) {
  struct Case {
    const char* name;
    double ordersCompleted;
    bool guestWaits;
    const char* stationTakes;  // "" for none
    const char* guestWants;
    bool locked;
  };
  // The first row locks, and each later row changes one thing in it. A station taking "any" does
  // not prevent the lock, but one that takes carrots does.
  const std::vector<Case> cases = {
      {"nobody wants carrots", 1, true, "", "applePie", true},
      {"the trash can does not count", 1, true, "any", "applePie", true},
      {"no order done yet", 0, true, "", "applePie", false},
      {"nobody waits for food", 1, false, "", "applePie", false},
      {"a station takes carrots", 1, true, "carrot", "applePie", false},
      {"a customer wants carrots", 1, true, "", "carrot", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Each row needs an empty world, cache and run statistics, or a station, guest or order count
    // from the row before could decide the lock.
    engine::ResetWorld();
    CacheClear();
    engine::GetWorld().Create<Config>(0, 0);
    RunStats() = Json::object();
    StatRunSet("ordersCompleted", k.ordersCompleted);
    if (k.guestWaits) GuestWaitingFor(k.guestWants);
    if (*k.stationTakes) StationTaking(k.stationTakes);
    PlayerFighter& chef = Chef();
    CharAddItemToBag(chef, "carrot");
    // One carrot in a bag for two leaves room, so the lock has to wait for the second.
    EXPECT_FALSE(chef.bag.isLocked);
    CharAddItemToBag(chef, "carrot");
    EXPECT_EQ(chef.bag.isLocked, k.locked);
    EXPECT_EQ(BagCheckSoftlock(chef), k.locked);
  }
}

TEST_F(BagTest, TheBinBubbleComesEveryFiveSecondsAndBinningEndsTheLock) {
  StatRunSet("ordersCompleted", 1);
  GuestWaitingFor("applePie");
  PlayerFighter& chef = Chef();
  CharAddItemToBag(chef, "carrot");
  CharAddItemToBag(chef, "carrot");
  ASSERT_TRUE(chef.bag.isLocked);
  const auto bin = SpriteFind("sprite_icon_trashcan");

  // The bubble appears on locked frame 300, is gone by frame 500 and is back by frame 600.
  Frames(chef, 299);
  EXPECT_FALSE(chef.hasBubble);
  Frames(chef, 1);
  ASSERT_TRUE(chef.hasBubble);
  EXPECT_EQ(chef.bubble->icon, bin);
  Frames(chef, 200);
  EXPECT_FALSE(chef.hasBubble);  // 120 frames, then it shrinks away
  Frames(chef, 100);
  EXPECT_TRUE(chef.hasBubble);

  CharBagRemoveItemByIndex(chef, 1);
  EXPECT_FALSE(chef.bag.isLocked);
  // Removing the carrot lifts the lock at once, but the time spent locked returns to 0 only in the
  // next update.
  Frames(chef, 1);
  EXPECT_EQ(chef.bag.lockedTime, 0);
}

TEST_F(BagTest, OnlyTheChefsBagMarksStationsAndOrders) {
  Station& oven = StationTaking("apple");
  Guest& guest = GuestWaitingFor("apple");
  Character& walker = Walker();
  CharAddItemToBag(walker, "apple");
  EXPECT_EQ(oven.inputs[0].playerHas, 0);
  EXPECT_FALSE(guest.inputs[0].isInPlayerBag);

  PlayerFighter& chef = Chef();
  CharAddItemToBag(chef, "apple");
  CharAddItemToBag(chef, "apple");
  // playerHas is a number and counts both apples, while isInPlayerBag only says whether there is
  // at least one.
  EXPECT_EQ(oven.inputs[0].playerHas, 2);
  EXPECT_TRUE(oven.inputs[0].isInPlayerBag);
  EXPECT_TRUE(guest.inputs[0].isInPlayerBag);

  CharClearBag(chef);
  EXPECT_EQ(oven.inputs[0].playerHas, 0);
  EXPECT_FALSE(oven.inputs[0].isInPlayerBag);
  EXPECT_FALSE(guest.inputs[0].isInPlayerBag);
  EXPECT_TRUE(chef.bag.isEmpty);
}

TEST_F(BagTest, CarriedGoodsAreCountedAndMatchedAgainstStations) {
  PlayerFighter& a = Chef();
  PlayerFighter& b = Chef();
  BagUpdateSize(a, 3);
  CharAddItemToBag(a, "apple");
  CharAddItemToBag(a, "carrot");
  CharAddItemToBag(b, "apple");
  // Given a kind, the count runs over the bags of all chefs, one apple from each here; given a
  // chef, it covers that bag alone.
  EXPECT_EQ(PlayerCountBagItems(Player::StaticKind(), "apple"), 2);
  EXPECT_EQ(PlayerCountBagItems(a, "carrot"), 1);
  EXPECT_EQ(BagItemById(a, "carrot"), &a.bag.items[1]);
  EXPECT_EQ(BagItemById(a, "cake"), nullptr);

  Station& bin = StationTaking("any");
  Station& oven = StationTaking("carrot");
  Station& press = StationTaking("orange");
  EXPECT_TRUE(PlayerHasItemForStation(a, bin));
  EXPECT_TRUE(PlayerHasItemForStation(a, oven));
  EXPECT_FALSE(PlayerHasItemForStation(b, oven));
  EXPECT_FALSE(PlayerHasItemForStation(a, press));

  // A held tool is nothing a station takes.
  Character& w = Walker();
  CharTakeSpecialItem(w, "knife", 30);
  EXPECT_FALSE(PlayerHasItemForStation(w, bin));

  // Bad indices change nothing.
  CharBagRemoveItemByIndex(a, -1);
  CharBagRemoveItemByIndex(a, 7);
  EXPECT_EQ(a.bag.count, 2);
}

TEST_F(BagTest, TheSameBubbleIconOnlyRenewsItsTime) {
  Character& c = Walker();
  const auto table = SpriteFind("sprite_icon_table");
  const auto coin = SpriteFind("sprite_item_coin");
  CharShowBubble(c, table, 60);
  Frames(c, 20);
  const double grown = c.bubble->scale;
  EXPECT_GT(grown, 0.1);
  CharShowBubble(c, table, 60);
  EXPECT_EQ(c.bubble->time, 60);
  // Keeping the scale stops a repeated bubble from growing in again. A different icon, as below,
  // starts over at 0.1.
  EXPECT_DOUBLE_EQ(c.bubble->scale, grown);

  CharShowBubble(c, coin, 30);
  EXPECT_EQ(c.bubble->icon, coin);
  EXPECT_DOUBLE_EQ(c.bubble->scale, 0.1);
  CharShowBubble(c, std::nullopt);
  EXPECT_FALSE(c.hasBubble);
  EXPECT_FALSE(c.bubble.has_value());
}

TEST_F(BagTest, OnlyOrdersStillWaitingCountForTheLock) {
  Guest& g = GuestWaitingFor("juice");
  EXPECT_EQ(GuestsCountWaitingForFood(), 1);
  EXPECT_TRUE(GuestHaveOrderedThisItem("juice"));
  EXPECT_FALSE(GuestHaveOrderedThisItem("applePie"));
  g.order.items.front().state = 1;  // served in full
  // Two states are checked separately: a served item no longer counts as ordered, but the guest
  // counts as waiting until the order's own state changes.
  EXPECT_FALSE(GuestHaveOrderedThisItem("juice"));
  g.order.state = 1;  // eating
  EXPECT_EQ(GuestsCountWaitingForFood(), 0);
}

}  // namespace
