// The character base: altitude physics, the drawn position and depth from the logic position,
// and the flash that is dropped off screen.
#include <gmock/gmock.h>

#include "characters/character.h"
#include "tests/characters/char_fixture.h"

namespace {

using fdtest::CharTest;

// Runs CharsEndStep by hand on characters in a fresh world and checks what one pass does to
// altitude, drawn position, depth and flash. A pass first moves the altitude by the speed and then
// takes 0.4 off the speed. From 10 at speed 10 this gives 140 after pass 25, 10 after pass 51 and
// -0.4 after pass 52, the landing; pass 53 puts the character at rest at 0. The last tests read
// creation values and the state change without a pass.
TEST_F(CharTest, HopOfTenRisesTo140AndLandsInTwoFrames) {
  Character& c = MakeChar();
  CharSetAltitude(c, 10, 10);
  double peak = 0;
  int peakPass = 0, landPass = 0, restPass = 0;
  for (int pass = 1; pass <= 60 && restPass == 0; ++pass) {
    CharsEndStep();
    if (c.altitude > peak) {
      peak = c.altitude;
      peakPass = pass;
    }
    if (c.justLanded && landPass == 0) {
      landPass = pass;
      EXPECT_LT(c.altitude, 0) << "the landing frame dips below the ground";
      EXPECT_TRUE(c.isMidAir);
    }
    if (!c.isMidAir) restPass = pass;
  }
  EXPECT_NEAR(peak, 140, 1e-9);
  EXPECT_EQ(peakPass, 25);
  EXPECT_EQ(landPass, 52);
  EXPECT_EQ(restPass, 53);
  EXPECT_EQ(c.altitude, 0);
  EXPECT_EQ(c.altSpeed, 0);
}

TEST_F(CharTest, SetAltitudeWithoutSpeedKeepsTheSpeedAndFallsBack) {
  Character& c = MakeChar();
  c.altSpeed = -2;
  // Without a speed argument the altitude is set and the character is mid-air, but the speed stays
  // as it was.
  CharSetAltitude(c, 30);
  EXPECT_TRUE(c.isMidAir);
  EXPECT_EQ(c.altSpeed, -2);
  c.altSpeed = 0;
  CharSetAltitude(c, 30);
  // Two passes are needed: the first moves by a speed of 0 and only lowers it to -0.4, the second
  // brings the altitude to 29.6.
  CharsEndStep();
  CharsEndStep();
  EXPECT_LT(c.altitude, 30);
}

TEST_F(CharTest, DeadCharacterBouncesOnceAtSixtyPercent) {
  Character& c = MakeChar();
  c.dead = true;
  c.deadBounce = true;
  // The pass moves the altitude from 1 to -7.6, below the ground, and the speed to -9. The bounce
  // turns that into 9 * 0.6 = 5.4 upwards and uses up deadBounce, so the next landing is final.
  CharSetAltitude(c, 1, -8.6);  // after the update the speed is -9
  CharsEndStep();
  EXPECT_TRUE(c.justLanded);
  EXPECT_FALSE(c.deadBounce);
  EXPECT_NEAR(c.altSpeed, 5.4, 1e-9);
  CharsEndStep();
  EXPECT_GT(c.altitude, -7.6) << "it leaves the ground again";
  int passes = 0;
  while (c.isMidAir && passes < 200) {
    CharsEndStep();
    ++passes;
  }
  EXPECT_FALSE(c.isMidAir) << "the second landing ends the flight";
  EXPECT_EQ(c.altitude, 0);
}

struct DrawnCase {
  double altitude;
  double y;
  double depth;
};

TEST_F(CharTest, DrawnPositionAndDepthFollowBobAndAltitude) {
  // With sin01 at 1 the bob lowers the drawn y by 3, and altitude raises it: 500 + 3 - 40 = 463.
  // Depth leaves the bob out, so it does not flicker: -(10000 + 500 + 40) = -10540.
  const DrawnCase cases[] = {{0, 503, -10500}, {40, 463, -10540}};
  for (const DrawnCase& k : cases) {
    Character& c = MakeChar(300, 500);
    c.inView = true;
    // Written directly instead of through CharSetAltitude, so the character is not mid-air and the
    // pass leaves the height alone.
    c.altitude = k.altitude;
    c.basex = 320;
    misc_->sin01 = 1;
    CharsEndStep();
    EXPECT_EQ(c.x, 320);
    EXPECT_NEAR(c.y, k.y, 1e-9) << "altitude " << k.altitude;
    EXPECT_NEAR(c.depth, k.depth, 1e-9) << "altitude " << k.altitude;
    // The top edge lies half the height of 128 above the drawn position.
    EXPECT_NEAR(c.top, k.y - 64, 1e-9) << "the rectangle follows the drawn position";
    EXPECT_EQ(c.basexp, 320);
    W().Destroy(&c);
  }
}

TEST_F(CharTest, HigherCharacterOnTheSameLineDrawsOnTop) {
  Character& low = MakeChar(100, 700);
  Character& high = MakeChar(200, 700);
  low.inView = high.inView = true;
  high.altitude = 30;
  high.isMidAir = false;  // hold it there for this pass
  CharsEndStep();
  EXPECT_LT(high.depth, low.depth);
}

TEST_F(CharTest, FlashStartedOffScreenIsDroppedAtTheNextPass) {
  Character& off = MakeChar();
  Character& on = MakeChar();
  // Both stand on the same spot and characters start with inView false, so this flag alone makes
  // the difference.
  on.inView = true;
  for (Character* c : {&off, &on}) {
    c->flashing = true;
    c->blend = 0x5F5FD3;
  }
  CharsEndStep();
  EXPECT_FALSE(off.flashing);
  EXPECT_EQ(off.blend, static_cast<std::uint32_t>(off.blendColor));
  EXPECT_TRUE(on.flashing) << "a flash in view runs on";
}

TEST_F(CharTest, CreationSetsLogicPositionRectangleAndFirstAlarm) {
  Character& c = MakeChar(250, 400);
  EXPECT_EQ(c.basex, 250);
  EXPECT_EQ(c.basey, 400);
  EXPECT_EQ(c.spawnx, 250);
  EXPECT_EQ(c.width, 80);
  EXPECT_EQ(c.height, 128);
  EXPECT_FALSE(c.isStatic);
  EXPECT_FALSE(c.inView);
  EXPECT_EQ(c.alarm[0], 1);
  EXPECT_EQ(c.type, -1);
  EXPECT_EQ(c.bag.capacity, 1);
  // The angle is random, so only its range can be checked.
  EXPECT_GE(c.earAngle[0], 0);
  EXPECT_LE(c.earAngle[0], 360);
}

TEST_F(CharTest, StateChangeKeepsThePreviousStateAndArmsTheDelay) {
  Character& c = MakeChar();
  c.state = 3;
  CharStateChange(c, 7);
  EXPECT_EQ(c.statePrev, 3);
  EXPECT_EQ(c.state, 7);
  // With no delay given, the character's own idleTime is used; the call below passes 25 and gets
  // 25.
  EXPECT_EQ(c.mDelay, c.idleTime);
  CharStateChange(c, 8, 25);
  EXPECT_EQ(c.statePrev, 7);
  EXPECT_EQ(c.mDelay, 25);
}

}  // namespace
