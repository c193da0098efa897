// The walking proxy: easing up to speed, landing on the waypoint with its callback, holds, the
// owner taking the mover's place, and knock-backs that drag the mover along.
#include "customers/mover.h"

#include <gtest/gtest.h>

#include <cmath>

#include "characters/knockback.h"
#include "tests/customers/customers_fixture.h"

namespace {

class MoverTest : public fdtest::CustomersTest {
 protected:
  // An idle customer (goal 0) with a fresh mover that does not wait.
  Guest& Walker(double x = 1000, double y = 1000, double top = 3) {
    Guest* g = W().Create<Guest>(x, y);
    g->mSpeedMax = top;
    g->actionDelay = 0;
    Mover* m = MoverCreate(*g);
    m->waiting = false;
    return *g;
  }
  static Mover& M(Guest& g) { return *CharMover(g); }
};

int arrivals = 0;
void CountArrival(Character&, Waypoint&) { ++arrivals; }

TEST_F(MoverTest, AFreshMoverWaitsAtTheOwnersFeetThenEasesUpToItsTopSpeed) {
  Guest* g = W().Create<Guest>(1000, 1000);
  g->mSpeedMax = 3;
  Mover& m = *MoverCreate(*g);
  EXPECT_EQ(m.x, 1000);
  EXPECT_EQ(m.y, 1000 + g->bodyHeight);
  EXPECT_TRUE(m.waiting);
  EXPECT_EQ(m.wait, 60);
  CharSetWaypoint(*g, Waypoint(3000, 1060));
  Steps(61);  // a wait of n frames holds for n + 1
  EXPECT_EQ(m.x, 1000);
  EXPECT_FALSE(m.waiting);
  Steps(29);
  EXPECT_NEAR(m.mSpeed, 2.9, 1e-9);
  Steps(1);
  EXPECT_EQ(m.mSpeed, 3);  // 30 frames from standstill
  Steps(5);
  EXPECT_EQ(m.mSpeed, 3);
  // The owner stands where the mover stood a frame earlier, at its speed.
  EXPECT_EQ(g->basex, m.x - 3);
  EXPECT_EQ(g->basey, 1000);
  EXPECT_EQ(g->mSpeed, 3);
  EXPECT_EQ(g->bdir, 1);
}

TEST_F(MoverTest, ItLandsExactlyOnTheWaypointCallsBackOnceAndStops) {
  Guest& g = Walker(1000, 1000, 3);
  arrivals = 0;
  Waypoint wp(1010.5, 1060, nullptr, &CountArrival);
  CharSetWaypoint(g, wp);
  Steps(20);
  Mover& m = M(g);
  EXPECT_EQ(m.x, 1010.5);
  EXPECT_EQ(m.y, 1060);
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(m.mSpeed, 0);
  EXPECT_FALSE(m.waypoint.has_value());
  Steps(2);
  EXPECT_EQ(g.basex, 1010.5);
  EXPECT_EQ(g.basey, 1000);
}

TEST_F(MoverTest, HoldsDropTheSpeedAndAWaypointGivenDuringOneIsWalkedAfterIt) {
  Guest& g = Walker(1000, 1000, 3);
  CharSetWaypoint(g, Waypoint(2000, 1060));
  Steps(40);
  Mover& m = M(g);
  ASSERT_EQ(m.mSpeed, 3);
  MoverWait(g, 5);
  CharSetWaypoint(g, Waypoint(1000, 1060));  // back the other way, given while holding
  const double heldAt = m.x;
  Steps(6);
  EXPECT_EQ(m.x, heldAt);
  EXPECT_EQ(m.mSpeed, 0);
  Steps(1);
  EXPECT_LT(m.x, heldAt);
  EXPECT_NEAR(m.mSpeed, 0.1, 1e-9);
}

TEST_F(MoverTest, NoWaypointStopsItWhereItStandsKeepingItsSpeed) {
  Guest& g = Walker(1000, 1000, 3);
  CharSetWaypoint(g, Waypoint(2000, 1060));
  Steps(15);
  Mover& m = M(g);
  const double speed = m.mSpeed;
  CharSetWaypoint(g, std::nullopt);
  const double at = m.x;
  Steps(3);
  EXPECT_EQ(m.x, at);
  EXPECT_EQ(m.mSpeed, speed);
  EXPECT_EQ(g.mSpeed, speed);
}

TEST_F(MoverTest, AKnockBackOfFourPushesTheOwnerThirtyPixelsAndTheMoverFollows) {
  Guest& g = Walker(1000, 1000, 3);
  Mover& m = M(g);
  MoverWait(m, 100);
  CharSetWaypoint(g, Waypoint(1000, 600));
  KnockbackChar(g, 0, 4);
  Steps(15);
  EXPECT_NEAR(g.basex, 1030, 1e-9);
  EXPECT_NEAR(m.x, 1030, 1e-9);
  Steps(1);
  EXPECT_FALSE(g.kb);
  EXPECT_EQ(m.y, g.basey + g.bodyHeight);
  // The hold and the waypoint outlive the push.
  EXPECT_TRUE(m.waiting);
  ASSERT_TRUE(m.waypoint.has_value());
  EXPECT_EQ(m.waypoint->y, 600);
  Steps(3);
  EXPECT_NEAR(g.basex, 1030, 1e-9);
}

TEST_F(MoverTest, AMoverWhoseOwnerIsGoneStandsStill) {
  Guest& g = Walker(1000, 1000, 3);
  CharSetWaypoint(g, Waypoint(2000, 1060));
  Steps(10);
  Mover& m = M(g);
  const double at = m.x;
  W().Destroy(&g);
  Steps(5);
  EXPECT_TRUE(m.IsActive());
  EXPECT_EQ(m.x, at);
  EXPECT_EQ(m.mSpeed, 0);
}

TEST_F(MoverTest, StoppedAndRestartedItComesBackAtTheOwnersFeet) {
  Guest& g = Walker(1000, 1000, 3);
  Mover& m = M(g);
  MoverStop(g, m);
  EXPECT_FALSE(g.moverIsActive);
  EXPECT_FALSE(m.IsActive());
  EXPECT_EQ(CharMover(g), &m);  // still found while switched off
  g.basex = 1200;
  Steps(1);  // the owner's synchronisation starts it again
  EXPECT_TRUE(g.moverIsActive);
  EXPECT_TRUE(m.IsActive());
  EXPECT_EQ(m.x, 1200);
}

}  // namespace
