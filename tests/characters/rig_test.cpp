// The sprite rig: the pose table, the leg swing, rotation easing and spins, where each part
// sits, the order of the drawn layers, and the colour flashes.
#include "characters/rig.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "customers/guest.h"
#include "engine/gfx/draw.h"
#include "tests/characters/char_fixture.h"

namespace {

namespace gfx = engine::gfx;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Poses a character with fixed clocks and reads the result from its fields, or draws it and reads
// the calls back from the draw trace. The trace is shared by the whole program, so it is switched
// off and emptied both before and after each test; otherwise one test's calls could turn up in the
// next. Layers turns traced calls into part names, which lets the tests compare drawing order as
// plain lists.
class RigTest : public fdtest::CharTest {
 protected:
  void SetUp() override {
    CharTest::SetUp();
    gfx::TraceEnable(false);
    gfx::TraceClear();
  }
  void TearDown() override {
    gfx::TraceEnable(false);
    gfx::TraceClear();
    CharTest::TearDown();
  }
  // A rigged character standing at its drawn position, bob off so the anchors are exact.
  Character& MakeRigged(double x = 500, double y = 400) {
    Character& c = MakeChar(x, y);
    RigInit(c);
    // The drawn position is set by hand because many tests pose the character without running the
    // end-step pass, which otherwise sets it from the base.
    c.x = x;
    c.y = y;
    c.bodyWiggleMax = 0;
    return c;
  }
  // Fixes the two clock values that the idle and ear movements read, so poses can be compared with
  // exact numbers.
  void Clocks(double s1, double s3) {
    misc_->sin01 = s1;
    misc_->sin03 = s3;
  }
  static std::string Name(gfx::SpriteId s) {
    const gfx::SpriteInfo* info = gfx::SpriteGet(s);
    return info ? info->name : "";
  }
  // RigDraw's calls, named by layer: the sprite tells the part, the position tells which one.
  std::vector<std::string> Layers(Character& c) {
    // The trace is open only around RigDraw, so the list holds nothing but this character's calls.
    gfx::TraceClear();
    gfx::TraceEnable(true);
    RigDraw(c);
    gfx::TraceEnable(false);
    std::vector<std::string> out;
    for (const gfx::TraceEntry& e : gfx::Trace()) {
      auto at = [&](double x, double y) {
        return std::fabs(e.x - x) < 1e-6 && std::fabs(e.y - y) < 1e-6;
      };
      // A call that matches no part keeps this label, so an unexpected draw shows up by its sprite
      // name and fails the comparison.
      std::string label = "?" + e.sprite;
      // Both legs share a sprite and differ only in position, as do the ears and the eyes. Body,
      // pants and neck share a position and differ only in sprite, so a test must give them
      // different sprites.
      if (e.sprite == Name(c.legSprite) && at(c.f2x, c.f2y))
        label = "farLeg";
      else if (e.sprite == Name(c.legSprite) && at(c.f1x, c.f1y))
        label = "nearLeg";
      else if (e.sprite == Name(c.earSprite) && at(c.r2x, c.r2y))
        label = "farEar";
      else if (e.sprite == Name(c.earSprite) && at(c.r1x, c.r1y))
        label = "nearEar";
      else if (e.sprite == Name(c.eyeSprite) && at(c.e1x, c.e1y))
        label = "frontEye";
      else if (e.sprite == Name(c.eyeSprite) && at(c.e2x, c.e2y))
        label = "rearEye";
      else if (e.sprite == Name(c.bodySprite) && at(c.x, c.y))
        label = "body";
      else if (e.sprite == Name(c.snoutSprite) && at(c.sx, c.sy))
        label = "snout";
      else if (e.sprite == Name(c.hatSprite) && at(c.hx, c.hy))
        label = "hat";
      else if (e.sprite == Name(c.pantsSprite) && at(c.x, c.y))
        label = "pants";
      else if (e.sprite == Name(c.neckSprite) && at(c.x, c.y))
        label = "neck";
      else if (e.sprite == Name(c.glassSprite) && at(c.ex, c.ey))
        label = "glasses";
      else if (e.sprite == "sprite_item_blanket" && at(c.x, c.y))
        label = "blanket";
      out.push_back(label);
    }
    return out;
  }
};

// ---- Pose.

TEST_F(RigTest, PoseTableSetsPartAnglesTargetAndEarDistance) {
  // One row of inputs and the pose they give. Index 0 of each pair is the near or front part and
  // index 1 the far or rear one. Whether dir and bdir agree decides if the character moves with
  // its facing or against it.
  struct Case {
    const char* name;
    bool midAir;
    double altSpeed, mSpeed;
    int dir, bdir;
    std::array<double, 2> eyes, ears, legs;
    double target, earDist;
  };
  // s1 = 0.5, s3 = -0.2, lean 5; ears preset to (7, 8) show where a row leaves them alone.
  const Case cases[] = {
      {"rising with the facing", true, 2, 0, 1, 1, {10, 10}, {43, -47}, {-31, -31}, 5, -3},
      {"rising against it", true, 2, 0, 1, -1, {10, 10}, {58, -2}, {29, 29}, -5, -3},
      {"falling with the facing", true, -2, 0, -1, -1, {-30, -30}, {-47, 43}, {29, 29}, 10, 3},
      {"falling against it", true, 0, 0, 1, -1, {0, 0}, {58, -2}, {29, 29}, -5, 3},
      {"standing", false, 0, 0, 1, 1, {-10, -10}, {5, -15}, {0, 0}, 0, 0},
      {"walking with the facing",
       false,
       0,
       8,
       -1,
       -1,
       {-10, -10},
       {-2, 2},
       {25.92, -25.92},
       -15,
       0},
      {"walking against it", false, 0, 8, 1, -1, {-10, -10}, {7, 8}, {25.92, -25.92}, -5, 0},
  };
  Clocks(0.5, -0.2);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Each row gets a new character, since the angle and leg phase carry over from one call to the
    // next.
    Character& c = MakeRigged();
    c.maxBodyLean = 5;
    c.isMidAir = k.midAir;
    c.altSpeed = k.altSpeed;
    c.mSpeed = k.mSpeed;
    c.dir = k.dir;
    c.bdir = k.bdir;
    c.earAngle = {7, 8};
    // A value that no row expects, so the zeros in the ground rows prove that the field was
    // written.
    c.earDistWiggle = 9;
    RigAlignBodyParts(c);
    EXPECT_EQ(c.bodyLean, 5);
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_NEAR(c.eyeAngle[i], k.eyes[i], 1e-9) << "eye " << i;
      EXPECT_NEAR(c.earAngle[i], k.ears[i], 1e-9) << "ear " << i;
      EXPECT_NEAR(c.legAngle[i], k.legs[i], 1e-9) << "leg " << i;
    }
    EXPECT_EQ(c.targetAngle, k.target);
    EXPECT_EQ(c.earDistWiggle, k.earDist);
    // The target is set and approached in the same call: a target of -15 leaves the angle at -5.
    EXPECT_EQ(c.angle, AngleCloser(0, k.target, 5)) << "eased one step toward the target";
    EXPECT_EQ(c.snoutAngle, 0);
    W().Destroy(&c);
  }
}

