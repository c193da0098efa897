// Spawning customers: kind, early and VIP by the run's count, the set-up of a new life, what a
// customer back from the pool must not keep, and tease customers.
#include "customers/guest_spawn.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "customers/orders.h"
#include "customers/order_callbacks.h"
#include "tests/customers/customers_fixture.h"

namespace {

// Spawns customers and compares their fields with what the run's spawn count, a request for a VIP
// or an earlier life should give them. Each spawn raises the guestsSpawned counter, and that
// number decides kind, early and VIP. Removing a customer and its mover returns both to a pool,
// and the next spawn takes them up again, so several tests dirty one life and inspect the next.
// The fixture adds a GuestControl, through which a VIP is requested.
class GuestSpawnTest : public fdtest::CustomersTest {
 protected:
  void SetUp() override {
    CustomersTest::SetUp();
    // Created after the base SetUp, which prepares the world it is put into.
    gc_ = W().Create<GuestControl>(0, 0);
  }
  // The world owns it; this is a plain pointer that SetUp sets anew for each test.
  GuestControl* gc_ = nullptr;
};

TEST_F(GuestSpawnTest, KindEarlyAndVipFollowTheCountSpawned) {
  struct Case {
    int n;
    bool bunnyOnly;  // always a bunny
    bool early;
    int vipChance;   // 0 never, 1 one in three
  };
  // The rows sit on both sides of each change: bears join from 3, early ends after 4, and a VIP is
  // possible at 10 and 15 but not at 5, 9, 11 or 16.
  const Case cases[] = {
      {1, true, true, 0},    {2, true, true, 0},   {3, false, true, 0},  {4, false, true, 0},
      {5, false, false, 0},  {9, false, false, 0}, {10, false, false, 1}, {11, false, false, 0},
      {15, false, false, 1}, {16, false, false, 0},
  };
  for (const Case& c : cases) {
    std::set<std::string> kinds;
    int vips = 0;
    constexpr int kRuns = 90;
    for (int seed = 0; seed < kRuns; ++seed) {
      // A fixed seed for each run makes the counts below the same every time.
      engine::Rng().SetSeed(static_cast<std::uint64_t>(seed) + 100);
      // Set one lower because the spawn itself adds one: for the tenth customer the counter is 9
      // and the index becomes 10.
      StatRunSet("guestsSpawned", c.n - 1);
      Guest& g = Spawn();
      EXPECT_EQ(g.index, c.n);
      EXPECT_EQ(g.earlyGuest, c.early) << c.n;
      EXPECT_EQ(g.goalIndex, 2);
      kinds.insert(g.charId);
      vips += g.isVip ? 1 : 0;
      // Both are removed after each run, otherwise the ten cases would leave 900 customers
      // standing.
      InstanceRemove(CharMover(g));
      InstanceRemove(&g);
    }
    if (c.bunnyOnly)
      EXPECT_EQ(kinds, (std::set<std::string>{"bunny"})) << c.n;
    else
      EXPECT_EQ(kinds, (std::set<std::string>{"bunny", "bear"})) << c.n;
    if (c.vipChance == 0) {
      EXPECT_EQ(vips, 0) << c.n;
    } else {
      // One in three of 90 runs is about 30, and the bounds of 15 and 45 leave room for chance.
      EXPECT_GT(vips, kRuns / 6) << c.n;
      EXPECT_LT(vips, kRuns / 2) << c.n;
    }
  }
}

TEST_F(GuestSpawnTest, AnAskedForVipComesFromTheThirdCustomerOnAndOnlyOnce) {
  gc_->needsVipSpawn = true;
  EXPECT_FALSE(Spawn().isVip);  // 1
  EXPECT_FALSE(Spawn().isVip);  // 2
  EXPECT_TRUE(gc_->needsVipSpawn);
  EXPECT_TRUE(Spawn().isVip);   // 3
  // The third customer uses the request up. The fourth is then back to the normal count, which
  // gives no VIP at 4.
  EXPECT_FALSE(gc_->needsVipSpawn);
  EXPECT_FALSE(Spawn().isVip);  // 4
}

TEST_F(GuestSpawnTest, ANewLifeHasOneServingTriggerAndAMoverAtItsFeet) {
  Guest& g = Spawn(1200, 3000);
  EXPECT_EQ(StatRun("guestsSpawned"), 1);
  EXPECT_EQ(g.basex, 1200);
  EXPECT_EQ(g.spawny, 3000);
  EXPECT_EQ(g.actionDelay, 0);
  EXPECT_EQ(g.maxWait, 60);
  ASSERT_EQ(g.triggers.size(), 1u);
  const Trigger& t = *g.triggers[0];
  EXPECT_EQ(t.radius, 150);
  EXPECT_EQ(t.cooldownFirst, 10);
  EXPECT_EQ(t.type, kRoleOwnCallback);
  // The serving trigger reacts to two character types, of which 3 is the workers' type.
  EXPECT_EQ(t.charTypes, (std::vector<int>{1, 3}));
  EXPECT_EQ(t.callback, &GuestTriggerActivated);
  Mover* m = CharMover(g);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->x, 1200);
  // The mover stands at the feet, one body height below the customer's own y.
  EXPECT_EQ(m->y, 3000 + g.bodyHeight);
  EXPECT_TRUE(g.moverIsActive);
  EXPECT_GE(g.mSpeedMax, 3);
  EXPECT_LE(g.mSpeedMax, 3.5);
}

