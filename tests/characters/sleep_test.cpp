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

// Puts workers to sleep and checks what is left on them once they doze, are rung awake or run out
// of energy. Some tests call the sleep functions directly; the others let frames pass through
// Steps, so that the wake trigger or the sleepIn countdown does the work. The state they share is
// the worker's sleeping flag and its trigger list, which have to change together: one trigger
// while asleep, none once awake. Tests with rounds call SetUp again by hand, so a round must fetch
// its own worker and chef after that call.
class SleepTest : public fdtest::KitchenTest {
 protected:
  void SetUp() override {
    KitchenTest::SetUp();
    Playing();
  }
  // Takes a world position and turns it into units of 100 counted from the point 2560, 2048: the
  // default 1000, 1000 becomes -15.6, -10.48.
  Minion& Worker(double x = 1000, double y = 1000) {
    return *SpawnMinion((x - 2560) / 100, (y - 2048) / 100, "apple");
  }
};

TEST_F(SleepTest, FallingAsleepTwiceAddsOneWakeTrigger) {
  Minion& m = Worker();
  CharSleep(m);
  // The repeat must leave the first trigger alone and add none beside it.
  CharSleep(m);
  EXPECT_TRUE(m.sleeping);
  EXPECT_EQ(m.altitudeBase, -20);
  EXPECT_EQ(m.finalShadowSize, 2);
  // An assert, because the lines below index triggers[0] and an empty list would be read out of
  // bounds.
  ASSERT_EQ(m.triggers.size(), 1u);
  EXPECT_EQ(m.triggers[0]->radius, 120);
  EXPECT_EQ(m.triggers[0]->charTypes, std::vector<int>{1});
}

TEST_F(SleepTest, AChefWakesAHiredSleeperButNotACandidate) {
  for (bool hired : {true, false}) {
    SetUp();
    Minion& m = Worker();
    m.isHired = hired;
    // Starts from empty so that the refill to energyMax can be seen after waking.
    m.energy = 0;
    CharSleep(m);
    // The chef stands 20 below the sleeper, well inside the wake radius of 120.
    auto* chef = W().Create<PlayerFighter>(m.x, m.y + 20);
    chef->isPlaying = true;
    Steps(40);
    // Hired, the sleeper is awake, its trigger gone and the chef's hands blocked; for a candidate
    // all three are the other way round after the same 40 frames.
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
  // Called directly with no chef near, so the trigger goes through the waking itself and not
  // through being rung.
  CharWakeUp(m);
  EXPECT_FALSE(m.sleeping);
  EXPECT_TRUE(m.triggers.empty());
  // A trigger left over from the first sleep would make this count 2.
  CharSleep(m);
  EXPECT_EQ(m.triggers.size(), 1u);
}

// Everything of a trigger but its owner.
void ExpectSameTrigger(const Trigger& a, const Trigger& b) {
  EXPECT_EQ(a.active, b.active);
  EXPECT_EQ(a.cooldownFirst, b.cooldownFirst);
  EXPECT_EQ(a.cooldownMax, b.cooldownMax);
  // A cooldown left running by an earlier ringing would show up here.
  EXPECT_EQ(a.cooldown, b.cooldown);
  EXPECT_EQ(a.wait, b.wait);
  EXPECT_EQ(a.isWaiting, b.isWaiting);
  EXPECT_EQ(a.wasTriggered, b.wasTriggered);
  EXPECT_EQ(a.singleTrigger, b.singleTrigger);
  EXPECT_EQ(a.callback, b.callback);
  EXPECT_EQ(a.limit, b.limit);
  EXPECT_EQ(a.playerInside, b.playerInside);
  EXPECT_EQ(a.trigger, b.trigger);
  EXPECT_EQ(a.xOff, b.xOff);
  EXPECT_EQ(a.yOff, b.yOff);
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.y, b.y);
  EXPECT_EQ(a.validCount, b.validCount);
  EXPECT_EQ(a.charCount, b.charCount);
  // Only the number of characters is compared, not which ones they are.
  EXPECT_EQ(a.chars.size(), b.chars.size());
  EXPECT_EQ(a.hasCharsInside, b.hasCharsInside);
  EXPECT_EQ(a.hasValidsInside, b.hasValidsInside);
  EXPECT_EQ(a.hasValidPlayers, b.hasValidPlayers);
  EXPECT_EQ(a.standingOnly, b.standingOnly);
  EXPECT_EQ(a.left, b.left);
  EXPECT_EQ(a.right, b.right);
  EXPECT_EQ(a.top, b.top);
  EXPECT_EQ(a.bottom, b.bottom);
  EXPECT_EQ(a.type, b.type);
  EXPECT_EQ(a.shape, b.shape);
  EXPECT_EQ(a.charTypes, b.charTypes);
  EXPECT_EQ(a.radius, b.radius);
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
}