TEST_F(RigTest, LegsSwingAsATriangleWaveScaledBySpeed) {
  // The expected step size, swing range and near-leg phase after each call for one speed.
  struct Case {
    double speed, spd, range;
    std::vector<double> phases;
  };
  // Both values grow with speed: 8 * 0.03 = 0.24 and 8 * 13.5 = 108. At speed 2 the step would be
  // 0.06, so the floor of 0.1 applies. After 0.96 another step would pass 1, so the swing turns
  // round there.
  const Case cases[] = {
      // The chef's top speed: ±108 degrees, 0.24 a step; it turns at once at the top and rests
      // a step at the bottom.
      {8,
       0.24,
       108,
       {0.24, 0.48, 0.72, 0.96, 0.72, 0.48, 0.24, 0, -0.24, -0.48, -0.72, -0.96, -0.96, -0.72}},
      // Slow walkers keep the floor step of 0.1.
      {2, 0.1, 27, {0.1, 0.2, 0.3}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.speed);
    Character& c = MakeRigged();
    c.mSpeed = k.speed;
    for (std::size_t i = 0; i < k.phases.size(); ++i) {
      RigAlignBodyParts(c);
      EXPECT_NEAR(c.legSpd, k.spd, 1e-12);
      EXPECT_NEAR(c.legRange, k.range, 1e-12);
      EXPECT_NEAR(c.legPos[0], k.phases[i], 1e-9) << "step " << i;
      // The phase runs between -1 and 1, and the range turns it into degrees.
      EXPECT_NEAR(c.legAngle[0], k.phases[i] * k.range, 1e-7) << "step " << i;
      EXPECT_EQ(c.legAngle[1], -c.legAngle[0]) << "the far leg mirrors the near one";
    }
    W().Destroy(&c);
  }
}

