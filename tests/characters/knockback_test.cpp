// Knock-back: how far a push carries, the hop and spin, the kind-wide knock, and the blast ring
// that knocks each character once.
#include "characters/knockback.h"

#include <gmock/gmock.h>

#include <cmath>

#include "customers/guest.h"
#include "tests/characters/char_fixture.h"

namespace {

using fdtest::CharTest;

// One push: its starting power, the pixels it should carry and the number of updates that move the
// character. The numbers fit a push that loses 0.25 before each move: power 4 moves 3.75, 3.5 ...
// 0.25, which is 15 moves adding up to 30.
struct PushCase {
  double power;
  double distance;
  int frames;
};

TEST_F(CharTest, PushDiesAwayOverTheExpectedDistance) {
  const PushCase cases[] = {{4, 30, 15}, {8, 124, 31}};
  for (const PushCase& k : cases) {
    Character& c = MakeChar(1000, 1000);
    KnockbackChar(c, 0, k.power);
    int moving = 0;
    // The cap of 100 turns a knock that never ends into a failed check instead of a hang.
    for (int i = 0; i < 100 && c.kb; ++i) {
      const double before = c.basex;
      KnockbackPushUpdate(c);
      // Only updates that change the position count, so an update that merely ends the knock is
      // left out of the total.
      if (c.basex != before) ++moving;
    }
    EXPECT_FALSE(c.kb);
    EXPECT_NEAR(c.basex - 1000, k.distance, 1e-9) << "power " << k.power;
    EXPECT_EQ(moving, k.frames) << "power " << k.power;
    EXPECT_NEAR(c.basey, 1000, 1e-9);
    W().Destroy(&c);
  }
}

TEST_F(CharTest, ChefStepCarriesAKnockOfEight) {
  PlayerFighter& chef = MakeChef(1000, 1000);
  KnockbackChar(chef, 90, 8);  // up the screen
  // Here the push is driven by the world's own steps, not by direct calls. Forty steps leave room
  // for the 31 moves that a power of 8 needs.
  Steps(40);
  EXPECT_FALSE(chef.kb);
  EXPECT_NEAR(chef.basey, 1000 - 124, 1e-6);
  EXPECT_NEAR(chef.basex, 1000, 1e-6);
}

TEST_F(CharTest, HopWithOneSpinEndsAfterBothPushAndSpin) {
  Character& c = MakeChar();
  c.inView = true;
  // Power 1 is spent after moves of 0.75, 0.5 and 0.25, long before the single spin of 360 degrees
  // ends, so the spin decides how long the knock lasts.
  KnockbackChar(c, 0, 1, 10, 1);
  EXPECT_EQ(c.altitude, 10);
  EXPECT_EQ(c.altSpeed, 10);
  EXPECT_EQ(c.kbRoll, 360);
  double peak = 0;
  int frames = 0;
  while (c.kb && frames < 200) {
    // The push is updated before the end step, as the frame count below relies on: the 36th end
    // step finishes the spin, and only the push update of frame 37 can see that and clear kb.
    KnockbackPushUpdate(c);
    CharsEndStep();
    peak = std::max(peak, c.altitude);
    ++frames;
    // At ten degrees a frame the 35th frame shows 350; the next one completes the turn and sets
    // the angle to 0.
    if (frames == 35) {
      EXPECT_EQ(c.angle, 350);
    }
    if (frames == 10) {
      EXPECT_TRUE(c.kb) << "the push is over, the spin is not";
    }
  }
  // The lift of 10 plus a climb of 10 + 9.6 + ... + 0.4 = 130 makes 140.
  EXPECT_NEAR(peak, 140, 1e-9);
  EXPECT_EQ(c.angle, 0) << "set upright when the spin runs out";
  EXPECT_EQ(frames, 37) << "36 frames of spin, then the owner ends the knock";
}

TEST_F(CharTest, SpinTurnsTenDegreesAFrameForThirtySixFrames) {
  Character& c = MakeChar();
  c.inView = true;
  // Facing left turns the spin the other way, so the angles run -10, -20 and so on.
  c.bdir = -1;
  KnockbackChar(c, 0, 0, 0, 1);
  int frames = 0;
  while (c.kbRoll > 0 && frames < 100) {
    CharsEndStep();
    ++frames;
    // The last step is left out because it sets the angle to 0 and not to -360.
    if (c.kbRoll > 0) {
      EXPECT_EQ(c.angle, -10.0 * frames);
    }
  }
  EXPECT_EQ(frames, 36);
  EXPECT_EQ(c.angle, 0);
  EXPECT_TRUE(c.kb) << "the push is not yet run down by any owner";
  // Even a push of zero power keeps kb set until one push update runs after the spin.
  KnockbackPushUpdate(c);
  EXPECT_FALSE(c.kb);
}

TEST_F(CharTest, HopKeepsAtMostTenOfTheUpwardSpeed) {
  struct Case {
    double altSpeed, height, expected;
  };
  // Upward speed is capped at 10 and a fall is dropped before the hop height is added: 12 with a
  // hop of 5 gives 10 + 5 = 15, and -3 with 5 gives 5.
  const Case cases[] = {{12, 0, 10}, {4, 0, 4}, {-3, 5, 5}, {12, 5, 15}};
  for (const Case& k : cases) {
    Character& c = MakeChar();
    c.altSpeed = k.altSpeed;
    KnockbackChar(c, 0, 0, k.height);
    EXPECT_EQ(c.altSpeed, k.expected) << k.altSpeed << " / " << k.height;
    EXPECT_TRUE(c.isMidAir);
    EXPECT_EQ(c.kbCooldown, 10);
    W().Destroy(&c);
  }
}

TEST_F(CharTest, RatioScalesPowerAndHop) {
  Character& c = MakeChar();
  // With a ratio of 0.5 the power 4 becomes 2 and the hop speed 6 becomes 3.
  c.kbRatio = 0.5;
  KnockbackChar(c, 45, 4, 6);
  EXPECT_EQ(c.kbPower, 2);
  EXPECT_EQ(c.altitude, 6) << "the lift itself is not scaled";
  EXPECT_EQ(c.altSpeed, 3);
}

TEST_F(CharTest, KindWideKnockReachesOnlyThatKind) {
  PlayerFighter& chef = MakeChef();
  Guest& guest = *W().Create<Guest>(0, 0);
  // The chef is a PlayerFighter but is reached through the Player kind, so the knock has to
  // include derived kinds.
  KnockbackChar(Player::StaticKind(), 0, 0, 10, 1);
  EXPECT_TRUE(chef.kb);
  EXPECT_EQ(chef.kbRoll, 360);
  EXPECT_FALSE(guest.kb);
}

// A character standing with its feet at (fx, fy).
Character& StandAt(fdtest::CharTest& t, double fx, double fy) {
  // The object's origin lies 60 px above its feet. The blast tests place characters by their feet,
  // since ground is what the blast measures to.
  Character& c = *engine::GetWorld().Create<Character>(fx, fy - 60);
  c.ground = fy;
  return c;
}

TEST_F(CharTest, BlastRadiusRunsItsCourseAndEndsAfter22EndSteps) {
  Blast* b = ExplosionBlastCreate(500, 500);
  EXPECT_EQ(b->spriteSize, 256);
  engine::Ref<Blast> ref(b);
  // The growth starts at 3 from a radius of 50 and rises by 2 a step: 53, 58, 65 and so on. After
  // 193 the next growth of 25 would give 218, which is held at 200.
  const double radii[] = {53, 58, 65, 74, 85, 98, 113, 130, 149, 170, 193, 200};
  for (double r : radii) {
    W().Step();
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->radius, r);
  }
  EXPECT_NEAR(ref->scale, 200 * 2 / 256.0 * 0.9, 1e-9);
  // These nine steps follow the twelve above. The ring fades at steps 12 to 21, ten times in all,
  // so alpha is already -0.2 while the object still exists.
  Steps(9);
  ASSERT_TRUE(ref) << "21 end steps";
  EXPECT_NEAR(ref->alpha, 0.3 - 10 * 0.05, 1e-9) << "the full-size ring fades from its first frame";
  W().Step();
  EXPECT_FALSE(ref) << "gone at the 22nd";
}

