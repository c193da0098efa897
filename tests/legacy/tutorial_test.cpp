// The earlier game's touch lesson in the fight room, booted as the real game: touches become the
// fighter's moves, the room counts them, the lesson's counter follows them move by move, and
// its guides, marker, world text and edge thumb behave on their own.
#include "legacy/tutorial.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

#include "characters/chef.h"
#include "engine/gfx/view.h"
#include "engine/input/input.h"
#include "engine/services/analytics.h"
#include "frame/game.h"
#include "frame/game_restart.h"
#include "game/boot.h"
#include "legacy/test_room.h"
#include "legacy/weapon.h"
#include "tests/frame/game_fixture.h"

namespace {

namespace in = engine::input;

struct Touch {
  int action;   // 0 down, 1 move, 2 up
  double x, y;  // window pixels
};

class TutorialTest : public fdtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The start room has to be set before Boot for the game to come up in the fight room. The loop
    // then waits at most 60 frames for it, and the assert ends the set-up if the room never comes.
    GameSetStartRoom(kFightTestRoom);
    Boot(3);
    for (int i = 0; i < 60 && W().RoomName() != kFightTestRoom; ++i) Steps(1);
    ASSERT_EQ(W().RoomName(), kFightTestRoom);
    // Past the room's own scripted fight and the interface's rest after the room started.
    Frames(kFightFellFrame + 40);
  }
  // Injected touches and the chosen start room are cleared before the base tear-down, so the next
  // test does not begin with a finger down or in this room.
  void TearDown() override {
    in::Reset();
    GameSetStartRoom("");
    GameTest::TearDown();
  }

 public:  // the gestures, for the tables of cases
  // One frame with these touches of pointer 0 at its start.
  void Frame(std::initializer_list<Touch> touches = {}) {
    // The input frame opens first, then the touches go in, then the world steps, so this step sees
    // them as new. With no touches given, a finger put down earlier stays down, which is what Hold
    // relies on.
    in::BeginFrame();
    for (const Touch& t : touches) in::InjectTouch(0, t.action, t.x, t.y);
    W().Step();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Down and up fall in two separate frames, and three idle frames follow so the next gesture
  // starts apart from this one.
  void Tap(double x, double y) {
    Frame({{0, x, y}});
    Frame({{2, x, y}});
    Frames(3);
  }
  // The finger does not move between its down and its up, and frames counts the idle steps in
  // between.
  void Hold(double x, double y, int frames) {
    Frame({{0, x, y}});
    Frames(frames);
    Frame({{2, x, y}});
    Frames(3);
  }
  // A swipe of 120 px, up (dir -1) or down (1), over four frames.
  void Swipe(double x, double y, int dir) {
    Frame({{0, x, y}});
    // Steps of 30 px: from y 500 with dir -1 the finger passes 470, 440, 410 and 380. No idle
    // frames follow the release, so a caller can look at the move while it is still under way.
    for (int i = 1; i <= 4; ++i) Frame({{1, x, y + dir * 30.0 * i}});
    Frame({{2, x, y + dir * 120.0}});
  }
  // Both helpers dereference without a check, so they hold only while the fight room and its
  // fighter exist. Tests also write the room's counters through Run() to advance the lesson
  // without touches.
  FightTestRun& Run() { return *W().First<FightTestRun>(); }
  Player& Fighter() { return *Run().fighter.Get(); }
  int Moves(const char* key) { return FightTestMoveCount(key); }
};

TEST_F(TutorialTest, EachGestureCountsOneMoveOfItsOwn) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas capture nothing and get the fixture as an argument.
    // They reach it through a TutorialTest&, which is why the gestures are public: protected
    // access would not allow that from a test's derived class.
    void (*gesture)(TutorialTest&);
    const char* counted;
    int count;
  };
  const Case cases[] = {
      {"tap on the left", [](TutorialTest& t) { t.Tap(200, 400); }, "strikes", 1},
      {"tap on the right", [](TutorialTest& t) { t.Tap(1100, 400); }, "strikes", 1},
      {"a still hold of 20 frames", [](TutorialTest& t) { t.Hold(1100, 400, 20); }, "shotsFired",
       1},
      {"a still hold of 50 frames", [](TutorialTest& t) { t.Hold(200, 400, 50); }, "shotsFired", 2},
      {"swipe up", [](TutorialTest& t) { t.Swipe(1100, 500, -1); }, "anyJumps", 1},
      {"swipe down", [](TutorialTest& t) { t.Swipe(200, 300, 1); }, "rolls", 1},
  };
  const char* keys[] = {"shotsFired", "strikes", "anyJumps", "rolls"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int before[4];
    // Counters carry over from case to case, so each gesture is judged by the difference it makes.
    // The three other moves must stay at 0, so a hold may not also strike when it is released.
    for (int i = 0; i < 4; ++i) before[i] = Moves(keys[i]);
    c.gesture(*this);
    Frames(40);  // the move plays out
    for (int i = 0; i < 4; ++i) {
      const bool counted = std::string(keys[i]) == c.counted;
      EXPECT_EQ(Moves(keys[i]) - before[i], counted ? c.count : 0) << keys[i];
    }
  }
  EXPECT_EQ(FightTestMoveCount("coins"), 0);
}