TEST_F(RigTest, StoppingResetsThePhaseAndWalkingAgainStartsUpward) {
  Character& c = MakeRigged();
  c.mSpeed = 8;
  // Six steps reach 0.24, 0.48, 0.72, 0.96, 0.72 and 0.48, so the leg is on its way down when the
  // character stops.
  for (int i = 0; i < 6; ++i) RigAlignBodyParts(c);
  ASSERT_LT(c.legDir[0], 0);
  c.mSpeed = 0;
  // One call at zero speed must reset the phase and both directions. If the old direction were
  // kept, the next walk would start at -0.24 instead of 0.24.
  RigAlignBodyParts(c);
  EXPECT_THAT(c.legAngle, ElementsAre(0, 0));
  EXPECT_THAT(c.legPos, ElementsAre(0, 0));
  EXPECT_THAT(c.legDir, ElementsAre(1, -1));
  c.mSpeed = 8;
  RigAlignBodyParts(c);
  EXPECT_NEAR(c.legPos[0], 0.24, 1e-12);
}

TEST_F(RigTest, EasingStepsFiveDegreesWithoutWrapping) {
  Character& c = MakeRigged();
  // The short way from 350 to 0 is 10 degrees up through 360, but the easing treats angles as
  // plain numbers and goes down: 350 / 5 = 70 steps.
  c.angle = 350;
  RigSetTargetAngle(c, 0);
  ASSERT_TRUE(c.adjustAngle);
  int steps = 0;
  while (c.adjustAngle && steps < 200) {
    const double before = c.angle;
    RigUpdateImageAngle(c);
    ++steps;
    EXPECT_EQ(c.angle, before - 5) << "down through 345, 340 ..., never up through 360";
  }
  EXPECT_EQ(steps, 70);
  EXPECT_EQ(c.angle, 0);

  // The third argument skips the easing: the angle is set at once and no adjustment is left
  // pending.
  RigSetTargetAngle(c, 42, true);
  EXPECT_EQ(c.angle, 42);
  EXPECT_FALSE(c.adjustAngle);
}

TEST_F(RigTest, SpinRunsItsStepsDipsAndEndsUprightWithAHopOnlyOnTheGround) {
  struct Case {
    bool onGround;
    double speed;
    double lift;
  };
  // A turn of 360 at 16 degrees a step takes 22.5 steps, so it ends on the 23rd. The sign of the
  // speed changes neither the length nor the hop.
  const Case cases[] = {{false, 16, 0}, {true, 16, 4}, {true, -16, 4}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.onGround) + " " + std::to_string(k.speed));
    Character& c = MakeRigged(500, 400);
    c.inView = true;
    c.onGround = k.onGround;
    RigRoll(c, 360, k.speed);
    EXPECT_TRUE(c.rolling);
    EXPECT_EQ(c.rollSpeedAbs, 16);
    int steps = 0;
    double dip = 0;
    while (c.rolling && steps < 100) {
      CharsEndStep();  // the real pass: the drawn y is set from the base each frame
      // A larger y is lower on the screen, so this measures how far the figure sinks below its
      // base.
      dip = std::max(dip, c.y - c.basey);
      ++steps;
    }
    EXPECT_EQ(steps, 23);
    // The dip is sampled only every 16 degrees, so its highest sample may fall just short of the
    // full 32.
    EXPECT_GT(dip, 31.9);
    EXPECT_LE(dip, 32);
    EXPECT_EQ(c.angle, 0);
    EXPECT_EQ(c.roll, 0);
    // Up is a smaller y, so the closing hop moves basey from 400 to 396 and leaves a vertical
    // speed of -4. In the air there is no hop.
    EXPECT_NEAR(400 - c.basey, k.lift, 1e-12);
    EXPECT_EQ(c.vSpeed, -k.lift);
    EXPECT_EQ(c.jumpCount, 0) << "the end hop is not a real jump";
    W().Destroy(&c);
  }
}

TEST_F(RigTest, SleeperTipsOverAtTheEasingRateAndLosesItsBobForGood) {
  for (int bdir : {1, -1}) {
    SCOPED_TRACE(bdir);
    Character& c = MakeRigged();
    c.bodyWiggleMax = 3;
    c.bdir = c.dir = bdir;
    c.sleeping = true;
    // Eighteen steps of 5 degrees reach 90, with the sign taken from the facing.
    for (int i = 1; i <= 18; ++i) {
      RigAlignBodyParts(c);
      EXPECT_EQ(c.angle, 5.0 * i * bdir);
    }
    RigAlignBodyParts(c);
    EXPECT_EQ(c.angle, 90.0 * bdir);
    c.sleeping = false;
    RigAlignBodyParts(c);
    EXPECT_EQ(c.bodyWiggleMax, 0) << "waking does not bring the bob back";
    W().Destroy(&c);
  }
}

