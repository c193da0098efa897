// Blood splats on the ground layer: how long they stay on phones and elsewhere, how they grow
// and shrink away, that performance mode refuses them, and which of them are drawn.
#include "characters/blood.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "characters/performance.h"
#include "engine/gfx/draw.h"
#include "kitchen/shadows.h"
#include "tests/characters/char_fixture.h"
#include "tests/frame/game_fixture.h"

namespace {

namespace gfx = engine::gfx;

// Drives blood splats through BloodSplat, BloodUpdate and DrawBlood on the booted game's one
// Shadows object, whose list, count and drawing switch the tests share. Most tests call these
// functions directly, so that each call is one known step of a splat's growing, staying and
// shrinking. The last one steps the whole world instead and checks that a frame does the same work
// once. The list is emptied after the boot, since the tests address splats by their index and
// count them.
class BloodTest : public fdtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Boot();
    ASSERT_NE(GetShadows(), nullptr);
    S().bloods.clear();
  }
  void TearDown() override {
    // The draw trace is switched on outside the world, so it is switched off here or it would
    // still be recording in the next test.
    gfx::TraceEnable(false);
    GameTest::TearDown();
  }
  Shadows& S() { return *GetShadows(); }
};

TEST_F(BloodTest, SplatLifeOnPhonesAndElsewhere) {
  struct Case {
    bool mobile;
    int lo, hi;
  };
  for (const Case k : {Case{true, 60, 120}, Case{false, 120, 180}}) {
    SCOPED_TRACE(k.mobile);
    // Both flags are set in each round, so the result does not depend on what the boot or the
    // round before left in them.
    C().mobile = k.mobile;
    C().fakeMobile = false;
    S().bloods.clear();
    // Lives, frames and sizes are drawn at random; 300 splats are enough for each value to turn
    // up, so the ends of the range can be checked exactly. Lives go in steps of 6: 60, 66, up to
    // 120 makes the 11 values counted below.
    for (int i = 0; i < 300; ++i) BloodSplat(10, 20);
    ASSERT_EQ(S().bloods.size(), 300u);
    std::set<int> lives, frames;
    std::set<double> targets;
    for (const Blood& b : S().bloods) {
      EXPECT_EQ((b.life - k.lo) % 6, 0);
      lives.insert(b.life);
      frames.insert(b.index);
      targets.insert(b.scaleTarget);
      EXPECT_DOUBLE_EQ(b.x, 10);
      EXPECT_DOUBLE_EQ(b.y, 20);
      EXPECT_DOUBLE_EQ(b.scale, 0.1);
      EXPECT_FALSE(b.scaled);
    }
    EXPECT_EQ(*lives.begin(), k.lo);
    EXPECT_EQ(*lives.rbegin(), k.hi);
    EXPECT_EQ(lives.size(), 11u);
    EXPECT_EQ(frames, (std::set<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(targets.size(), 5u);
    EXPECT_NEAR(*targets.begin(), 1.6, 1e-9);
    EXPECT_NEAR(*targets.rbegin(), 2.4, 1e-9);
  }
}

// A splat starts at scale 0.1 and gains 0.2 an update until it reaches its target: for 1.6, seven
// updates give 1.5 and the eighth passes the target, hence 8. The loop limits only keep a splat
// that never changes phase from hanging the test.
TEST_F(BloodTest, SplatGrowsStaysShrinksAndIsDropped) {
  struct Case {
    double target;
    int growSteps;
  };
  for (const Case k : {Case{1.6, 8}, Case{2.0, 10}, Case{2.4, 12}}) {
    SCOPED_TRACE(k.target);
    S().bloods.clear();
    Blood b(0, 0, 60);
    b.scaleTarget = k.target;
    S().bloods.push_back(b);
    int grow = 0;
    while (!S().bloods[0].scaled && grow < 100) {
      BloodUpdate(S());
      ++grow;
    }
    EXPECT_EQ(grow, k.growSteps);
    const double full = S().bloods[0].scale;
    int stay = 0;
    // The life of 60 counts from full size, not from creation. The update that uses it up also
    // sets hide, so the size is compared only before that.
    while (!S().bloods[0].hide && stay < 1000) {
      BloodUpdate(S());
      ++stay;
      if (!S().bloods[0].hide) {
        EXPECT_DOUBLE_EQ(S().bloods[0].scale, full);
      }
    }
    EXPECT_EQ(stay, 60);
    int gone = 0;
    // The list is tested before each access because the last update removes the splat and leaves
    // no element 0.
    while (!S().bloods.empty() && gone < 1000) {
      BloodUpdate(S());
      ++gone;
      if (!S().bloods.empty()) {
        EXPECT_GE(S().bloods[0].scale, 0);
      }
    }
    // 0.1 a step down from full size, and one more step to drop it.
    EXPECT_NEAR(gone, full / 0.1 + 1, 1.01);
    EXPECT_EQ(S().bloodCount, 0);
  }
}

TEST_F(BloodTest, OutOfViewSplatLeavesAndCountFollows) {
  BloodSplat(0, 0);
  BloodSplat(5, 5);
  BloodUpdate(S());
  EXPECT_EQ(S().bloodCount, 2);
  // Leaving the view hides a splat at the next update, long before its life is over. It has grown
  // for two updates at most, to 0.5, so ten updates at 0.1 each shrink it away, while the other
  // one is still growing.
  S().bloods[0].inView = false;
  BloodUpdate(S());
  EXPECT_TRUE(S().bloods[0].hide);
  EXPECT_FALSE(S().bloods[1].hide);
  for (int i = 0; i < 10; ++i) BloodUpdate(S());
  ASSERT_EQ(S().bloods.size(), 1u);
  EXPECT_DOUBLE_EQ(S().bloods[0].x, 5);
  EXPECT_EQ(S().bloodCount, 1);
}

TEST_F(BloodTest, PerformanceModeRefusesSplats) {
  PerformanceModeSet(true);
  BloodSplat(1, 1);
  EXPECT_TRUE(S().bloods.empty());
  PerformanceModeSet(false);
  BloodSplat(1, 1);
  EXPECT_EQ(S().bloods.size(), 1u);
}

// Each splat's x is its index, so the traced x values tell which were drawn and in what order. The
// limit is 25 and counts drawn splats: 28, then 26 down to 3. The two out of view use up no place,
// and 2, 1 and 0 are left out.
TEST_F(BloodTest, DrawsTheNewestInViewUpToTheLimit) {
  for (int i = 0; i < 30; ++i) BloodSplat(i, 0);
  S().bloods[29].inView = false;
  S().bloods[27].inView = false;
  gfx::TraceEnable(true);
  gfx::TraceClear();
  DrawBlood(S());
  std::vector<int> xs;
  for (const gfx::TraceEntry& e : gfx::Trace())
    if (e.sprite == "sprite_part_blood_splatter") xs.push_back(static_cast<int>(e.x));
  std::vector<int> expected{28};
  for (int x = 26; x >= 3; --x) expected.push_back(x);
  EXPECT_EQ(xs, expected);

  S().drawBlood = false;
  gfx::TraceClear();
  DrawBlood(S());
  EXPECT_TRUE(gfx::Trace().empty());
}

TEST_F(BloodTest, GroundLayerAgesAndDrawsSplatsInTheGameRoom) {
  // The boot may end in an earlier room, so the world is stepped until the game room is reached,
  // for 20 frames at most.
  for (int i = 0; i < 20 && W().RoomName() != "RoomGame"; ++i) Steps(1);
  ASSERT_EQ(W().RoomName(), "RoomGame");
  S().bloods.clear();
  // Placed 50 inside the view's corner, because a splat out of view would be hidden at once and
  // not drawn.
  BloodSplat(S().vLeft + 50, S().vTop + 50);
  gfx::TraceEnable(true);
  gfx::TraceClear();
  Steps(1);
  ASSERT_EQ(S().bloods.size(), 1u);
  // One growth step from 0.1 gives 0.3; a second update in the same frame would give 0.5.
  EXPECT_NEAR(S().bloods[0].scale, 0.3, 1e-9);
  EXPECT_EQ(S().bloodCount, 1);
  int drawn = 0;
  for (const gfx::TraceEntry& e : gfx::Trace())
    if (e.sprite == "sprite_part_blood_splatter") ++drawn;
  EXPECT_EQ(drawn, 1);
  // It runs its course and is gone.
  for (int i = 0; i < 400 && !S().bloods.empty(); ++i) Steps(1);
  EXPECT_TRUE(S().bloods.empty());
}

}  // namespace
