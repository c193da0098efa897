// The side-on knock: the lift only when grounded, flying or forced; the sideways push unless the
// character already moves that way at least as fast.
#include <gtest/gtest.h>

#include "characters/knockback.h"
#include "tests/characters/char_fixture.h"

namespace {

using fdtest::CharTest;

struct HardCase {
  const char* name;
  bool onGround, flying, force;
  double hSpeed;  // speed before the knock
  int side;
  double weight;
  double wantVSpeed, wantBaseyMove;
  double wantHSpeed;
  int wantDir;
  double wantBasexMove;
};

TEST_F(CharTest, KnockBackHardLiftsAndPushes) {
  const HardCase cases[] = {
      // Grounded, standing: full lift, push split by weight, moved twice the speed.
      {"grounded", true, false, false, 0, 1, 2, -5, -10, 3, 1, 6},
      // In the air: no lift, push still applies.
      {"airborne", false, false, false, 0, -1, 1, 0, 0, -6, -1, -12},
      {"flying", false, true, false, 0, 1, 1, -10, -10, 6, 1, 12},
      {"forced", false, false, true, 0, 1, 1, -10, -10, 6, 1, 12},
      // Already faster the same way: speed and facing kept.
      {"already faster", true, false, false, 9, 1, 1, -10, -10, 9, -1, 0},
      // Moving the other way: turned round.
      {"reversed", true, false, false, 9, -1, 1, -10, -10, -6, -1, -12},
  };
  for (const HardCase& k : cases) {
    Character& c = MakeChar(1000, 1000);
    c.onGround = k.onGround;
    c.flying = k.flying;
    c.hSpeed = k.hSpeed;
    c.thSpeed = 0;
    c.weight = k.weight;
    c.dir = -1;
    const double lift = -10, push = 6;
    KnockBackHard(c, k.side, lift, push, true, k.force);
    EXPECT_DOUBLE_EQ(c.vSpeed, k.wantVSpeed) << k.name;
    EXPECT_DOUBLE_EQ(c.basey - 1000, k.wantBaseyMove) << k.name;
    EXPECT_DOUBLE_EQ(c.hSpeed, k.wantHSpeed) << k.name;
    EXPECT_EQ(c.dir, k.wantDir) << k.name;
    EXPECT_DOUBLE_EQ(c.basex - 1000, k.wantBasexMove) << k.name;
    EXPECT_TRUE(c.kb) << k.name;
    EXPECT_EQ(c.kbCooldown, 10) << k.name;
    W().Destroy(&c);
  }
}

TEST_F(CharTest, KnockBackHardSurvivesZeroWeight) {
  Character& c = MakeChar(1000, 1000);
  c.onGround = true;
  c.weight = 0;
  KnockBackHard(c, 1, -4, 3);
  EXPECT_DOUBLE_EQ(c.vSpeed, -4);
  EXPECT_DOUBLE_EQ(c.hSpeed, 3);
}

}  // namespace