TEST_F(RigTest, HopLiftsTheBaseAndOnlyARealOneCounts) {
  for (bool real : {true, false}) {
    Character& c = MakeRigged();
    c.basey = 400;
    c.onGround = true;
    c.kb = true;
    RigJump(c, -6, 2, real);
    // The upward speed is applied to the base at once, 400 - 6 = 394, which takes the character
    // off the ground before the next step.
    EXPECT_EQ(c.basey, 394);
    EXPECT_EQ(c.vSpeed, -6);
    EXPECT_EQ(c.hSpeed, 2);
    EXPECT_EQ(c.thSpeed, 2);
    EXPECT_FALSE(c.onGround);
    // A hop of either sort cancels a running knock; only the jump counter and the jumping flag
    // depend on the last argument.
    EXPECT_FALSE(c.kb);
    EXPECT_EQ(c.jumpCount, real ? 1 : 0);
    EXPECT_EQ(c.jumping, real);
    W().Destroy(&c);
  }
}

TEST_F(RigTest, WalkingCharacterInViewIsPosedByThePassAndAnOffScreenOneKeepsItsPose) {
  Clocks(0, 0);
  Character& seen = MakeRigged(500, 400);
  Character& unseen = MakeRigged(600, 400);
  seen.inView = true;
  unseen.inView = false;
  // Both characters get the same speed and timer, so any difference after the pass comes from
  // inView.
  for (Character* c : {&seen, &unseen}) {
    c->mSpeed = 8;
    c->tempEyesTime = 2;
  }
  CharsEndStep();
  // The first step of the swing at speed 8: 0.24 * 108.
  EXPECT_NEAR(seen.legAngle[0], 25.92, 1e-9);
  EXPECT_EQ(seen.targetAngle, 15);
  EXPECT_EQ(seen.angle, 5);
  EXPECT_EQ(seen.tempEyesTime, 1);
  EXPECT_EQ(unseen.legAngle[0], 0);
  EXPECT_EQ(unseen.tempEyesTime, 2) << "a temporary face runs out only while seen";
  CharsEndStep();
  EXPECT_EQ(seen.tempEyesTime, 0);
  // A third pass shows that the timer stops at 0 and does not go negative.
  CharsEndStep();
  EXPECT_EQ(seen.tempEyesTime, 0);
}

// ---- Anchors.

TEST_F(RigTest, AnchorsOfAnUprightFigureAndTheirMirror) {
  // The pointers to members let one loop check every coordinate pair. The offsets are written for
  // a character facing right.
  struct Anchor {
    const char* name;
    double Character::*x;
    double Character::*y;
    double dx, dy;  // from the body centre, facing right
  };
  // The centres are points on circles round the body: the feet 36 px out at 265 degrees, the ears
  // 36 at 95, the eyes 38 at 55 and the snout 28 at 20. For the feet, 36 * cos(265) = -3.1376.
  // Each pair is then spread sideways from its centre: feet by 16, ears by 24, eyes by 12.5.
  const Anchor anchors[] = {
      {"feet centre", &Character::fx, &Character::fy, -3.1376, 35.8630},
      {"near foot", &Character::f1x, &Character::f1y, -19.1376, 35.8630},
      {"far foot", &Character::f2x, &Character::f2y, 12.8624, 35.8630},
      {"ear centre", &Character::rx, &Character::ry, -3.1376, -35.8630},
      {"near ear", &Character::r1x, &Character::r1y, -27.1376, -35.8630},
      {"far ear", &Character::r2x, &Character::r2y, 20.8624, -35.8630},
      {"eye centre", &Character::ex, &Character::ey, 21.7959, -31.1277},
      {"front eye", &Character::e1x, &Character::e1y, 34.2959, -31.1277},
      {"rear eye", &Character::e2x, &Character::e2y, 9.2959, -31.1277},
      {"hat point", &Character::hx, &Character::hy, 0, 0},
      {"snout", &Character::sx, &Character::sy, 26.3114, -9.5766},
  };
  Character& c = MakeRigged(500, 400);
  for (int bdir : {1, -1}) {
    SCOPED_TRACE(bdir);
    c.bdir = bdir;
    RigCalcSpritetPositions(c);
    for (const Anchor& a : anchors) {
      // Turning round mirrors x only; the heights stay the same.
      EXPECT_NEAR(c.*a.x - 500, a.dx * bdir, 1e-3) << a.name;
      EXPECT_NEAR(c.*a.y - 400, a.dy, 1e-3) << a.name;
    }
  }
}