// A worker's next sleep refills the wake trigger that the chef rang: nothing of the ringing
// may stay, and it rings again.
TEST_F(SleepTest, TheNextSleepsWakeTriggerIsAsIfFresh) {
  Minion& m = Worker();
  CharSleep(m);
  // Kept for its address alone: waking takes the trigger out of the list, so it must not be read
  // through this pointer afterwards.
  const Trigger* first = m.triggers[0].get();
  auto* chef = W().Create<PlayerFighter>(m.x, m.y + 20);
  chef->isPlaying = true;
  Steps(40);
  ASSERT_FALSE(m.sleeping);
  ASSERT_TRUE(m.triggers.empty());

  m.actionDelay = 1000;  // it stays where it is, with the chef beside it
  // Both the drawn and the base position are set, since the character pass places x and y from the
  // base.
  chef->x = chef->basex = m.basex;
  chef->y = chef->basey = m.basey + 20;
  CharSleep(m);
  ASSERT_EQ(m.triggers.size(), 1u);
  EXPECT_EQ(m.triggers[0].get(), first) << "the record is refilled";
  EXPECT_EQ(m.triggers[0]->owner.Get(), &m);
  // This worker falls asleep while the refilled record is in use by the first one, so it has to
  // get a different record to compare with.
  Minion& other = Worker();
  // The triggers' x and y are compared exactly, so both sleepers must lie on the same spot.
  other.x = m.x;
  other.y = m.y;
  other.basex = m.basex;
  other.basey = m.basey;
  CharSleep(other);
  ASSERT_EQ(other.triggers.size(), 1u);
  // Compared before any frame runs, as the next steps would change the trigger that the chef
  // stands in.
  ExpectSameTrigger(*m.triggers[0], *other.triggers[0]);

  Steps(150);
  EXPECT_FALSE(m.sleeping) << "the chef still stands there: rung again";
  EXPECT_TRUE(m.triggers.empty());
}

TEST_F(SleepTest, EnergyRunsOutAndSometimesSchedulesSleep) {
  int scheduled = 0;
  for (int i = 0; i < 40; ++i) {
    SetUp();
    Minion& m = Worker();
    m.energy = 1;
    CharEnergyDrain(m);
    EXPECT_EQ(m.energy, 0);
    // Taking 3 from 0 must stay at 0 and not go negative.
    CharEnergyDrain(m, 3);
    EXPECT_EQ(m.energy, 0);
    if (m.sleepIn > 0) {
      ++scheduled;
      EXPECT_TRUE(m.sleepIn == 120 || m.sleepIn == 180 || m.sleepIn == 240 || m.sleepIn == 300)
          << m.sleepIn;
    }
  }
  // Sleep is drawn by chance, so the bounds are loose: 11 to 39 of the 40 rounds pass, which rules
  // out both hardly ever and every time.
  EXPECT_GT(scheduled, 10);
  EXPECT_LT(scheduled, 40);
}

TEST_F(SleepTest, AScheduledSleepComesDue) {
  Minion& m = Worker();
  m.sleepIn = 5;
  // After 4 of the 5 frames the worker is still awake; the check after 6 leaves one frame of
  // slack.
  Steps(4);
  EXPECT_FALSE(m.sleeping);
  Steps(2);
  EXPECT_TRUE(m.sleeping);
}

}  // namespace