TEST_F(TutorialTest, AJumpFallsBackAndARollStopsWhereItEnds) {
  // World y grows downward, so a fighter in the air has a basey below this resting value.
  const double rest = Fighter().basey;
  Swipe(1100, 500, -1);
  Frames(3);
  EXPECT_LT(Fighter().basey, rest - 20) << "in the air";
  Frames(60);
  EXPECT_DOUBLE_EQ(Fighter().basey, rest);
  // A swipe up mid-jump is neither a second jump nor a strike.
  Swipe(1100, 500, -1);
  Frames(2);
  Swipe(1100, 500, -1);
  // Three swipes up so far, two jumps counted: the third came two frames into the second jump.
  EXPECT_EQ(Moves("anyJumps"), 2);
  EXPECT_EQ(Moves("strikes"), 0);
  Frames(60);

  Swipe(1100, 300, 1);
  Frames(60);
  // The swipe was at x 1100, right of the middle of the 1280 px view, so the roll goes right.
  const double after = Fighter().basex;
  EXPECT_GT(after, 640) << "rolled toward the touched side";
  Frames(30);
  EXPECT_DOUBLE_EQ(Fighter().basex, after) << "stands once the roll is over";
  EXPECT_DOUBLE_EQ(Fighter().basey, rest) << "back on the ground after the roll's hop";
  // Rolls never carry the fighter out of the view, however many there are.
  for (int i = 0; i < 6; ++i) {
    Swipe(1100, 300, 1);
    Frames(40);
  }
  EXPECT_LE(Fighter().basex, 1280 - 200);
}

TEST_F(TutorialTest, ADesktopBuildReadsNoTouchMoves) {
  // Switched after the room is up, so the same gestures that count in the first test now reach the
  // fighter as nothing.
  UseRelease(10);
  Tap(200, 400);
  Swipe(1100, 500, -1);
  Hold(200, 400, 30);
  for (const char* k : {"shotsFired", "strikes", "anyJumps", "rolls"}) EXPECT_EQ(Moves(k), 0);
}

TEST_F(TutorialTest, TheCounterFollowsItsMoveHeldAtTheGoalAndStepsOnOnce) {
  Tutorial* t = TutorialStart();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(TutorialStart(), t) << "one lesson at a time";
  Frames(1);
  EXPECT_EQ(t->statKey, "shotsFired");
  EXPECT_EQ(t->statStr, "Hold to shoot (0/3)");
  // The test writes the room's counter directly, so each change of the lesson's text follows from
  // an exact number and not from gesture timing.
  Run().shotsFired += 1;
  Frames(1);
  EXPECT_EQ(t->statStr, "Hold to shoot (1/3)");
  EXPECT_GT(t->hlText, 0) << "a step forward is highlighted";
  // Past the goal the counter shows the goal, and the next move comes once.
  Run().shotsFired += 6;
  Frames(1);
  EXPECT_EQ(t->statStr, "Hold to shoot (3/3)");
  EXPECT_TRUE(t->statReached);
  // The index moves on in the frame the goal is reached, while statKey changes some frames later.
  // The two extra shots fall in that gap and must not advance the index again.
  EXPECT_EQ(t->index, 1);
  Run().shotsFired += 2;
  Frames(20);
  EXPECT_EQ(t->index, 1);
  EXPECT_EQ(t->statKey, "strikes");
  // Strikes made before this move began do not count for it.
  EXPECT_EQ(t->statStr, "Tap both sides to strike (0/4)");
  Run().strikes += 4;
  Frames(20);
  EXPECT_EQ(t->statKey, "anyJumps");
  Run().anyJumps += 3;
  Frames(20);
  EXPECT_EQ(t->statKey, "rolls");
  EXPECT_EQ(t->statStr, "Swipe down to roll (0/3)");
  EXPECT_TRUE(t->logEnd);
  Run().rolls += 3;
  Frames(20);
  // A finished lesson lives on while it slides away, so t can still be read here. After the 60
  // frames below it is gone, and only counts are checked.
  ASSERT_TRUE(W().First<Tutorial>());
  EXPECT_TRUE(t->finished);
  EXPECT_TRUE(t->hide);
  EXPECT_FALSE(t->logEnd) << "a finished lesson was not left";
  EXPECT_EQ(W().Count<Indicator>(), 1);
  EXPECT_EQ(W().Count<Message>(), 1);
  EXPECT_EQ(W().Count<ArrowGuide>(), 1);
  Frames(60);
  EXPECT_EQ(W().Count<Tutorial>(), 0) << "slid away";

  // Taken again, the lesson counts from nothing, and its end adds no second guide.
  Tutorial* again = TutorialStart();
  Frames(1);
  EXPECT_EQ(again->statStr, "Hold to shoot (0/3)");
  // The pointers stand in the lesson's order, and each counter is raised only once its move has
  // begun, since earlier moves are not counted. Five is past each goal, and 20 frames let the
  // lesson go on to the next move.
  for (int* count : {&Run().shotsFired, &Run().strikes, &Run().anyJumps, &Run().rolls}) {
    *count += 5;
    Frames(20);
  }
  EXPECT_TRUE(again->finished);
  EXPECT_EQ(W().Count<ArrowGuide>(), 1);
  EXPECT_EQ(W().Count<Message>(), 1);
}