TEST_F(RigTest, BobLeanAndPartAnglesMoveTheAnchors) {
  Character& c = MakeRigged(500, 400);
  c.bodyWiggle = 2;
  RigCalcSpritetPositions(c);
  EXPECT_NEAR(c.hy - 400, 1, 1e-9) << "the hat bobs half again as far as the body";
  // With hatWiggle at its default, a body bob of 2 moves the hat point by 1 more; with it at 0 the
  // hat point stays at the body centre. The distance to the feet shrinks from 36 to 34, which
  // cancels the bob.
  EXPECT_NEAR(std::hypot(c.fx - 500, c.fy - 400), 34, 1e-9) << "the feet stay on the ground";
  c.hatWiggle = 0;
  RigCalcSpritetPositions(c);
  EXPECT_NEAR(c.hy, 400, 1e-9);

  c.bodyWiggle = 0;
  c.bodyLean = 5;
  RigCalcSpritetPositions(c);
  // The lean of 5 is taken from the upright angle of 265, giving 260.
  EXPECT_NEAR(c.fx - 500, 36 * std::cos(260 * M_PI / 180), 1e-9) << "feet trail the lean";

  c.bdir = -1;
  c.bodyAngle = 10;
  c.legAngle = {20, -30};
  c.eyeAngle = {-10, 5};
  RigCalcSpritetPositions(c);
  // Facing left, a part's angle is subtracted from the body's: 10 - 20 = -10 and 10 + 30 = 40 for
  // the legs, 10 + 10 = 20 and 10 - 5 = 5 for the eyes.
  EXPECT_EQ(c.legAngleFixed0, -10);
  EXPECT_EQ(c.legAngleFixed1, 40);
  EXPECT_EQ(c.eyeAngleFixed0, 20);
  EXPECT_EQ(c.eyeAngleFixed1, 5);
}

TEST_F(RigTest, KindRecordReplacesTheParts) {
  Character& c = MakeRigged();
  EXPECT_EQ(Name(c.bodySprite), "sprite_char_1");
  EXPECT_EQ(c.sprite, c.bodySprite) << "the body is the collision shape";
  const Json bear = {{"ID", "bear"},
                     {"body", "sprite_char_bear_body"},
                     {"eye", "sprite_char_bear_eye"},
                     {"ear", "sprite_char_bear_ear"},
                     {"snout", "sprite_char_bear_snout"},
                     {"leg", "sprite_char_bear_leg"}};
  RigSpritesReset(c, bear);
  EXPECT_EQ(Name(c.bodySprite), "sprite_char_bear_body");
  EXPECT_EQ(Name(c.earSprite), "sprite_char_bear_ear");
  EXPECT_EQ(Name(c.legSprite), "sprite_char_bear_leg");
  EXPECT_EQ(c.sprite, c.bodySprite);
  // Without a record the default parts return. This has to come before the partial record below,
  // or the parts it lacks would still be the bear's.
  RigSpritesReset(c);
  EXPECT_EQ(Name(c.bodySprite), "sprite_char_1");
  RigSpritesReset(c, Json{{"ID", "odd"}, {"body", "sprite_char_bunny_body"}});
  EXPECT_EQ(Name(c.bodySprite), "sprite_char_bunny_body");
  EXPECT_EQ(Name(c.snoutSprite), "sprite_char_snout_1") << "a part the record lacks stays";
}

TEST_F(RigTest, AOneSpriteFigureDrawsOnlyThatSpriteUnderItsOutfit) {
  Character& c = MakeRigged();
  const gfx::SpriteId statue = gfx::SpriteFind("sprite_char_bear_body");
  // The replacement hides the separate legs and face too, so only the body layer is left until
  // RigSpritesReset brings them back.
  RigSpriteReplace(c, statue);
  EXPECT_EQ(c.bodySprite, statue);
  EXPECT_EQ(c.sprite, statue) << "the one sprite is the collision shape too";
  RigAlignBodyParts(c);
  EXPECT_THAT(Layers(c), ElementsAre("body"));
  RigSpritesReset(c);
  RigAlignBodyParts(c);
  EXPECT_GT(Layers(c).size(), 1u) << "the parts come back with a reset";
}

TEST_F(RigTest, CustomersGetTheRigOnCreation) {
  // Creating the customer is enough; the test makes no RigInit call.
  Guest& g = *W().Create<Guest>(300, 300);
  EXPECT_TRUE(g.rig);
  EXPECT_EQ(g.hatDepth, -1);
  EXPECT_EQ(g.defaultEyes, "itemNone");
  EXPECT_TRUE(g.drawEyes && g.drawEars && g.drawSnout) << "the bare kind shows its whole face";
}

// ---- Layers.