TEST_F(CharTest, BlastHitsEachCharacterOnceAndNotHighFliers) {
  Character& near = StandAt(*this, 530, 500);
  Character& flier = StandAt(*this, 470, 500);
  // Both characters stand 30 px from the centre, so the altitude is what spares this one.
  flier.altitude = 20;
  flier.isMidAir = false;
  ExplosionBlastCreate(500, 500, 1);
  W().Step();
  EXPECT_TRUE(near.kb);
  EXPECT_EQ(near.kbDirection, 0) << "away from the centre";
  EXPECT_FALSE(flier.kb);
  // The knock is wiped by hand while the ring still has most of its life left; a second hit would
  // set kb again.
  near.kb = false;
  near.kbPower = 0;
  Steps(25);
  EXPECT_FALSE(near.kb) << "hit only once";
}

TEST_F(CharTest, BlastReachesFarCharacterAtRadius130AtHalfStrength) {
  // Power and altitude are checked against ranges, so several blasts are sampled.
  for (int run = 0; run < 8; ++run) {
    Character& c = StandAt(*this, 500, 620);  // 120 px below the centre
    Blast* b = ExplosionBlastCreate(500, 500);
    engine::Ref<Blast> ref(b);
    int steps = 0;
    while (!c.kb && steps < 30) {
      W().Step();
      ++steps;
    }
    ASSERT_TRUE(c.kb);
    // The radius reaches 130 at the end of step 8, and the next step tests it before growing it.
    // The character at 120 px is therefore missed at 113 and caught at step 9.
    EXPECT_EQ(steps, 9) << "the end step that tests radius 130";
    EXPECT_EQ(c.kbDirection, 270);
    EXPECT_GE(c.kbPower, 3.5);
    EXPECT_LE(c.kbPower, 7.5);
    EXPECT_GE(c.altitude, 5);
    EXPECT_LE(c.altitude, 10);
    EXPECT_EQ(c.kbRoll, 0);
    W().Destroy(&c);
    // The ring outlives the hit, so it is removed here, and one more step is run before the next
    // round begins.
    if (ref) W().Destroy(ref.Get());
    W().Step();
  }
}

