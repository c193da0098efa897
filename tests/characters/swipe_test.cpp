// The earlier game's swipe reader, key log and hit combo that the chef carries.
#include "characters/swipe.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "frame/stats.h"
#include "tests/characters/char_fixture.h"

namespace {

namespace input = engine::input;

// Calls the chef's swipe reader, key log and combo counter directly, without stepping the world.
// Each touch therefore needs its own input frame, opened by BeginFrame before the event goes in,
// and results are read from the chef's flags afterwards. A touch keeps its start and its fired
// state on the chef from one call to the next, so the order of press, move and release within a
// test matters.
class SwipeTest : public fdtest::CharTest {
 protected:
  void SetUp() override {
    CharTest::SetUp();
    chef_ = &MakeChef();
    // Puts the middle of the screen at 640, so the tests' x of 200 is on the left half and 1000 on
    // the right.
    cam_->pWidth = 1280;
    input::BeginFrame();
  }
  void TearDown() override {
    // Leave no button held for the tests that follow.
    input::BeginFrame();
    input::InjectMouseButton(0, false, 0, 0);
    // Moves past the release, so that it is not seen as new by the next test.
    input::BeginFrame();
    CharTest::TearDown();
  }
  // One frame of the whole-screen reader with the pointer at (x, y).
  void Touch(bool down, double x, double y, bool move = false) {
    input::BeginFrame();
    PlayerInputReset(*chef_);
    // A move leaves the button as it is, so `down` has no effect here.
    if (move) input::InjectMouseMove(x, y);
    else input::InjectMouseButton(0, down, x, y);
    ControlsSwipeCheck(*chef_);
  }
  PlayerFighter* chef_ = nullptr;
};

TEST_F(SwipeTest, CreationSetsTheReaderUp) {
  // Whole-number division: at 96 dots per inch, 16 * 96 / 80 gives 19.
  EXPECT_EQ(chef_->swipeSense, 16 * static_cast<int>(input::DisplayDpi()) / 80);
  EXPECT_EQ(chef_->keyTimeLast, 9999);
  EXPECT_EQ(chef_->comboSpan, 130);
  EXPECT_EQ(chef_->comboStr, "0");
  EXPECT_EQ(chef_->hold[1], -1);
  EXPECT_FALSE(chef_->swipeFired);
}

TEST_F(SwipeTest, PressSidesAndAVerticalFlick) {
  Touch(true, 200, 300);
  EXPECT_TRUE(chef_->leftPress);
  Touch(false, 200, 300);
  Touch(true, 1000, 300);
  EXPECT_TRUE(chef_->rightPress);
  EXPECT_FALSE(chef_->rightSwipe) << "a fresh touch far from the last one has not moved";
  // A release far below the start without a fired swipe is a down press.
  Touch(false, 1000, 300 + chef_->swipeSense + 10);
  EXPECT_TRUE(chef_->downPress);
  EXPECT_EQ(chef_->touch_y, 0);
}

TEST_F(SwipeTest, AHorizontalMoveSwipesOnceAndNotesTheBackSwipe) {
  Touch(true, 200, 300);
  // The previous pointer is set to the start of the touch, so that the next move counts as
  // swipeSense + 30 to the right.
  chef_->prevmx = 200;
  chef_->prevmy = 300;
  Touch(true, 200 + chef_->swipeSense + 30, 300, true);
  EXPECT_TRUE(chef_->rightSwipe);
  EXPECT_TRUE(chef_->backAndBack) << "began on the left half";
  EXPECT_TRUE(chef_->swipeFired);
  // Cleared by hand, so that a second swipe would show.
  chef_->rightSwipe = false;
  // This goes another 2 * swipeSense + 60 to the right, far enough to fire if the touch had not
  // fired already.
  Touch(true, 200 + 3 * chef_->swipeSense + 90, 300, true);
  EXPECT_FALSE(chef_->rightSwipe) << "one swipe per touch";
}

TEST_F(SwipeTest, SideReaderIgnoresTheOtherHalf) {
  // Index 1 reads the right half, so the press at 200 is not its own.
  chef_->index = 1;
  input::BeginFrame();
  input::InjectMouseButton(0, true, 200, 300);
  EXPECT_FALSE(ControlsSwipeSideCheck(*chef_));
  EXPECT_FALSE(chef_->mPress);
  input::BeginFrame();
  // The button must come up in a frame of its own, or the press at 1000 would not be a new one.
  input::InjectMouseButton(0, false, 200, 300);
  input::BeginFrame();
  input::InjectMouseButton(0, true, 1000, 300);
  EXPECT_TRUE(ControlsSwipeSideCheck(*chef_));
  EXPECT_TRUE(chef_->leftPress) << "a press inside the half is always a left press";
}

TEST_F(SwipeTest, KeyLogShiftsAndComparesWithThePreviousKey) {
  // The step count serves as the clock: keys at 10 and 25 are 15 apart.
  misc_->step = 10;
  ControlsKeyLog(*chef_, 37);
  misc_->step = 25;
  ControlsKeyLog(*chef_, 37);
  EXPECT_TRUE(chef_->keySame);
  EXPECT_EQ(chef_->keyTimeLast, 15);
  ControlsKeyLog(*chef_, 39);
  EXPECT_FALSE(chef_->keySame);
  // The newest key comes first and the older ones move back: 37, 37, 39 reads as 39, 37, 37.
  EXPECT_EQ(chef_->keyIndex[0], 39);
  EXPECT_EQ(chef_->keyIndex[1], 37);
  EXPECT_EQ(chef_->keyIndex[2], 37);
}

TEST_F(SwipeTest, ComboBumpGrowsOnlyOnTheFirstHitAndStaysBounded) {
  PlayerAddComboHit(*chef_);
  EXPECT_EQ(chef_->combo, 1);
  EXPECT_NEAR(chef_->comboScaleBump, 0.2, 1e-9);
  EXPECT_EQ(chef_->comboTimer, chef_->comboSpan);
  EXPECT_EQ(chef_->comboStr, "1");
  PlayerAddComboHit(*chef_);
  EXPECT_NEAR(chef_->comboScaleBump, 0.2, 1e-9) << "the timer already equals the span";
  // Takes the timer off the full span, so that the next hit may change the bump again; that hit is
  // number 61 and brings it to 0.6.
  chef_->comboTimer = 0;
  chef_->combo = 60;
  PlayerAddComboHit(*chef_);
  EXPECT_NEAR(chef_->comboScaleBump, 0.6, 1e-9);
}

}  // namespace