TEST_F(TutorialTest, TheFourMovesAdvanceUnderRealTouches) {
  Tutorial* t = TutorialStart();
  Frames(2);
  // A 22-frame hold fires one shot, as the 20-frame one does in the gesture table, so three holds
  // reach the goal of 3.
  for (int i = 0; i < 3; ++i) Hold(1100, 400, 22);
  Frames(20);
  ASSERT_EQ(t->statKey, "strikes");
  for (int i = 0; i < 4; ++i) Tap(i % 2 ? 200 : 1100, 400);
  Frames(20);
  ASSERT_EQ(t->statKey, "anyJumps");
  for (int i = 0; i < 3; ++i) {
    Swipe(1100, 500, -1);
    // The wait lets the fighter land, because a swipe up in mid-jump would not count.
    Frames(50);
  }
  ASSERT_EQ(t->statKey, "rolls");
  for (int i = 0; i < 3; ++i) {
    Swipe(i % 2 ? 200 : 1100, 300, 1);
    Frames(40);
  }
  EXPECT_TRUE(t->finished);
}

TEST_F(TutorialTest, AHoldHintShrinksWhileHeldAndChangesSideAfterTheRelease) {
  Tutorial* t = TutorialStart();
  Frames(2);
  ASSERT_EQ(t->side, 1);
  const double before = t->outerScale;
  Frame({{0, 640, 100}});
  Frames(10);
  EXPECT_LT(t->outerScale, before - 0.5) << "shrinks while held";
  // Together with the ten frames above this is a 50-frame hold, worth two shots. That is short of
  // the goal of 3, so the lesson still shows its first move.
  Frames(40);
  EXPECT_EQ(t->side, 1) << "no change while held";
  Frame({{2, 640, 100}});
  // The two checks bracket the change: still on the old side after 19 frames, on the other one two
  // frames later.
  Frames(19);
  EXPECT_EQ(t->side, 1);
  Frames(2);
  EXPECT_EQ(t->side, -1) << "20 frames after the release";
  EXPECT_NEAR(t->outerScale, 2, 0.02) << "and its ring grown again";
}

TEST_F(TutorialTest, ASwipeHintWaitsAtTheEndOfItsRangeThenMovesSide) {
  Tutorial* t = TutorialStart();
  Frames(1);
  // The index is set first because TutorialNextSequence starts the move the index names.
  t->index = 2;  // straight to the jump
  TutorialNextSequence(*t);
  ASSERT_EQ(t->statKey, "anyJumps");
  int frames = 0;
  // The limit of 200 frames makes a finger that never arrives fail at the assert below and not
  // loop forever.
  while (t->swipeDist < t->swipeRange && frames < 200) {
    Frames(1);
    ++frames;
  }
  ASSERT_GE(t->swipeDist, t->swipeRange);
  EXPECT_LT(t->offy, -200) << "the finger went up";
  // The wait is counted from the frame the finger reached the end of its range. When the side
  // changes, the travelled distance starts again from 0.
  Frames(19);
  EXPECT_EQ(t->side, 1);
  Frames(2);
  EXPECT_EQ(t->side, -1);
  EXPECT_DOUBLE_EQ(t->swipeDist, 0);
}

