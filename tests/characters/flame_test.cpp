// The flame decoration: its random start, growing in, burning out and shrinking away.
#include "characters/flame.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/characters/char_fixture.h"

namespace {

class FlameTest : public fdtest::CharTest {};

TEST_F(FlameTest, StartsWithOneOfItsSizesAndSpeeds) {
  // Sets keep each distinct value once, so sixty random flames reduce to the values that occur.
  // The comparisons at the end fail on a missing value as well as on an extra one.
  std::set<double> scales, maxes, speeds;
  for (int i = 0; i < 60; ++i) {
    auto* f = W().Create<Flame>(100, 300);
    scales.insert(f->scale);
    maxes.insert(f->scaleMax);
    speeds.insert(f->imageSpeed);
    EXPECT_DOUBLE_EQ(f->depth, -10000 - 300 + 50);
    EXPECT_EQ(f->life, 9999);
    EXPECT_GE(f->imageIndex, 0);
    EXPECT_LT(f->imageIndex, f->FrameCount());
    EXPECT_DOUBLE_EQ(f->xscale, f->scale);
    W().Destroy(f);
  }
  EXPECT_EQ(scales, (std::set<double>{0.2, 0.3, 0.4}));
  EXPECT_EQ(maxes, (std::set<double>{0.8, 0.9, 1.0}));
  EXPECT_EQ(speeds, (std::set<double>{0.2, 0.25, 0.3}));
}

TEST_F(FlameTest, GrowsBurnsOutAndShrinksAway) {
  auto* f = W().Create<Flame>(0, 0);
  // The random start values are overwritten so that the step counts below are exact.
  f->scale = 0.2;
  f->scaleMax = 0.9;
  f->life = 30;
  f->bdir = -1;
  // The reference empties when the flame removes itself, so the last loop can tell when the plain
  // pointer may no longer be used.
  engine::Ref<Flame> ref(f);
  int grow = 0;
  while (!f->scaled && grow < 100) {
    Steps(1);
    ++grow;
    EXPECT_LE(f->scale, 0.9 + 1e-9);
    EXPECT_LT(f->xscale, 0);  // mirrored by its facing
  }
  // From 0.2 to 0.9 in 7 steps is 0.1 a step.
  EXPECT_EQ(grow, 7);
  EXPECT_NEAR(f->scale, 0.9, 1e-9);
  // Counting goes on from the growth because life runs from the start: 7 steps of growing and 23
  // of burning make 30.
  int burn = grow;
  while (!f->hide && burn < 100) {
    Steps(1);
    ++burn;
  }
  EXPECT_EQ(burn, 30);
  EXPECT_NEAR(f->scale, 0.9, 1e-9);
  int shrink = 0;
  while (ref && shrink < 100) {
    Steps(1);
    ++shrink;
    if (ref) {
      EXPECT_FALSE(f->scaled);
      EXPECT_GT(f->scale, 0);
    }
  }
  EXPECT_FALSE(ref);
  EXPECT_EQ(shrink, 9);
}

}  // namespace
