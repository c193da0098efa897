// Orders: the dish pool over placed stations and kinds, units, price and patience, serving through
// the customer's and the table's triggers, completion and the table's level-ups, waiting time.
#include "customers/orders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/gfx/draw.h"
#include "frame/config.h"
#include "customers/order_callbacks.h"
#include "tests/customers/customers_fixture.h"

namespace {

using Dishes = std::vector<std::string>;

// Seats customers with orders written by hand, so that a test knows the exact dish and units;
// random orders appear only where GuestOrderGenerate is called.
class OrdersTest : public fdtest::CustomersTest {
 protected:
  // A customer of the kind seated at the table with an order of `units` of one dish.
  Guest& Ordering(Station& table, const std::string& dish, int units,
                  const std::string& kind = "bunny") {
    Guest& g = Spawn(table.x, table.y);
    g.charId = kind;
    Seat(g, table);
    Order order;
    OrderAddItem(order, dish, units);
    g.order = order;
    g.hasOrder = true;
    // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void and
    // this one hands back the customer. A refused order therefore fails the test but does not stop
    // it.
    EXPECT_TRUE(GuestPlaceOrder(g));
    return g;
  }
  // Looks through the sounds waiting in the config, whoever asked for them, so a test that expects
  // silence must empty that list first.
  bool Queued(const std::string& sound) {
    const auto& q = GetConfig()->sounds;
    return std::any_of(q.begin(), q.end(), [&](const Sfx& s) { return s.sound == sound; });
  }
  Trigger trigger_;
};

TEST_F(OrdersTest, TheDishPoolFollowsThePlacedStationsAndTheKind) {
  struct Case {
    std::vector<const char*> stations;
    Dishes bunny, bear;
  };
  // Dishes that need two stations show up only with both: breadOven alone offers nothing, with
  // wheatField it offers bread. Kinds filter the result, as carrotField serves the bunny and hive
  // the bear, and firePan adds shrooms for the bear only beside shroomField.
  const Case cases[] = {
      {{}, {}, {}},
      {{"appleTree"}, {"apple"}, {"apple"}},
      {{"pieOven", "juicer"}, {"applePie", "juice"}, {"applePie", "juice"}},
      {{"breadOven"}, {}, {}},
      {{"breadOven", "wheatField"}, {"bread"}, {"bread"}},
      {{"carrotField"}, {"carrot"}, {}},
      {{"hive"}, {}, {"honey"}},
      {{"shroomField"}, {"shroom"}, {"shroom"}},
      {{"shroomField", "firePan"}, {"shroom"}, {"shroom", "shrooms"}},
      {{"firePan"}, {}, {}},
  };
  for (const Case& c : cases) {
    // Each row counts on an empty map: were carrotField still standing when the hive row runs, the
    // bunny would be offered carrot instead of nothing.
    SetUp();
    double col = -20;
    for (const char* id : c.stations) Place(id, col += 4, -8);
    Guest& g = Spawn();
    g.charId = "bunny";
    EXPECT_EQ(GuestOrderDishPool(g), c.bunny) << (c.stations.empty() ? "" : c.stations[0]);
    g.charId = "bear";
    EXPECT_EQ(GuestOrderDishPool(g), c.bear) << (c.stations.empty() ? "" : c.stations[0]);
    // The customer is still a bear at this point, hence c.bear: an empty pool must give no order
    // at all.
    EXPECT_EQ(GuestOrderGenerate(g).has_value(), !c.bear.empty());
  }
}

TEST_F(OrdersTest, UnitsPriceAndPatienceFollowTheRunAndTheVip) {
  Place("juicer", -6, -8);
  Place("appleTree", -2, -8);
  struct Case {
    double ordersCompleted;
    bool vip;
    int minUnits, maxUnits;
  };
  // Four completed orders are the first row to allow a second unit, and a VIP adds one to both
  // ends: 1 to 2 becomes 2 to 3. Three completed still means exactly one.
  for (const Case& c : {Case{0, false, 1, 1}, Case{3, false, 1, 1}, Case{0, true, 2, 2},
                        Case{4, false, 1, 2}, Case{4, true, 2, 3}}) {
    StatRunSet("ordersCompleted", c.ordersCompleted);
    Guest& g = Spawn();
    g.isVip = c.vip;
    std::set<int> units, dishes;
    // Generation is random, so many draws are collected and the sets compared; both ends of the
    // range have to turn up among the 200 for the checks below to pass.
    for (int i = 0; i < 200; ++i) {
      const Order o = *GuestOrderGenerate(g);
      dishes.insert(static_cast<int>(o.items.size()));
      int all = 0;
      double price = 0;
      for (const OrderItem& it : o.items) {
        units.insert(it.count);
        all += it.count;
        price += DishById(it.ID)->price * it.count;
        EXPECT_EQ(it.remaining, it.count);
      }
      if (o.items.size() == 2) {
        EXPECT_NE(o.items[0].ID, o.items[1].ID);
      }
      EXPECT_EQ(o.price, price);
      // Patience grows with the units of all dishes together: two dishes of three units each give
      // 10 + 2 * 6 = 22.
      EXPECT_EQ(o.patience, 10 + 2 * all);
      EXPECT_EQ(o.state, 0);
      EXPECT_EQ(o.activeCount, static_cast<int>(o.items.size()));
    }
    EXPECT_EQ(*units.begin(), c.minUnits) << c.ordersCompleted << c.vip;
    EXPECT_EQ(*units.rbegin(), c.maxUnits) << c.ordersCompleted << c.vip;
    EXPECT_EQ(dishes, (std::set<int>{1, 2}));
  }
  // One dish on offer: one-dish orders only.
  SetUp();
  Place("juicer", -6, -8);
  Guest& g = Spawn();
  for (int i = 0; i < 50; ++i) EXPECT_EQ(GuestOrderGenerate(g)->items.size(), 1u);
}

TEST_F(OrdersTest, ACustomerTakesExactlyTheUnitsItOrdered) {
  Station& table = Place("guestTable", 0, 0);
  Guest& g = Ordering(table, "juice", 3);
  ASSERT_EQ(g.inputs.size(), 1u);
  EXPECT_EQ(g.inputs[0].uses, 3);
  EXPECT_EQ(g.inputs[0].owner.Get(), &g);
  PlayerFighter& chef = Chef(g.x, g.y + 100, {"juice", "juice", "juice", "juice", "apple"});
  // Each activation hands over one unit, so three of the five take juice. The input disappears
  // with the third, which leaves the fourth juice and the apple in the bag.
  for (int i = 0; i < 5; ++i) GuestTriggerActivated(g, chef, trigger_);
  EXPECT_EQ(PlayerCountBagItems(chef, "juice"), 1);
  EXPECT_EQ(PlayerCountBagItems(chef, "apple"), 1);
  EXPECT_EQ(g.order.items[0].received, 3);
  EXPECT_EQ(g.order.items[0].state, 1);
  EXPECT_EQ(g.order.state, 1);
  EXPECT_EQ(g.order.activeCount, 0);
  EXPECT_TRUE(g.inputs.empty());
  EXPECT_EQ(g.bag.count, 3);  // eating, one after another
  EXPECT_EQ(StatRun("dishesServed"), 3);
  EXPECT_EQ(StatRun("ordersCompleted"), 1);
  EXPECT_EQ(table.stats.value("special", 0.0), 1);
}

TEST_F(OrdersTest, NothingToHandOverServesNothingAndMakesNoSound) {
  Station& table = Place("guestTable", 0, 0);
  Guest& g = Ordering(table, "juice", 2);
  PlayerFighter& chef = Chef(g.x, g.y + 100, {"apple"});
  GetConfig()->sounds.clear();
  EXPECT_FALSE(PlayerDeliverItemToGuest(chef, g));
  TableTriggerActivated(table, chef, trigger_);
  EXPECT_FALSE(Queued("snd_bite"));
  EXPECT_FALSE(Queued("snd_click_pop"));
  EXPECT_EQ(StatRun("dishesServed"), 0);
  EXPECT_EQ(g.order.items[0].received, 0);
  EXPECT_EQ(PlayerCountBagItems(chef, "apple"), 1);

  CharAddItemToBag(chef, "juice");
  EXPECT_TRUE(PlayerDeliverItemToGuest(chef, g));
  EXPECT_TRUE(Queued("snd_bite"));
  EXPECT_TRUE(Queued("snd_click_pop"));
  EXPECT_EQ(StatRun("dishesServed"), 1);
  // One of two units is still owed; the text counts what remains, and a single remaining unit is
  // not drawn as a number.
  EXPECT_EQ(g.order.items[0].countStrFull, "x1");
  EXPECT_FALSE(g.order.items[0].drawCount);
  // A dish that is not on the order cannot be served even when asked directly.
  EXPECT_FALSE(GuestTakeOrderedItem(g, "apple"));
}

TEST_F(OrdersTest, TheTableTriggerServesTheNearestCustomerWhoWantsWhatTheChefCarries) {
  Station& table = Place("guestTable", 0, 0, 3);
  Guest& far = Ordering(table, "juice", 1);
  Guest& nearButApple = Ordering(table, "apple", 1);
  Guest& near = Ordering(table, "juice", 1);
  // Horizontal gaps to the chef at +20 are 320, 10 and 100. The closest wants apple, so the juice
  // goes to the one at 100, though the far customer was seated first.
  far.basex = table.x - 300;
  nearButApple.basex = table.x + 10;
  near.basex = table.x + 120;
  PlayerFighter& chef = Chef(table.x + 20, table.y, {"juice"});
  TableTriggerActivated(table, chef, trigger_);
  EXPECT_EQ(near.order.state, 1);
  EXPECT_EQ(far.order.state, 0);
  EXPECT_EQ(nearButApple.order.state, 0);
  EXPECT_TRUE(chef.bag.items.empty());
}

TEST_F(OrdersTest, TwoCustomersAsNearAsEachOtherGoFirstPlaceFirst) {
  Station& table = Place("guestTable", 0, 0, 2);
  Guest& first = Ordering(table, "juice", 1);
  Guest& second = Ordering(table, "juice", 1);
  first.basex = table.x - 100;
  second.basex = table.x + 100;
  first.basey = second.basey = table.y;
  PlayerFighter& chef = Chef(table.x, table.y, {"juice"});
  chef.basex = table.x;
  chef.basey = table.y + 50;
  // Both are about 111.8 px away, and the tie goes to the earlier place. One pixel nearer the
  // table's middle, at about 110.9, the second wins, so place order decides only ties.
  EXPECT_EQ(GuestStackFindClosestForDelivery(chef, *StationGetInputStack(table, 2)), &first);
  second.basex = table.x + 99;
  EXPECT_EQ(GuestStackFindClosestForDelivery(chef, *StationGetInputStack(table, 2)), &second);
}

TEST_F(OrdersTest, TablesLevelUpAfterTheirFifthAndTwentyFifthOrders) {
  struct Case {
    int level;
    double special;  // orders completed at the table before this one
    int after;
  };
  // The count has to hit 5 or 25 exactly: 4 before this order gives level 2, 5 before gives
  // nothing. The twenty-fifth lifts a level 1 table straight to 3, and a table already at the
  // level stays there.
  const Case cases[] = {
      {1, 3, 1}, {1, 4, 2}, {2, 4, 2}, {1, 5, 1}, {1, 19, 1}, {2, 23, 2}, {1, 24, 3}, {2, 24, 3},
      {3, 24, 3}, {2, 25, 2},
  };
  for (const Case& c : cases) {
    SetUp();
    Station& table = Place("guestTable", 0, 0, c.level);
    table.stats["special"] = c.special;
    Guest& g = Ordering(table, "apple", 1);
    PlayerFighter& chef = Chef(g.x, g.y + 100, {"apple"});
    ASSERT_TRUE(PlayerDeliverItemToGuest(chef, g));
    EXPECT_EQ(table.stats["special"], c.special + 1);
    EXPECT_EQ(table.level, c.after) << c.level << " after " << c.special;
    EXPECT_EQ(table.inputs[0].limit, c.after) << "a seat per level";
  }
}

TEST_F(OrdersTest, WaitingTimeCountsOnlyForOrdersStillWaiting) {
  Station& table = Place("guestTable", 0, 0, 2);
  Guest& waiting = Ordering(table, "apple", 1);
  Guest& eating = Ordering(table, "apple", 1);
  PlayerFighter& chef = Chef(eating.x, eating.y + 100, {"apple"});
  ASSERT_TRUE(PlayerDeliverItemToGuest(chef, eating));
  ASSERT_EQ(eating.order.state, 1);
  Guest& fresh = Spawn();
  for (int i = 0; i < 3; ++i) OrderAddWaitTime(Guest::StaticKind());
  // Three calls by kind plus this one by list make 4. The list overload skips the null entry, and
  // a completed order or a customer without one gains nothing.
  OrderAddWaitTime(std::vector<Guest*>{&waiting, nullptr});
  EXPECT_EQ(waiting.order.waitTime, 4);
  EXPECT_EQ(eating.order.waitTime, 0);
  EXPECT_EQ(fresh.order.waitTime, 0);
}

TEST_F(OrdersTest, ASeatedCustomerDrawsABubblePerWantedDishGoldWhenTheChefCarriesIt) {
  Station& table = Place("guestTable", 0, 0);
  Guest& g = Ordering(table, "juice", 2);
  Steps(2);
  EXPECT_TRUE(g.drawOrderInfo);
  EXPECT_EQ(g.mSpeed, 0);
  PlayerFighter& chef = Chef(g.x, g.y + 400, {"juice"});
  EXPECT_TRUE(g.inputs[0].isInPlayerBag);
  (void)chef;
  engine::gfx::TraceEnable(true);
  // The trace starts empty right before a direct OnDraw, so the counts cover this one customer.
  // Two units of one dish make a single bubble with one x2.
  engine::gfx::TraceClear();
  g.inView = true;
  g.OnDraw();
  int bubbles = 0, counts = 0;
  for (const auto& e : engine::gfx::Trace()) {
    if (e.sprite == "sprite_guest_bubble") ++bubbles;
    if (e.kind == "text" && e.text == "x2") ++counts;
  }
  engine::gfx::TraceEnable(false);
  EXPECT_EQ(bubbles, 1);
  EXPECT_EQ(counts, 1);
}

}  // namespace