TEST_F(RigTest, FreshRigAndBareFaceDrawBackToFront) {
  Character& c = MakeRigged();
  RigAlignBodyParts(c);
  // The three face switches control eyes, ears and snout, while legs and body are drawn
  // regardless.
  c.drawEyes = c.drawEars = c.drawSnout = false;
  EXPECT_THAT(Layers(c), ElementsAre("farLeg", "body", "nearLeg"));
  c.drawEyes = c.drawEars = c.drawSnout = true;
  EXPECT_THAT(Layers(c), ElementsAre("farLeg", "farEar", "body", "frontEye", "rearEye", "nearEar",
                                     "nearLeg", "snout"));
}

TEST_F(RigTest, HatDepthSlotsTheHatIntoTheLayers) {
  struct Case {
    int depth;
    std::vector<std::string> layers;
  };
  const std::vector<std::string> back = {"farLeg", "farEar", "body"};
  // Adds a row's remaining layers to a copy of the three that come first in every row.
  auto with = [&](std::vector<std::string> rest) {
    std::vector<std::string> all = back;
    all.insert(all.end(), rest.begin(), rest.end());
    return all;
  };
  // From 2 down to -2, a lower depth draws the hat later and so over more of the figure. -4 shares
  // the place of 0 and -5 that of -2, while -3 and 3 have no place, so the hat is left out.
  const Case cases[] = {
      {2, with({"hat", "pants", "neck", "frontEye", "rearEye", "glasses", "nearEar", "nearLeg",
                "snout"})},
      {1, with({"pants", "hat", "neck", "frontEye", "rearEye", "glasses", "nearEar", "nearLeg",
                "snout"})},
      {0, with({"pants", "neck", "hat", "frontEye", "rearEye", "glasses", "nearEar", "nearLeg",
                "snout"})},
      {-4, with({"pants", "neck", "hat", "frontEye", "rearEye", "glasses", "nearEar", "nearLeg",
                 "snout"})},
      {-1, with({"pants", "neck", "frontEye", "rearEye", "glasses", "hat", "nearEar", "nearLeg",
                 "snout"})},
      {-2, with({"pants", "neck", "frontEye", "rearEye", "glasses", "nearEar", "hat", "nearLeg",
                 "snout"})},
      {-5, with({"pants", "neck", "frontEye", "rearEye", "glasses", "nearEar", "hat", "nearLeg",
                 "snout"})},
      {-3,
       with({"pants", "neck", "frontEye", "rearEye", "glasses", "nearEar", "nearLeg", "snout"})},
      {3, with({"pants", "neck", "frontEye", "rearEye", "glasses", "nearEar", "nearLeg", "snout"})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.depth);
    Character& c = MakeRigged();
    c.drawEyes = c.drawEars = c.drawSnout = true;
    c.hatSprite = gfx::SpriteFind("sprite_head_cook_hat");
    c.hasHat = true;
    c.hatDepth = k.depth;
    // Each outfit part gets its own sprite, because Layers can tell pants, neck and body apart by
    // nothing else.
    c.pantsSprite = gfx::SpriteFind("sprite_pants_cook_outfit");
    c.hasPants = true;
    c.neckSprite = gfx::SpriteFind("sprite_test_box");
    c.hasNeck = true;
    c.glassSprite = gfx::SpriteFind("sprite_test_ball");
    c.hasGlasses = true;
    c.bodyWiggle = 2;  // the hat point then differs from the body centre
    RigAlignBodyParts(c);
    EXPECT_THAT(Layers(c), ElementsAreArray(k.layers));
    W().Destroy(&c);
  }
}

TEST_F(RigTest, NeckDepthPantsSwitchAndSleeperLayers) {
  Character& c = MakeRigged();
  c.drawEyes = c.drawEars = c.drawSnout = true;
  c.neckSprite = gfx::SpriteFind("sprite_test_box");
  c.hasNeck = true;
  RigAlignBodyParts(c);

  // At -1 the neck piece moves from under the face to the very top.
  c.neckDepth = -1;
  EXPECT_THAT(Layers(c), ElementsAre("farLeg", "farEar", "body", "frontEye", "rearEye", "nearEar",
                                     "nearLeg", "snout", "neck"));
  c.neckDepth = 1;
  EXPECT_THAT(Layers(c), ElementsAre("farLeg", "farEar", "body", "frontEye", "rearEye", "nearEar",
                                     "nearLeg", "snout"))
      << "any other neck depth draws nothing";

  c.neckDepth = 0;
  // The flag alone must not draw anything, so "pants" is absent from the list below.
  c.hasPants = true;  // but no pants sprite
  c.hatSprite = gfx::SpriteFind("sprite_head_cook_hat");
  c.hatDepth = 0;
  c.hasHat = true;
  c.sleeping = true;
  EXPECT_THAT(Layers(c), ElementsAre("farLeg", "farEar", "body", "neck", "hat", "blanket",
                                     "frontEye", "rearEye", "nearEar", "snout"))
      << "the blanket covers the outfit but not the face, and hides the near leg";
}

