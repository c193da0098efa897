// Speech bubbles: how long they stay, hiding, stacking and their place in the view.
#include "characters/chat.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/config.h"
#include "tests/characters/char_fixture.h"

namespace {

// Opens speech bubbles over a character and runs frames to see how long they last, what hides them
// and where they sit. A bubble ends in two stages: something sets hide, then it shrinks over some
// frames and is destroyed, so the tests leave room for both. The view is fixed at 2000 by 1200 so
// that positions near its sides are known.
class ChatTest : public fdtest::CharTest {
 protected:
  void SetUp() override {
    CharTest::SetUp();
    cam_->vLeft = 0;
    cam_->vRight = 2000;
    cam_->vTop = 0;
    cam_->vBottom = 1200;
  }
  // A frame: logic, then the draw passes that time the bubbles.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      W().Step();
    }
  }
  int Bubbles() { return W().Count<ChatBubble>(); }
};

TEST_F(ChatTest, ShownTimeComesFromTheTextLength) {
  struct Case {
    std::string text;
    int given;
    int expected;
  };
  // The text decides the time, not the number passed: 30 characters get 210 frames whether 60 or
  // 5000 is asked for, and a short text gets at least 120. Only -1 is kept, meaning no time limit.
  const Case cases[] = {
      {"Hi", 60, 120},
      {std::string(30, 'x'), 60, 210},
      {std::string(30, 'x'), 5000, 210},
      {"Stay", -1, -1},
  };
  for (const Case& c : cases) {
    Character& owner = MakeChar(1000, 600);
    ChatBubble* b = Chat(owner, c.text, c.given);
    Frames(1);
    // One frame has already counted down.
    EXPECT_EQ(b->duration, c.expected == -1 ? -1 : c.expected - 1) << c.text;
    // A new bubble hides the one before it, so each case removes its bubble and owner and lets a
    // frame pass.
    W().Destroy(b);
    W().Destroy(&owner);
    Frames(1);
  }
}

TEST_F(ChatTest, ABubbleHidesAfterItsTimeAndIsGone) {
  Character& owner = MakeChar(1000, 600);
  Chat(owner, "Hi");
  // Still inside the 120 frames of a short text; the 150 that follow cover the rest and the
  // shrinking.
  Frames(100);
  ASSERT_EQ(Bubbles(), 1);
  Frames(150);
  EXPECT_EQ(Bubbles(), 0);
}

TEST_F(ChatTest, StayingBubbleLastsUntilHidden) {
  Character& owner = MakeChar(1000, 600);
  Chat(owner, "Stay", -1);
  Frames(600);
  ASSERT_EQ(Bubbles(), 1);
  ChatHide();
  Frames(30);
  EXPECT_EQ(Bubbles(), 0);
}

TEST_F(ChatTest, ASecondBubbleHidesTheFirstAndDrawsOverIt) {
  Character& owner = MakeChar(1000, 600);
  ChatBubble* first = Chat(owner, "One");
  Frames(2);
  // Watches the first bubble without keeping it alive, so the test can tell hidden from already
  // destroyed.
  engine::Ref<ChatBubble> a(first);
  ChatBubble* second = Chat(owner, "Two");
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->hide);
  EXPECT_FALSE(second->hide);
  EXPECT_LT(second->depth, a->depth);
  // Far in front of characters, whose depth is about -10500 at y 500.
  EXPECT_LE(second->depth, -1000000);
}

TEST_F(ChatTest, OwnerNearTheViewSideHidesTheBubble) {
  Character& owner = MakeChar(1000, 600);
  engine::Ref<ChatBubble> b(Chat(owner, "Edge", -1));
  Frames(20);
  ASSERT_TRUE(b);
  EXPECT_FALSE(b->hide);
  // 40 from the right side of the view. The previous position is moved too, so the jump does not
  // look like movement. The bubble has no time limit, so only the place can have hidden it.
  owner.x = owner.xprevious = 1960;
  Frames(1);
  ASSERT_TRUE(b);
  EXPECT_TRUE(b->hide);
  Frames(20);
  EXPECT_FALSE(b) << "it shrinks away and is gone";
}

TEST_F(ChatTest, BoxIsKeptSixteenPixelsInsideTheView) {
  Character& owner = MakeChar(80, 600);
  engine::Ref<ChatBubble> b(Chat(owner, "A rather long remark to push", -1));
  Frames(20);  // grown to full size
  ASSERT_TRUE(b);
  // A box of width 0 would pass the next check without being pushed at all. Centred on the owner
  // at 80, a box wider than 128 would cross the margin of 16.
  ASSERT_GT(b->boxWidth, 0);
  EXPECT_GE(b->x - b->boxWidth / 2, cam_->vLeft + 16 - 1e-6);
}

TEST_F(ChatTest, OwnerGoneStopsDrawingButTheTimeStillEnds) {
  Character& owner = MakeChar(1000, 600);
  Chat(owner, "Hi");
  Frames(2);
  W().Destroy(&owner);
  // With the two frames before, 132 in all: 120 of showing and a few to shrink.
  Frames(130);
  EXPECT_EQ(Bubbles(), 0);
}

}  // namespace