TEST_F(CharTest, BlastSparesTheIgnoredAndSpinsItsTrigger) {
  Character& ignored = StandAt(*this, 510, 500);
  Character& trig = StandAt(*this, 490, 500);
  Guest& guest = *W().Create<Guest>(545, 440);  // far enough apart not to bump
  guest.ground = 500;
  PlayerFighter& chef = MakeChef(455, 450);
  chef.ground = 510;
  ExplosionBlastCreate(500, 500, 1, &ignored, &trig);
  Steps(3);
  EXPECT_FALSE(ignored.kb);
  EXPECT_TRUE(trig.kb);
  EXPECT_EQ(trig.kbRoll, 360);
  EXPECT_GE(trig.altitude, 14) << "the trigger hops 4 higher";
  EXPECT_TRUE(guest.kb);
  EXPECT_TRUE(chef.kb);
  ExplosionBlastCreate(500, 500, 1, Guest::StaticKind());
  // The second blast has not stepped yet, so clearing the flags now loses nothing. The first ring
  // is still alive but has already used its one hit on both, which leaves the second as the only
  // source of a new knock.
  guest.kb = chef.kb = false;
  // High characters are spared, so both are put back on the ground before the second blast is
  // judged.
  guest.altitude = chef.altitude = 0;
  Steps(3);
  EXPECT_FALSE(guest.kb) << "its kind is ignored";
  EXPECT_TRUE(chef.kb);
}

}  // namespace