TEST_F(RigTest, AnimatedLayersDrawTheirFrames) {
  Character& c = MakeRigged();
  const gfx::SpriteId box = gfx::SpriteFind("sprite_test_box");  // 4 frames
  c.neckSprite = box;
  c.hasNeck = true;
  // The frame moves on by this amount before the sprite is drawn, so the first draw shows frame 1
  // and not 0.
  c.neckAnim = 1;
  RigAlignBodyParts(c);
  std::vector<int> frames;
  for (int i = 0; i < 2; ++i) {
    gfx::TraceClear();
    gfx::TraceEnable(true);
    RigDraw(c);
    gfx::TraceEnable(false);
    for (const gfx::TraceEntry& e : gfx::Trace())
      if (e.sprite == "sprite_test_box") frames.push_back(e.frame);
  }
  EXPECT_THAT(frames, ElementsAre(1, 2)) << "the neck frame moves on at each draw";

  // The hat now uses the same sprite, so the neck has to be off or its frames would be mixed into
  // the list.
  c.hasNeck = false;
  c.hatSprite = box;
  c.hasHat = true;
  c.hatDepth = 0;
  // A fractional frame is cut down to a whole one when drawn: 3.5 shows frame 3.
  c.hatFrame = 3.5;
  gfx::TraceClear();
  gfx::TraceEnable(true);
  RigDraw(c);
  gfx::TraceEnable(false);
  frames.clear();
  for (const gfx::TraceEntry& e : gfx::Trace())
    if (e.sprite == "sprite_test_box") frames.push_back(e.frame);
  EXPECT_THAT(frames, ElementsAre(3));
}

TEST_F(RigTest, ChefDrawEventDrawsTheRig) {
  PlayerFighter& chef = MakeChef(1000, 1000);
  // One step runs untraced, so the trace afterwards holds a single frame.
  Steps(1);
  gfx::TraceClear();
  gfx::TraceEnable(true);
  Steps(1);
  gfx::TraceEnable(false);
  int body = 0, legs = 0;
  for (const gfx::TraceEntry& e : gfx::Trace()) {
    // The drawn position is compared exactly because it is handed to the draw call as it is. A
    // count of 2 would mean the rig was drawn twice in one frame.
    if (e.sprite == Name(chef.bodySprite) && e.x == chef.x && e.y == chef.y) ++body;
    if (e.sprite == Name(chef.legSprite)) ++legs;
  }
  EXPECT_EQ(body, 1);
  EXPECT_EQ(legs, 2);
}

// ---- Flashes.

// The blend state of each step, one letter a step ('C' colour, '-' rest), from the step the flash
// starts until it ends.
std::string FlashRun(Misc& misc, Character& c, int colour, int times, int frames) {
  // The phases turn at step numbers divisible by the phase length and not a set time after the
  // start, so the starting step has to be fixed for the run to be predictable.
  misc.step = 1;
  RigFlash(c, colour, times, frames);
  std::string run;
  for (int step = 1; step < 200; ++step) {
    misc.step = step;
    // Step 1 shows what RigFlash does by itself; from step 2 on, RigFlashing moves the flash
    // along.
    if (step > 1) RigFlashing(c);
    // Colour -1 hides the character instead of tinting it, so visible is read in place of the
    // blend.
    const bool coloured = colour == -1 ? !c.visible : c.blend == static_cast<std::uint32_t>(colour);
    run += coloured ? 'C' : '-';
    if (!c.flashing) break;
  }
  return run;
}

TEST_F(RigTest, FlashShowsItsPhasesAndEnds) {
  struct Case {
    int colour, times, frames;
    std::string run;
  };
  // Starting at step 1 with a length of 5, the first coloured phase covers steps 1 to 4 and is one
  // short. The rest are full, and three flashes end at step 30. With a length of 4, two flashes
  // end at step 16.
  const Case cases[] = {
      // Shown at once, turned at each multiple of 5, the last turn ends it in the same step.
      {0x3737C8, 3, 5,
       "CCCC-----CCCCC-----CCCCC-----"
       "-"},
      {0x3737C8, 1, 5,
       "CCCC-----"
       "-"},
      // A hiding flash: hidden for the coloured phases, seen again at the end.
      {-1, 2, 4,
       "CCC----CCCC----"
       "-"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.colour);
    Character& c = MakeRigged();
    EXPECT_EQ(FlashRun(*misc_, c, k.colour, k.times, k.frames), k.run);
    EXPECT_FALSE(c.flashing);
    EXPECT_TRUE(c.visible);
    // The blend must return to the character's own colour, since later drawing uses it.
    EXPECT_EQ(c.blend, static_cast<std::uint32_t>(c.blendColor));
    W().Destroy(&c);
  }
}