TEST_F(TutorialTest, TheHintStaysInsideTheView) {
  Tutorial* t = TutorialStart();
  const engine::gfx::ViewState& v = engine::gfx::View();
  for (int side : {1, -1}) {
    // No frame is stepped in this loop, so the hint's position must follow from the side just set
    // and the view.
    t->side = side;
    EXPECT_GE(t->HintX() - 128, v.viewX);
    EXPECT_LE(t->HintX() + 128, v.viewX + v.viewW);
    // The start of a swipe up, with the finger's hand below it.
    EXPECT_LE(t->HintY() + t->swipeRange / 2 + 80 * 2.75, v.viewY + v.viewH);
    EXPECT_GE(t->HintY() - t->swipeRange / 2 - 134, v.viewY);
  }
}

TEST_F(TutorialTest, TheArrowGuideIgnoresEarlyPressesButTakesSpaceAtOnce) {
  auto* m = W().Create<Message>(3000, 300);
  m->txt = "Over here";
  auto* g = W().Create<ArrowGuide>(0, 0);
  g->target = m;
  Tutorial* t = TutorialStart();
  // Long enough for the guide to be shown, yet still inside the 20 frames in which it takes no
  // press.
  Frames(12);
  ASSERT_TRUE(g->show);
  ASSERT_TRUE(g->visible);
  EXPECT_EQ(g->PressHit(PressPoint{0, 0, g->x, g->y}), 0) << "not within its first 20 frames";
  Frames(10);
  const PressPoint on{0, 0, g->x, g->y};
  EXPECT_EQ(g->PressHit(on), 1);
  EXPECT_EQ(g->PressHit(PressPoint{0, 0, g->x - 200, g->y}), 0);
  // A press on it, through the interface's loop, goes on.
  double wx = 0, wy = 0;
  // Touches are given in window pixels while the guide stands in world units, so its place is
  // converted first.
  engine::gfx::WorldToWindow(g->x, g->y, wx, wy);
  Frame({{0, wx, wy}});
  Frame({{2, wx, wy}});
  EXPECT_TRUE(g->destroy);
  EXPECT_TRUE(t->hide);
  EXPECT_FALSE(t->logEnd);
  EXPECT_EQ(Moves("strikes"), 0) << "the press was the guide's, not the fighter's";
  Frames(30);
  EXPECT_EQ(W().Count<ArrowGuide>(), 0);

  // Space acts at once, even in the first frames (a guide not yet shown goes at once).
  engine::Ref<ArrowGuide> g2(W().Create<ArrowGuide>(0, 0));
  g2->target = m;
  engine::Ref<Tutorial> t2(TutorialStart());
  Frames(3);
  ASSERT_TRUE(t2);
  ASSERT_GT(g2->inputDelay, 0);
  // Frame() only injects touches, so the key is fed by hand in the same order: open the input
  // frame, inject, step.
  in::BeginFrame();
  in::InjectKey(SDLK_SPACE, true);
  W().Step();
  EXPECT_TRUE(!g2 || g2->destroy);
  ASSERT_TRUE(t2);
  EXPECT_TRUE(t2->hide);
  EXPECT_FALSE(t2->logEnd);
  in::BeginFrame();
  in::InjectKey(SDLK_SPACE, false);
  W().Step();
}

TEST_F(TutorialTest, TheArrowGuideHidesWhenItsTargetIsInViewOrGone) {
  auto* m = W().Create<Message>(600, 300);
  auto* g = W().Create<ArrowGuide>(0, 0);
  g->target = m;
  Frames(10);
  EXPECT_FALSE(g->show) << "the target is in view";
  // 1600 lies past the right edge of the view. The offset set below moves the tested point to 1600
  // - 500 = 1100 while the message itself stays where it is.
  m->x = 1600;
  Frames(10);
  EXPECT_TRUE(g->show);
  g->checkOffset = -500;  // the test point comes back into view
  Frames(1);
  EXPECT_FALSE(g->show);
  W().Destroy(m);
  Frames(10);
  // With its target destroyed the guide removes itself, so g may no longer be read and the check
  // goes through the world's count.
  EXPECT_EQ(W().Count<ArrowGuide>(), 0) << "no target: it went";
}

