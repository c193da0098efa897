// Sleep and energy of workers: falling asleep, the wake trigger, and what waking does.
#include "characters/sleep.h"

#include <gtest/gtest.h>

#include "characters/chef.h"
#include "customers/minion.h"
#include "engine/engine.h"
#include "engine/gfx/sprite_info.h"
#include "frame/camera.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/pool.h"
#include "frame/stats.h"
#include "kitchen/bag.h"
#include "kitchen/catalogue.h"
#include "tests/kitchen/kitchen_fixture.h"

namespace {

class SleepTest : public fdtest::KitchenTest {
 protected:
  void SetUp() override {
    KitchenTest::SetUp();
    Playing();
  }
  Minion& Worker(double x = 1000, double y = 1000) {
    return *SpawnMinion((x - 2560) / 100, (y - 2048) / 100, "apple");
  }
};

TEST_F(SleepTest, FallingAsleepTwiceAddsOneWakeTrigger) {
  Minion& m = Worker();
  CharSleep(m);
  CharSleep(m);
  EXPECT_TRUE(m.sleeping);
  EXPECT_EQ(m.altitudeBase, -20);
  EXPECT_EQ(m.finalShadowSize, 2);
  ASSERT_EQ(m.triggers.size(), 1u);
  EXPECT_EQ(m.triggers[0]->radius, 120);
  EXPECT_EQ(m.triggers[0]->charTypes, std::vector<int>{1});
}

TEST_F(SleepTest, AChefWakesAHiredSleeperButNotACandidate) {
  for (bool hired : {true, false}) {
    SetUp();
    Minion& m = Worker();
    m.isHired = hired;
    m.energy = 0;
    CharSleep(m);
    auto* chef = W().Create<PlayerFighter>(m.x, m.y + 20);
    chef->isPlaying = true;
    Steps(40);
    EXPECT_EQ(m.sleeping, !hired) << hired;
    EXPECT_EQ(m.triggers.empty(), hired) << hired;
    EXPECT_EQ(BagHasBlockingItem(*chef), hired) << hired;  // the clock
    if (hired) {
      EXPECT_EQ(m.energy, m.energyMax);
      EXPECT_EQ(m.altitudeBase, 0);
    }
  }
}

TEST_F(SleepTest, WakingByPurchaseDropsTheWakeTriggerToo) {
  Minion& m = Worker();
  m.isHired = false;
  CharSleep(m);
  m.isHired = true;
  CharWakeUp(m);
  EXPECT_FALSE(m.sleeping);
  EXPECT_TRUE(m.triggers.empty());
  CharSleep(m);
  EXPECT_EQ(m.triggers.size(), 1u);
}

TEST_F(SleepTest, EnergyRunsOutAndSometimesSchedulesSleep) {
  int scheduled = 0;
  for (int i = 0; i < 40; ++i) {
    SetUp();
    Minion& m = Worker();
    m.energy = 1;
    CharEnergyDrain(m);
    EXPECT_EQ(m.energy, 0);
    CharEnergyDrain(m, 3);
    EXPECT_EQ(m.energy, 0);
    if (m.sleepIn > 0) {
      ++scheduled;
      EXPECT_TRUE(m.sleepIn == 120 || m.sleepIn == 180 || m.sleepIn == 240 || m.sleepIn == 300)
          << m.sleepIn;
    }
  }
  EXPECT_GT(scheduled, 10);
  EXPECT_LT(scheduled, 40);
}

TEST_F(SleepTest, AScheduledSleepComesDue) {
  Minion& m = Worker();
  m.sleepIn = 5;
  Steps(4);
  EXPECT_FALSE(m.sleeping);
  Steps(2);
  EXPECT_TRUE(m.sleeping);
}

}  // namespace