TEST_F(RigTest, FlashOfZeroLengthStillTurns) {
  Character& c = MakeRigged();
  // A length of 0 cannot be used as a divisor for the step number, yet the flash must still end,
  // here within four steps.
  RigFlash(c, 0x3737C8, 1, 0);
  for (int step = 1; step < 5 && c.flashing; ++step) {
    misc_->step = step;
    RigFlashing(c);
  }
  EXPECT_FALSE(c.flashing);
}

// ---- Variants and queries.

TEST_F(RigTest, BakeryIdNamesTheOutfitSprites) {
  Character& c = MakeRigged();
  c.ID = "PLAYER";
  c.pantsSprite = gfx::SpriteFind("sprite_pants_cook_outfit");
  RigUpdateBakeryId(c);
  // The id joins the character's ID, its body sprite and the outfit sprites in fixed places, with
  // "none" for each empty one, so two different outfits cannot shift into the same text.
  EXPECT_EQ(c.bakeryId, "PLAYER-sprite_char_1-none-sprite_pants_cook_outfit-none-none");
  EXPECT_FALSE(RigDrawBaked(c)) << "no baked sprite";
}

TEST_F(RigTest, OutfitPreviewDrawsFourthSecondFirstThird) {
  const gfx::SpriteId a = gfx::SpriteFind("sprite_test_box"),
                      b = gfx::SpriteFind("sprite_test_ball"),
                      d = gfx::SpriteFind("sprite_test_pig");
  gfx::TraceClear();
  gfx::TraceEnable(true);
  // The third sprite is -1 and is skipped, which leaves three draws: the fourth argument, the
  // second, then the first on top.
  RigDrawOutfit(10, 20, a, b, -1, d);
  gfx::TraceEnable(false);
  std::vector<std::string> names;
  for (const gfx::TraceEntry& e : gfx::Trace()) names.push_back(e.sprite);
  EXPECT_THAT(names, ElementsAre("sprite_test_pig", "sprite_test_ball", "sprite_test_box"));
}

TEST_F(RigTest, ClosestValidTargetSkipsSelfDeadAndTheWrongSideOfTheView) {
  cam_->vLeft = 0;
  cam_->vRight = 1000;
  cam_->vTop = 0;
  cam_->vBottom = 1000;
  Character& self = MakeRigged(100, 100);
  Character& dead = MakeRigged(120, 100);
  Character& near = MakeRigged(300, 100);
  Character& far = MakeRigged(600, 100);
  Character& off = MakeRigged(1500, 100);
  // No world step runs here, so the rectangles that the view test needs are brought up to date by
  // hand.
  for (Character* c : {&self, &dead, &near, &far, &off}) ObjectUpdateRect(*c);
  // At 20 px this is the closest other character, so the search finds the one at 200 px only if it
  // passes over the dead.
  dead.dead = true;
  EXPECT_EQ(RigFindClosestValidTarget(self, Character::StaticKind()), &near);
  // The flag reverses the view test: the target at 1400 px wins over nearer ones because it is the
  // only one outside the view.
  self.targetOffScreen = true;
  EXPECT_EQ(RigFindClosestValidTarget(self, Character::StaticKind()), &off);
  self.target = &dead;
  EXPECT_FALSE(RigHasValidTarget(self));
  self.target = &far;
  // The target is on screen while targetOffScreen is still set, so this check does not apply the
  // view rule of the search.
  EXPECT_TRUE(RigHasValidTarget(self));
}

TEST_F(RigTest, DumpCarriesThePose) {
  Character& c = MakeRigged();
  c.mSpeed = 8;
  RigAlignBodyParts(c);
  Json out = Json::object();
  RigDumpFields(c, out);
  // One call at walking speed has eased the angle by its first 5 degrees, and the dump must show
  // that current angle, not the target.
  EXPECT_EQ(out["angle"], 5);
  EXPECT_NEAR(out["legAngle"][0].get<double>(), 25.92, 1e-9);
  EXPECT_TRUE(out.contains("bodyLean") && out.contains("roll") && out.contains("vSpeed"));
}

}  // namespace