TEST_F(TutorialTest, AMarkerRisesPopsAndBurstsAway) {
  auto* i = W().Create<Indicator>(300, 400);
  i->bdir = -1;
  Frames(25);
  // It climbs 6 px a frame, so 25 frames bring it from 400 to 250. The pop comes in the 26th
  // frame, and the marker is gone within 15 more.
  EXPECT_DOUBLE_EQ(i->y, 400 - 25 * 6);
  EXPECT_DOUBLE_EQ(i->scale, 1);
  EXPECT_DOUBLE_EQ(i->xscale, -1) << "mirrored by its facing";
  Frames(1);
  EXPECT_TRUE(i->hide);
  EXPECT_DOUBLE_EQ(i->scale, 1.5);
  Frames(5);
  EXPECT_DOUBLE_EQ(i->scale, 1.5) << "frozen while it pops";
  Frames(10);
  EXPECT_EQ(W().Count<Indicator>(), 0);
}

TEST_F(TutorialTest, AWorldTextStaysUntilAPlayerTouchesIt) {
  auto* far = W().Create<Message>(100, 200);
  far->txt = "far";
  // A text nobody touches neither expires nor drifts, however long it waits. The second one is
  // placed right on the fighter, so it is touched from the start.
  Frames(100);
  EXPECT_FALSE(far->expired);
  EXPECT_DOUBLE_EQ(far->y, 200);
  auto* near = W().Create<Message>(Fighter().x, Fighter().y);
  near->txt = "near";
  Frames(10);
  EXPECT_TRUE(near->expired);
  EXPECT_LT(near->y, Fighter().y - 5) << "floats away";
}

TEST_F(TutorialTest, AThumbStandsAtItsEdgeAndTapsOrSwipes) {
  const engine::gfx::ViewState& v = engine::gfx::View();
  const double mid = v.viewY + v.viewH / 2;
  // The third argument picks the edge, 1 for left and -1 for right, and the fourth makes a swipe
  // go up when it is -1.
  TutorialThumb* left = ThumbCreate(Fighter(), "tap", 1);
  EXPECT_EQ(left->state, "tap");
  EXPECT_DOUBLE_EQ(left->yoff, 64);
  EXPECT_DOUBLE_EQ(left->xoff, -10);
  EXPECT_DOUBLE_EQ(left->y, mid + 64);
  double lowest = 1e9, highest = -1e9;
  // The bob is sampled over 70 frames and its extremes compared: x runs between 10 px outside the
  // left edge and the edge itself.
  for (int i = 0; i < 70; ++i) {
    Frames(1);
    lowest = std::min(lowest, left->x);
    highest = std::max(highest, left->x);
  }
  EXPECT_NEAR(lowest, v.viewX - 10, 1) << "bobs from the edge";
  EXPECT_NEAR(highest, v.viewX, 1) << "by up to 10 px";
  EXPECT_GT(left->xscale, 0);

  TutorialThumb* right = ThumbCreate(Fighter(), "swipe", -1, -1);
  EXPECT_DOUBLE_EQ(right->x, v.viewX + v.viewW + 10);
  EXPECT_DOUBLE_EQ(right->loff, 0);
  EXPECT_LT(right->xscale, 0) << "mirrored at the right edge";
  Frames(10);
  EXPECT_LT(right->yoff, 0) << "swipes up";
  // A swiping thumb moves in y alone, so its x is exactly where it was created, 10 px outside the
  // right edge.
  EXPECT_DOUBLE_EQ(right->x, v.viewX + v.viewW + 10);
  Frames(400);
  EXPECT_EQ(W().Count<TutorialThumb>(), 0) << "fades away after its time";
}

TEST_F(TutorialTest, LeavingTheGameReportsEachLessonThatWasNotFinished) {
  Tutorial* left = TutorialStart();
  // Made with Create because TutorialStart would hand back the lesson already running. Clearing
  // logEnd marks it as one that was not left.
  Tutorial* done = W().Create<Tutorial>(0, 0);
  done->logEnd = false;
  ASSERT_TRUE(left->logEnd);
  // Events sent before this point are skipped, so the count covers just what the report adds: one
  // entry for two lessons, as the one with logEnd cleared is passed over.
  const std::size_t before = engine::analytics::SentEvents().size();
  TutorialsReportLeft();
  int reported = 0;
  const auto& sent = engine::analytics::SentEvents();
  for (std::size_t i = before; i < sent.size(); ++i) {
    reported += sent[i].text == "Left the tutorial (0.0.2)" ? 1 : 0;
    EXPECT_EQ(sent[i].severity, 2);
  }
  EXPECT_EQ(reported, 1);
}

}  // namespace
