// The chef: creation values, key and click steering, facing, the game-area margin, bumping
// customers, the big arrow and the chef's own functions.
#include "characters/chef.h"

#include <gmock/gmock.h>

#include "characters/knockback.h"
#include "customers/guest.h"
#include "tests/characters/char_fixture.h"

namespace {

using fdtest::CharTest;

// Steps a chef through whole world frames and checks its steering, limits and contacts against
// positions worked out by hand. Within a frame the speed moves towards its target by accel, the
// heading comes from the keys or the click target, the position is clamped to the margin, and a
// knock is added after that. The end step then sets the feet line, which click targets are
// measured from, so tests that use it run one frame first. MakeChef marks the game as running;
// without that the chef stands still.
TEST_F(CharTest, ChefStartsWithItsOwnValues) {
  PlayerFighter& chef = MakeChef(400, 300);
  EXPECT_EQ(chef.name, "Cook");
  EXPECT_EQ(chef.ID, "PLAYER");
  EXPECT_EQ(chef.type, 1);
  EXPECT_TRUE(chef.isPlayer);
  EXPECT_EQ(chef.speedBase, 8);
  EXPECT_EQ(chef.mSpeedMax, 8);
  EXPECT_EQ(chef.accel, 1.5);
  EXPECT_EQ(chef.bag.capacity, 2);
  EXPECT_TRUE(chef.bag.shouldDrawMax);
  EXPECT_FALSE(chef.onlyGoalCheck);
  EXPECT_EQ(chef.state, 12);
  EXPECT_TRUE(chef.rig);
  EXPECT_EQ(chef.sprite, engine::gfx::SpriteFind("sprite_char_1")) << "the rig's body";
  EXPECT_EQ(chef.bagSizeUpgrade, "playerBag");
  EXPECT_EQ(chef.pickupRange, 200);
  EXPECT_FALSE(chef.isPlaying);
  EXPECT_EQ(chef.alarm[0], 1);
  EXPECT_TRUE(chef.IsA<Character>());
}

TEST_F(CharTest, KeysReachTopSpeedInSixFramesAndStopInSix) {
  PlayerFighter& chef = MakeChef();
  chef.mSpeedTarget = 8;
  int frames = 0;
  // accel is 1.5, so the speeds are 1.5, 3, 4.5, 6, 7.5 and then 8, since 9 is cut to the maximum.
  // Each frame moves by its new speed, which adds up to 30.5. Braking runs 6.5, 5, 3.5, 2, 0.5, 0,
  // six frames again.
  while (chef.mSpeed < 8 && frames < 20) {
    W().Step();
    ++frames;
  }
  EXPECT_EQ(frames, 6);
  EXPECT_NEAR(chef.basex, 1000 + 1.5 + 3 + 4.5 + 6 + 7.5 + 8, 1e-9);
  chef.mSpeedTarget = 0;
  frames = 0;
  while (chef.mSpeed > 0 && frames < 20) {
    W().Step();
    ++frames;
  }
  EXPECT_EQ(frames, 6);
}

TEST_F(CharTest, FacingFollowsTheHeadingAndStraightUpOrDownFacesLeft) {
  struct Case {
    double dir;
    int bdir;
  };
  // Degrees with 0 to the right and 270 straight down. The row for 90 comes after one that faces
  // right, which shows that a vertical heading turns the chef left and does not keep the old side.
  const Case cases[] = {{0, 1}, {89, 1}, {90, -1}, {180, -1}, {270, -1}, {271, 1}};
  PlayerFighter& chef = MakeChef();
  for (const Case& k : cases) {
    chef.movementDir = k.dir;
    W().Step();
    EXPECT_EQ(chef.bdir, k.bdir) << k.dir;
    EXPECT_EQ(chef.dir, k.bdir) << k.dir;
  }
}

TEST_F(CharTest, ClickTargetWithinOneStepStopsAndCoasts) {
  PlayerFighter& chef = MakeChef(1000, 1000);
  W().Step();         // the end step sets the feet line
  chef.mSpeed = 6.5;  // reaches 8 in this frame
  chef.movementDir = 0;
  chef.clickReached = false;
  // 5 away, less than the step of 8 this frame would make, so the target counts as reached and the
  // step is not taken.
  chef.xMouseTarget = chef.basex + 5;
  chef.yMouseTarget = chef.ground;
  const double startX = chef.basex;
  W().Step();
  EXPECT_TRUE(chef.clickReached);
  EXPECT_EQ(chef.mSpeedTarget, 0);
  EXPECT_EQ(chef.basex, startX) << "no last step onto the target";
  W().Step();
  // The speed was still 8 when the target was reached; one braking step makes it 6.5, and that is
  // the distance moved.
  EXPECT_NEAR(chef.basex, startX + 6.5, 1e-9) << "brakes on in the same heading";
}

TEST_F(CharTest, ClickTargetFarAwayIsWalkedTowards) {
  PlayerFighter& chef = MakeChef(1000, 1000);
  W().Step();
  chef.clickReached = false;
  chef.xMouseTarget = chef.basex;
  // Measured from the feet and not from basey, because arrival is judged at the feet line.
  chef.yMouseTarget = chef.ground + 300;  // straight down
  W().Step();
  EXPECT_NEAR(chef.movementDir, 270, 1e-9);
  EXPECT_NEAR(chef.basey, 1000 + 1.5, 1e-9);
  EXPECT_FALSE(chef.clickReached);
}

TEST_F(CharTest, MarginClampsAndAKnockPushesOneFrameBeyond) {
  const double limit = cam_->gameBottom - 100;
  PlayerFighter& chef = MakeChef(1000, limit + 50);
  W().Step();
  EXPECT_EQ(chef.basey, limit);
  KnockbackChar(chef, 270, 4);
  W().Step();
  // A knock of 4 loses 0.25 a frame, and its push comes after the clamp, so the chef ends 3.75
  // beyond the limit. The next frame first clamps back to the limit and then adds 3.5, so pushes
  // do not pile up.
  EXPECT_NEAR(chef.basey, limit + 3.75, 1e-9);
  W().Step();
  EXPECT_NEAR(chef.basey, limit + 3.5, 1e-9) << "the clamp took the last push back";
  chef.basex = -50;
  W().Step();
  EXPECT_NEAR(chef.basex, cam_->gameLeft + 100, 1e-9);
}

TEST_F(CharTest, NotRunningChefNeitherStepsNorCounts) {
  PlayerFighter& chef = MakeChef();
  chef.isGameRunning = false;
  chef.mSpeedTarget = 8;
  KnockbackChar(chef, 0, 4);
  const int step = chef.step;
  W().Step();
  EXPECT_EQ(chef.mSpeed, 0);
  EXPECT_EQ(chef.basex, 1000);
  EXPECT_EQ(chef.step, step + 1) << "only the end step counts";
  EXPECT_EQ(chef.ground, chef.basey + 60);
}

// What one touch does to a customer with this goalIndex: whether it is knocked and whether it gets
// a bubble.
struct BumpCase {
  int goalIndex;
  bool bumped;
  bool bubble;
};

TEST_F(CharTest, TouchingACustomerBumpsItUnlessSeated) {
  const BumpCase cases[] = {{0, true, false}, {2, true, true},  {3, true, true},
                            {7, true, true},  {6, true, false}, {4, false, false}};
  for (const BumpCase& k : cases) {
    PlayerFighter& chef = MakeChef(500, 500);
    // 40 to the right of the chef, close enough to touch, so the knock points in direction 0.
    Guest& guest = *W().Create<Guest>(540, 500);
    guest.goalIndex = k.goalIndex;
    W().Step();
    EXPECT_EQ(guest.kb, k.bumped) << "goalIndex " << k.goalIndex;
    EXPECT_EQ(guest.hasBubble, k.bubble) << "goalIndex " << k.goalIndex;
    if (k.bumped) {
      EXPECT_EQ(guest.kbDirection, 0) << "away from the chef";
      EXPECT_EQ(guest.kbPower, 4);
      EXPECT_EQ(guest.altitude, 5);
    }
    // Both go before the next case, or the old chef would touch the new customer as well.
    W().Destroy(&chef);
    W().Destroy(&guest);
    W().Step();
  }
}

TEST_F(CharTest, KnockedCustomerIsNotBumpedAgainUntilItLanded) {
  MakeChef(500, 500);
  Guest& guest = *W().Create<Guest>(540, 500);
  W().Step();
  ASSERT_TRUE(guest.kb);
  // Also serves as a marker: a fresh bump would write 4 again, so a 1 that survives the step shows
  // there was none. First kb blocks the bump, then being mid-air does, and only with both cleared
  // is the customer hit again.
  guest.kbPower = 1;  // as its mover would have run it down
  W().Step();
  EXPECT_EQ(guest.kbPower, 1);
  guest.kb = false;
  W().Step();
  EXPECT_EQ(guest.kbPower, 1) << "still mid-air";
  guest.isMidAir = false;
  guest.altitude = 0;
  W().Step();
  EXPECT_EQ(guest.kbPower, 4);
}

TEST_F(CharTest, BigArrowCountsDownAloneAndNeverDrawsInCoop) {
  PlayerFighter& solo = MakeChef();
  PlayerFighter& coop = MakeChef(2000, 1000);
  coop.isCoop = true;
  for (PlayerFighter* c : {&solo, &coop}) {
    c->showBigArrow = true;
    c->bigArrowTime = 2;
  }
  W().Step();
  EXPECT_TRUE(solo.drawBigArrow);
  EXPECT_EQ(solo.bigArrowTime, 1);
  EXPECT_FALSE(coop.drawBigArrow);
  EXPECT_EQ(coop.bigArrowTime, 2);
  // The second frame uses up the time and clears showBigArrow; drawBigArrow follows one frame
  // later, hence the third step.
  W().Step();
  EXPECT_FALSE(solo.showBigArrow);
  W().Step();
  EXPECT_FALSE(solo.drawBigArrow);
}

TEST_F(CharTest, ViewLockKeepsTheChefInsideTheView) {
  // Far outside the view, so the lock has to pull the chef back to 100 inside its right and bottom
  // sides.
  PlayerFighter& chef = MakeChef(3000, 3000);
  chef.viewLock = true;
  W().Step();
  EXPECT_LE(chef.basex, cam_->vRight - 100);
  EXPECT_LE(chef.basey, cam_->vBottom - 100);
  EXPECT_GE(chef.basex, cam_->vLeft + 100);
}

TEST_F(CharTest, DeathAndPlayingQueries) {
  PlayerFighter& a = MakeChef();
  PlayerFighter& b = MakeChef(1200, 1000);
  // Given a kind, the query asks whether some player of it is playing; given an instance, it asks
  // about that one, so b playing does not make a count.
  EXPECT_FALSE(PlayerIsPlaying(Player::StaticKind()));
  b.isPlaying = true;
  EXPECT_TRUE(PlayerIsPlaying(Player::StaticKind()));
  EXPECT_FALSE(PlayerIsPlaying(a));
  a.viewLock = true;
  PlayerDie(a);
  EXPECT_TRUE(a.dead);
  EXPECT_TRUE(a.deadBounce);
  EXPECT_FALSE(a.viewLock);
  // The same altitude and speed as a hop of ten, with deadBounce set for one bounce at the
  // landing.
  EXPECT_EQ(a.altitude, 10);
  EXPECT_EQ(a.altSpeed, 10);
  EXPECT_TRUE(a.drawDeadBg);
  EXPECT_TRUE(PlayerCanBeRevived(&a));
  EXPECT_FALSE(PlayerCanBeRevived(&b));
  EXPECT_FALSE(PlayerCanBeRevived(nullptr));
  a.mSpeedTarget = 8;
  W().Step();
  EXPECT_EQ(a.mSpeed, 0) << "a dead chef does not move";
}

}  // namespace