TEST_F(GuestSpawnTest, ACustomerBackFromThePoolStartsCleanWithItsOldMover) {
  Station& table = Place("guestTable", 2, 0);
  // Gives the customer something to order, as the generated order is dereferenced below without a
  // check.
  Place("appleTree", -3, 0);
  Guest& first = Spawn(1000, 3000);
  Mover* firstMover = CharMover(first);
  // A busy life: seated with an order and a goal, knocked, carrying, leaving.
  Seat(first, table);
  first.order = *GuestOrderGenerate(first);
  first.hasOrder = true;
  GuestPlaceOrder(first);
  CharSetGoal(first, Goal(&table, 2, 2));
  CharAddItemToBag(first, "apple", 180);
  first.spent = 30;
  first.kb = true;
  first.kbPower = 3;
  first.step = 777;
  first.mSpeedMax = 5;
  first.isRoaming = false;
  CharLeave(first, true);
  // Comes after CharLeave, so the mover is removed with both a waypoint and a hold that the next
  // life must not inherit.
  MoverWait(first, 90);
  // It crosses the bottom edge and goes back to the pool with its mover.
  InstanceRemove(firstMover);
  InstanceRemove(&first);
  EXPECT_EQ(GuestsCount(), 0);
  // Removing a seated customer also frees its place at the table.
  EXPECT_TRUE(StackHasFreePosition(*StationGetInputStack(table, 2)));

  Guest& g = Spawn(2000, 3000);
  // Asserted because the checks that follow mean something just for the same object used again.
  ASSERT_EQ(&g, &first);  // reused
  EXPECT_EQ(CharMover(g), firstMover);
  EXPECT_EQ(g.goalIndex, 2);
  EXPECT_FALSE(g.hasGoal);
  EXPECT_FALSE(g.hasOrder);
  EXPECT_TRUE(g.order.items.empty());
  EXPECT_TRUE(g.inputs.empty());
  EXPECT_EQ(g.station.Get(), nullptr);
  EXPECT_TRUE(g.bag.items.empty());
  EXPECT_EQ(g.spent, 0);
  EXPECT_FALSE(g.kb);
  EXPECT_EQ(g.step, 0);
  EXPECT_TRUE(g.isRoaming);
  // Back within the spawn range, though the last life ended at 5.
  EXPECT_LE(g.mSpeedMax, 3.5);
  EXPECT_TRUE(g.isGameRunning);
  EXPECT_EQ(g.basex, 2000);
  EXPECT_EQ(g.triggers.size(), 1u);
  // The mover forgot the walk out and its hold.
  EXPECT_FALSE(firstMover->waypoint.has_value());
  EXPECT_FALSE(firstMover->waiting);
  EXPECT_EQ(firstMover->x, 2000);
  EXPECT_TRUE(firstMover->active);
  EXPECT_EQ(W().Count<Mover>(), 1);
}

TEST_F(GuestSpawnTest, ACustomerRemovedWithoutItsMoverLeavesNoMoverRunning) {
  for (int i = 0; i < 3; ++i) {
    // The mover is left behind on purpose, three times over. After the fourth spawn exactly one
    // may be running.
    Guest& g = Spawn();
    InstanceRemove(&g);  // as clearing the map does
  }
  Spawn();
  EXPECT_EQ(W().Count<Mover>(), 1);
  EXPECT_EQ(W().Count<Guest>(), 1);
}

TEST_F(GuestSpawnTest, ATeaseCustomerWandersUntilATableHasRoomThenRunsToIt) {
  Guest& g = Spawn(2000, 2000);
  // Stage 7 is set by hand to make an ordinary spawned customer a tease.
  g.goalIndex = 7;
  CharMover(g)->waiting = false;
  Steps(1);  // its own step 0
  EXPECT_EQ(g.mSpeedMax, 1);
  ASSERT_TRUE(g.hasBubble);
  EXPECT_EQ(g.bubble->icon, engine::gfx::SpriteFind("sprite_icon_table"));
  Mover& m = *CharMover(g);
  ASSERT_TRUE(m.waypoint.has_value());
  EXPECT_EQ(m.waypoint->obj.Get(), nullptr);
  // The wander target is a point and not an object, 50 or 100 away on each axis in either
  // direction.
  const double dx = m.waypoint->x - 2000, dy = m.waypoint->y - 2000;
  EXPECT_TRUE(dx == 100 || dx == -100 || dx == 50 || dx == -50) << dx;
  EXPECT_TRUE(dy == 100 || dy == -100 || dy == 50 || dy == -50) << dy;
  // Nothing new until its step 300.
  CharSetWaypoint(g, std::nullopt);
  // Step 0 has run already, so these frames are steps 1 to 299 and the next one is step 300, when
  // a new target is picked.
  Steps(299);
  EXPECT_FALSE(m.waypoint.has_value());
  Steps(1);
  EXPECT_TRUE(m.waypoint.has_value());

  Station& table = Place("guestTable", 2, 0);
  // One frame is enough: the table is noticed at once, without waiting for the next wander step.
  Steps(1);
  EXPECT_EQ(g.goalIndex, 3);
  ASSERT_TRUE(g.hasGoal);
  EXPECT_EQ(g.goal->station.Get(), &table);
  EXPECT_EQ(g.mSpeedMax, 5);
  EXPECT_TRUE(m.waiting);
  EXPECT_EQ(m.wait, 19);  // the hold of 20 began in the same frame
  ASSERT_TRUE(m.waypoint.has_value());
  EXPECT_EQ(m.waypoint->x, table.basex);
  EXPECT_EQ(m.waypoint->y, table.basey);
}

}  // namespace
