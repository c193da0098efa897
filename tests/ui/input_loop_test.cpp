// The interface's input loop driven as a person's input arrives: one receiver per press, the
// rest after an activation, drags, keys and confirm, locked buttons, the confirmation bubble.
#include <gtest/gtest.h>

#include <string>

#include "characters/chef.h"
#include "frame/camera.h"
#include "frame/game.h"
#include "tests/ui/ui_fixture.h"
#include "ui/button.h"
#include "ui/confirm.h"
#include "ui/element.h"
#include "ui/input_loop.h"

namespace {

class InputLoopTest : public fdtest::UiTest {
 protected:
  // An element that counts its activations.
  UiElement* Counter(double x, double y, int& count, const std::string& id = "e") {
    auto* e = W().Create<UiElement>(x, y);
    e->ID = id;
    e->callback = [&count](UiElement&) { ++count; };
    return e;
  }
  void Rest() { Frames(kUiInputRest + 1); }
};

TEST_F(InputLoopTest, APressReachesOneElementAndThenTheLoopRests) {
  int back = 0, front = 0;
  UiElement* b = Counter(300, 300, back, "back");
  Counter(300, 300, front, "front");
  Frames(1);  // the rectangles come from the end step
  PressAt(300, 300);
  EXPECT_EQ(front, 1) << "at equal depths the later one is drawn on top and takes the press";
  EXPECT_EQ(back, 0);
  EXPECT_EQ(C().lastInput, kLastInputPointer);
  ReleaseAt(300, 300);
  // The rest: a press in the next ten frames reaches nobody.
  PressAt(300, 300);
  ReleaseAt(300, 300);
  EXPECT_EQ(front, 1);
  Rest();
  b->interactive = true;
  ElementById("front")->interactive = false;  // hovered but not interactive: the pass goes on
  ClickAt(300, 300);
  EXPECT_EQ(back, 1);
  EXPECT_EQ(front, 1);
  Rest();
  // A lower depth is drawn later, on top, whatever the order of creation.
  ElementById("front")->interactive = true;
  b->depth = -10;
  ClickAt(300, 300);
  EXPECT_EQ(back, 2);
  EXPECT_EQ(front, 1);
}

TEST_F(InputLoopTest, AnActivationRestsTheChefsToo) {
  auto* chef = W().Create<Player>(0, 0);
  int n = 0;
  Counter(200, 200, n);
  Frames(1);
  PressAt(200, 200);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(C().inputDelay, kUiInputRest);
  EXPECT_EQ(chef->inputDelay, kUiInputRest);
}

TEST_F(InputLoopTest, IgnoringInvisibleAndHiddenElementsTakeNoPress) {
  int n = 0;
  UiElement* e = Counter(200, 200, n);
  Frames(1);
  e->ignore = 3;
  PressAt(200, 200);
  EXPECT_FALSE(e->hovered);
  ReleaseAt(200, 200);
  e->ignore = 0;
  e->visible = false;
  ClickAt(200, 200);
  e->visible = true;
  e->hide = true;
  ClickAt(200, 200);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(C().inputDelay, 0) << "a refused activation does not rest the loop";
}

TEST_F(InputLoopTest, ScrollableElementsActOnAReleaseWithoutADrag) {
  int n = 0;
  bool lastConfirm = false;
  // The loop's key step focuses the first focusable element when none is: let that be another.
  W().Create<UiElement>(1000, 600)->focusable = true;
  UiElement* e = Counter(400, 300, n);
  e->width = 300;
  e->isScrollable = true;
  e->focusable = true;
  e->onRelease = [&](UiElement&, bool confirm) {
    ++n;
    lastConfirm = confirm;
  };
  Frames(1);
  PressAt(400, 300);
  EXPECT_EQ(n, 0) << "nothing on the press";
  ReleaseAt(400, 300);
  EXPECT_EQ(n, 1);
  EXPECT_FALSE(lastConfirm) << "the release that focused it does not confirm";
  EXPECT_TRUE(e->focused);
  Frames(2);
  ClickAt(400, 300);
  EXPECT_EQ(n, 2);
  EXPECT_TRUE(lastConfirm);
  // Farther than 15 px while held: the release does nothing, even back at the start.
  PressAt(400, 300);
  MoveTo(416, 300);
  EXPECT_TRUE(C().isDragging);
  MoveTo(400, 300);
  ReleaseAt(400, 300);
  EXPECT_EQ(n, 2);
  // A short slip is still a tap.
  PressAt(400, 300);
  MoveTo(412, 300);
  EXPECT_FALSE(C().isDragging);
  ReleaseAt(412, 300);
  EXPECT_EQ(n, 3);
}

TEST_F(InputLoopTest, KeysMoveConfirmToggleAndActivateWith) {
  int n = 0;
  UiElement* a = Counter(100, 100, n, "a");
  UiElement* b = Counter(300, 100, n, "b");
  a->focusable = b->focusable = true;
  a->groupDir = b->groupDir = kGroupHorizontal;
  Frames(1);
  Key(SDLK_RIGHT);
  // Nothing focused: the loop focused the first focusable, then moved on from it.
  EXPECT_TRUE(b->focused);
  EXPECT_EQ(C().lastInput, kLastInputKeys);
  Key(SDLK_RETURN);
  EXPECT_EQ(n, 1) << "confirm runs the callback";
  b->selectable = true;
  Key(SDLK_RETURN);
  EXPECT_EQ(n, 1) << "a selectable element toggles instead";
  EXPECT_FALSE(b->selected);
  b->activateWith = 40;
  b->selectable = false;
  b->groupDir = kGroupAny;  // in a horizontal group down would change group first
  Key(SDLK_DOWN);
  EXPECT_EQ(n, 2) << "down activates it instead of changing group";
  EXPECT_TRUE(b->focused);
}

TEST_F(InputLoopTest, ALockedButtonBuzzesShakesAndRefuses) {
  int n = 0;
  auto* b = W().Create<Button>(500, 300);
  b->callback = [&n](UiElement&) { ++n; };
  b->locked = true;
  b->point = true;
  Frames(4);
  PressAt(500, 300);
  EXPECT_EQ(b->ignore, 0) << "about five frames from creation";
  EXPECT_EQ(n, 0) << "still inside its first frames";
  ReleaseAt(500, 300);
  Frames(2);
  PressAt(500, 300);
  EXPECT_EQ(n, 0);
  EXPECT_GT(b->shake, 0);
  EXPECT_FALSE(b->point);
  EXPECT_EQ(C().inputDelay, kUiInputRest) << "the refusal still rests the loop";
  EXPECT_GT(b->bump, 0);
}

TEST_F(InputLoopTest, SelectBeforeTakesTwoActivations) {
  int n = 0;
  auto* a = W().Create<Button>(200, 300);
  auto* other = W().Create<Button>(600, 300);
  other->group = 3;
  other->selected = true;
  a->selectBefore = true;
  a->callback = [&n](UiElement&) { ++n; };
  Frames(6);
  EXPECT_TRUE(ButtonActivated(a));
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(a->selected);
  EXPECT_FALSE(other->selected) << "every other button, of any group";
  EXPECT_DOUBLE_EQ(a->iconRotate, 360);
  EXPECT_TRUE(ButtonActivated(a));
  EXPECT_EQ(n, 1);
  auto* plain = W().Create<Button>(0, 0);
  plain->ID = "btnNoSuchRow";
  Frames(6);
  EXPECT_TRUE(ButtonActivated(plain)) << "a missing row only logs";
}

TEST_F(InputLoopTest, ConfirmBubbleArmsConfirmsDisarmsAndOutlivesItsOwner) {
  int confirmed = 0, pressed = 0;
  UiElement* owner = Counter(640, 200, pressed, "owner");
  owner->onConfirm = [&](UiElement&, bool flag) { confirmed += flag ? 1 : 100; };
  owner->confirm = true;
  ConfirmPop* pop = ConfirmPopCreate(*owner, "Buy?");
  Frames(30);
  EXPECT_NEAR(pop->scale, 1, 1e-3);
  EXPECT_DOUBLE_EQ(pop->y, 200 + 64);
  // A press on the bubble confirms and reaches nothing else.
  UiElement* under = Counter(640, 264, pressed, "under");
  Frames(1);
  PressAt(640, 264);
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(pressed, 0);
  ReleaseAt(640, 264);
  // A second bubble replaces the first, which disarms its owner while it shrinks.
  ConfirmPop* second = ConfirmPopCreate(*under, "Sure?");
  EXPECT_TRUE(pop->hide);
  EXPECT_FALSE(second->hide);
  Frames(1);
  EXPECT_FALSE(owner->confirm);
  Frames(20);
  EXPECT_EQ(W().Count<ConfirmPop>(), 1);
  // The owner goes: the bubble hides where it stood and is gone in nine steps from full size.
  Frames(30);
  const double x = second->x, y = second->y;
  W().Destroy(under);
  engine::Ref<ConfirmPop> ref(second);
  Frames(8);
  ASSERT_TRUE(ref);
  EXPECT_TRUE(ref->hide);
  EXPECT_DOUBLE_EQ(ref->x, x);
  EXPECT_DOUBLE_EQ(ref->y, y);
  Frames(1);
  EXPECT_FALSE(ref);
}

TEST_F(InputLoopTest, WithNoActiveElementOnlyPauseAndTheFirstTouchAreHandled) {
  ASSERT_NE(GetGame(), nullptr);
  GameSetState("gameRunning");
  C().lastInput = 0;
  Key(SDLK_a);
  EXPECT_FALSE(C().firstTouch);
  EXPECT_EQ(C().lastInput, 0) << "no element: the pass stops before noting the input";
  Key(SDLK_p);
  EXPECT_EQ(GameState(), "gamePaused");
  // The pause menu's buttons are elements; without them P still resumes.
  W().Each<UiElement>([this](UiElement& e) { W().Destroy(&e); });
  Frames(1);
  Key(SDLK_p);
  EXPECT_EQ(GameState(), "gameRunning");
  C().showingAd = true;
  Key(SDLK_p);
  EXPECT_EQ(GameState(), "gameRunning") << "not even P while an advert shows";
}

}  // namespace
