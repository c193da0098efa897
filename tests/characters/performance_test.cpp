// Performance mode: what it switches off and back, and the setting toggle that drives it.
#include "characters/performance.h"

#include <gtest/gtest.h>

#include "frame/utils.h"
#include "kitchen/shadows.h"
#include "tests/characters/char_fixture.h"
#include "tests/frame/game_fixture.h"

namespace {

using fdtest::CharTest;
using fdtest::GameTest;

// One call has to reach two places, the ground layer and the chefs. The second call must restore
// the full values, not just clear the flag: the drop limit goes from 50 back to 200.
TEST_F(CharTest, PerformanceModeSwitchesEffectsOffAndBack) {
  Shadows* s = W().Create<Shadows>(0, 0);
  PlayerFighter& chef = MakeChef();
  PerformanceModeSet(true);
  EXPECT_TRUE(s->perfMode);
  EXPECT_FALSE(s->drawShadows);
  EXPECT_FALSE(s->drawBlood);
  EXPECT_EQ(s->drawDropsMax, 50);
  EXPECT_FALSE(chef.movementTrail);
  PerformanceModeSet(false);
  EXPECT_FALSE(s->perfMode);
  EXPECT_TRUE(s->drawShadows);
  EXPECT_TRUE(s->drawBlood);
  EXPECT_EQ(s->drawDropsMax, 200);
  EXPECT_TRUE(chef.movementTrail);
}

TEST_F(CharTest, PerformanceModeWithoutGroundLayerStillReachesChefs) {
  // No Shadows object is created here, so the call must cope with its absence and still turn off
  // the chef's trail.
  PlayerFighter& chef = MakeChef();
  PerformanceModeSet(true);
  EXPECT_FALSE(chef.movementTrail);
}

TEST_F(GameTest, PerformanceModeToggleFlipsAndSavesTheSetting) {
  Boot();
  C().saveNeeded = false;
  // The setting is compared with its starting value, so the test holds for either default, and the
  // second toggle must bring that value back.
  const bool before = PerformanceModeIsOn(C().cfg);
  PerformanceModeToggle();
  EXPECT_EQ(PerformanceModeIsOn(C().cfg), !before);
  EXPECT_TRUE(C().saveNeeded);
  // The ground layer is checked only if start-up made one.
  if (Shadows* s = GetShadows()) {
    EXPECT_EQ(s->perfMode, !before);
  }
  PerformanceModeToggle();
  EXPECT_EQ(PerformanceModeIsOn(C().cfg), before);
}

}  // namespace
