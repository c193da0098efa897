// The on-screen stick: which finger it follows, the floating centre, the push and the glide after
// release, learning, fading, drawing, and a chef steered by it.
#include "characters/joystick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "characters/chef.h"
#include "progress/level_control.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/view.h"
#include "engine/input/input.h"
#include "frame/game.h"
#include "tests/frame/game_fixture.h"
#include "ui/popup.h"
#include "ui/screens/settings_popup.h"

namespace {

namespace input = engine::input;

struct Touch {
  int pointer;
  int action;  // 0 down, 1 move, 2 up
  double gx, gy;  // GUI pixels
};

class StickTest : public fdtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    input::Reset();
    Boot(3);  // the phone build: a touch device
    engine::gfx::TraceClear();
  }
  void TearDown() override {
    input::Reset();
    engine::gfx::TraceEnable(false);
    GameTest::TearDown();
  }
  double GuiW() const { return engine::gfx::View().guiW; }
  double GuiH() const { return engine::gfx::View().guiH; }
  // One frame with these touches at its start.
  void Frame(std::initializer_list<Touch> touches = {}) {
    input::BeginFrame();
    for (const Touch& t : touches) {
      double wx = 0, wy = 0;
      engine::gfx::GuiToWindow(t.gx, t.gy, wx, wy);
      input::InjectTouch(t.pointer, t.action, wx, wy);
    }
    W().Step();
  }
  // A stick of its own, with no chef behind it.
  Joystick& Stick(bool coop = false, int side = 0) {
    Joystick* j = W().Create<Joystick>(0, 0);
    j->isCoop = coop;
    j->playerSide = side;
    j->playerIndex = 7;
    return *j;
  }
  std::vector<engine::gfx::TraceEntry> Drawn(const std::string& sprite) {
    std::vector<engine::gfx::TraceEntry> out;
    for (const auto& e : engine::gfx::Trace())
      if (e.sprite == sprite) out.push_back(e);
    return out;
  }
};

TEST_F(StickTest, ANewStickSitsLowInTheMiddleAndIsMandatoryOnTouch) {
  Joystick& j = Stick();
  EXPECT_DOUBLE_EQ(j.x, GuiW() * 0.5);
  EXPECT_DOUBLE_EQ(j.y, GuiH() * 0.8);
  EXPECT_FALSE(j.optional);
  EXPECT_DOUBLE_EQ(j.radius, 80);
  EXPECT_EQ(j.device, -1);
  EXPECT_DOUBLE_EQ(j.alpha, -1) << "fades in";
  // Off a touch device the stick may be ignored: smaller and shorter.
  C().release = 0;
  C().fakeMobile = false;
  Joystick& small = Stick();
  EXPECT_TRUE(small.optional);
  EXPECT_DOUBLE_EQ(small.scale, 0.8);
  EXPECT_DOUBLE_EQ(small.radius, 64);
}

TEST_F(StickTest, ThePressThatBeginsATouchPlacesTheCentre) {
  struct Case {
    const char* what;
    bool coop;
    int side;
    std::vector<Touch> presses;  // all in one frame
    int device;                  // followed afterwards
    double cx, cy;               // centre afterwards; < 0: where it was
  };
  const double w = GuiW();
  const std::vector<Case> cases = {
      {"anywhere", false, 0, {{0, 0, 300, 400}}, 0, 300, 400},
      {"lowest pointer first", false, 0, {{2, 0, 900, 200}, {1, 0, 300, 400}}, 1, 300, 400},
      {"pointer 3 is not looked at", false, 0, {{3, 0, 300, 400}}, -1, -1, -1},
      {"co-op: other half", true, -1, {{0, 0, w * 0.75, 300}}, -1, -1, -1},
      {"co-op: own half, highest pointer wins", true, -1,
       {{0, 0, 100, 300}, {1, 0, 200, 500}, {2, 0, w * 0.9, 100}}, 1, 200, 500},
      {"co-op: right half", true, 1, {{0, 0, 100, 300}, {2, 0, w * 0.8, 250}}, 2, w * 0.8, 250},
  };
  for (const Case& c : cases) {
    input::Reset();
    Joystick& j = Stick(c.coop, c.side);
    Frame();
    const double x0 = j.x, y0 = j.y;
    input::BeginFrame();
    for (const Touch& t : c.presses) {
      double wx = 0, wy = 0;
      engine::gfx::GuiToWindow(t.gx, t.gy, wx, wy);
      input::InjectTouch(t.pointer, 0, wx, wy);
    }
    W().Step();
    EXPECT_EQ(j.device, c.device) << c.what;
    EXPECT_EQ(j.touching, c.device >= 0) << c.what;
    EXPECT_NEAR(j.x, c.cx < 0 ? x0 : c.cx, 1e-6) << c.what;
    EXPECT_NEAR(j.y, c.cy < 0 ? y0 : c.cy, 1e-6) << c.what;
    W().Destroy(&j);
  }
}

TEST_F(StickTest, PushFollowsTheFingerUpToTheRimAndGlidesOutAfterRelease) {
  Joystick& j = Stick();
  Frame();
  const double cx = 500, cy = 400;
  struct Case {
    int action;
    double dx, dy;  // finger from the centre
    double ratio, dir;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0},        // the press: the centre jumps under the finger
      {1, 4, 0, 0.05, 0},     // inside the dead zone the chef will not walk
      {1, 40, 0, 0.5, 0},
      {1, 0, -200, 1, 90},    // past the rim: the rim, the finger's direction
      {1, -300, 0, 1, 180},
      {1, 30, 30, 30 * std::sqrt(2.0) / 80, 315},
  };
  for (const Case& c : cases) {
    Frame({{0, c.action, cx + c.dx, cy + c.dy}});
    EXPECT_TRUE(j.touching);
    EXPECT_EQ(j.device, 0);
    EXPECT_NEAR(j.x, cx, 1e-6) << "the centre never follows the finger";
    EXPECT_NEAR(j.touchRatio, c.ratio, 1e-6) << c.dx << "," << c.dy;
    if (c.ratio > 0) {
      EXPECT_NEAR(j.normaldir, c.dir, 1e-6) << c.dx << "," << c.dy;
    }
  }
  // The knob eases 40 % of the way to the finger's point on the rim each frame.
  for (int i = 0; i < 30; ++i) Frame({{0, 1, cx + 300, cy}});
  EXPECT_NEAR(j.joyx, 80, 1e-3);
  EXPECT_NEAR(j.joyy, 0, 1e-3);
  const double before = j.joyx;
  Frame({{0, 1, cx + 300, cy}});
  Frame({{0, 2, cx + 300, cy}});
  EXPECT_FALSE(j.touching);
  EXPECT_EQ(j.device, -1);
  EXPECT_NEAR(j.touchRatio, 0.9, 1e-9);
  EXPECT_NEAR(j.normaldir, 0, 1e-9) << "the last direction stays";
  EXPECT_NEAR(j.joyx, before * 0.5, 1e-3) << "the knob springs back by halves";
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(j.touchRatio, 0) << "never below nothing";
  // A finger that lifted does not pull the stick any more; a new press moves the centre.
  Frame({{1, 0, 200, 300}});
  EXPECT_EQ(j.device, 1);
  EXPECT_NEAR(j.x, 200, 1e-6);
}

TEST_F(StickTest, MoreThanThirtyPushedFramesOverSeveralTouchesLearnTheStick) {
  Joystick& j = Stick();
  LevelControl* lc = GetLevelControl();
  ASSERT_NE(lc, nullptr);
  lc->learnedTheControls = false;
  Frame();
  const double cx = 600, cy = 400;
  Frame({{0, 0, cx, cy}});
  for (int i = 0; i < 40; ++i) Frame({{0, 1, cx + 30, cy}});  // under half the radius
  EXPECT_EQ(j.totalTouchTime, 0);
  for (int i = 0; i < 20; ++i) Frame({{0, 1, cx + 60, cy}});
  Frame({{0, 2, cx + 60, cy}});
  EXPECT_EQ(j.totalTouchTime, 20);
  Frame({{0, 0, cx, cy}});
  for (int i = 0; i < 10; ++i) Frame({{0, 1, cx, cy - 70}});
  EXPECT_EQ(j.totalTouchTime, 30);
  EXPECT_FALSE(j.learned);
  EXPECT_FALSE(lc->learnedTheControls);
  Frame({{0, 1, cx, cy - 70}});
  EXPECT_TRUE(j.learned);
  EXPECT_TRUE(lc->learnedTheControls);
}

TEST_F(StickTest, AnUnlearnedStickStaysInSightAndALearnedOrOptionalOneFades) {
  Joystick& j = Stick();
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_GE(j.alpha, 0.9 - 1e-9);
  EXPECT_LE(j.alpha, 1.0 + 1e-9);
  j.learned = true;
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_LE(j.alpha, 0);
  // Touched, it shows at about half opacity.
  Frame({{0, 0, 400, 400}});
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_GE(j.alpha, 0.5 - 1e-9);
  EXPECT_LE(j.alpha, 0.6 + 1e-9);
  Frame({{0, 2, 400, 400}});
  for (int i = 0; i < 15; ++i) Frame();
  EXPECT_LE(j.alpha, 0);
}

TEST_F(StickTest, TheHintHandShowsUntilTheFirstTouchAndNothingDrawsWhilePaused) {
  JoystickDestroyAll();  // the chef's own stick would draw too
  Joystick& j = Stick();
  Joystick& coop = Stick(true, 1);
  coop.x = 1000;
  engine::gfx::TraceEnable(true);
  Frame();
  auto sticks = Drawn("sprite_joystick");
  ASSERT_EQ(sticks.size(), 4u) << "a base and a knob for each stick";
  bool baseAtCentre = false;
  for (const auto& e : sticks) {
    EXPECT_TRUE(e.gui);
    if (e.x == j.x && e.y == j.y) baseAtCentre = true;
  }
  EXPECT_TRUE(baseAtCentre);
  EXPECT_EQ(Drawn("sprite_cursor_hand_point_1").size(), 1u) << "only the lone stick hints";

  engine::gfx::TraceClear();
  Frame({{0, 0, 300, 300}});
  Frame({{0, 2, 300, 300}});
  EXPECT_TRUE(Drawn("sprite_cursor_hand_point_1").empty());
  EXPECT_FALSE(Drawn("sprite_joystick").empty());

  GamePauseSilent();
  engine::gfx::TraceClear();
  Frame();
  EXPECT_TRUE(Drawn("sprite_joystick").empty());
}

// The stick lives on the GUI layer, over the world's pass where pop-ups draw: while one is on
// screen, coming in or sliding out, the stick and its hint stay away from its buttons.
TEST_F(StickTest, APopupOnScreenHidesTheStickAndItsHint) {
  JoystickDestroyAll();
  Stick();
  engine::gfx::TraceEnable(true);
  const std::function<engine::Instance*()> opens[] = {
      [] { return static_cast<engine::Instance*>(PopupShowSettings()); },
      [this] { return static_cast<engine::Instance*>(W().Create<MenuPopup>(0, 0)); },
  };
  for (const auto& open : opens) {
    engine::Instance* popup = open();
    ASSERT_NE(popup, nullptr);
    const engine::Ref<engine::Instance> ref(popup);
    const std::string kind = popup->Kind().name;
    for (int i = 0; i < 3; ++i) Frame();
    engine::gfx::TraceClear();
    Frame();
    EXPECT_TRUE(Drawn("sprite_joystick").empty()) << kind;
    EXPECT_TRUE(Drawn("sprite_cursor_hand_point_1").empty()) << kind;
    W().Destroy(popup);
    Frame();
    ASSERT_FALSE(ref);
    engine::gfx::TraceClear();
    Frame();
    EXPECT_EQ(Drawn("sprite_joystick").size(), 2u) << kind;
    EXPECT_EQ(Drawn("sprite_cursor_hand_point_1").size(), 1u) << kind;
  }
}

// The chef of the booted game: player 0 on the phone build, steered by its own stick.
class StickSteering : public StickTest {
 protected:
  void SetUp() override {
    StickTest::SetUp();
    chef_ = static_cast<PlayerFighter*>(GameGetPlayer(0));
    ASSERT_NE(chef_, nullptr);
    ASSERT_NE(chef_->joystick.Get(), nullptr);
    Steps(120);  // the start hop is over
  }
  PlayerFighter* chef_ = nullptr;
};

TEST_F(StickSteering, TheChefWalksTowardTheFingerOutsideTheDeadZoneAndGlidesAfterRelease) {
  const double cx = 640, cy = 500;
  const double x0 = chef_->basex, y0 = chef_->basey;
  Frame({{0, 0, cx, cy}});
  for (int i = 0; i < 20; ++i) Frame({{0, 1, cx + 6, cy}});  // ratio 0.075
  EXPECT_EQ(chef_->mSpeed, 0) << "inside the dead zone";
  EXPECT_DOUBLE_EQ(chef_->basex, x0);
  EXPECT_TRUE(chef_->isPlaying) << "touching the stick is the first input";
  EXPECT_FALSE(GetLevelControl()->firstLevelHold);

  for (int i = 0; i < 30; ++i) Frame({{0, 1, cx, cy - 200}});
  EXPECT_DOUBLE_EQ(chef_->mSpeed, chef_->mSpeedMax);
  EXPECT_NEAR(chef_->movementDir, 90, 1e-9);
  EXPECT_LT(chef_->basey, y0 - 100) << "up the screen";
  EXPECT_NEAR(chef_->basex, x0, 1e-6);

  Frame({{0, 2, cx, cy - 200}});
  int walking = 0;
  for (int i = 0; i < 30; ++i) {
    const double before = chef_->basey;
    Frame();
    if (chef_->basey < before - 1e-9) ++walking;
  }
  EXPECT_GE(walking, 6) << "the chef keeps walking while the ratio falls";
  EXPECT_LE(walking, 20);
  EXPECT_EQ(chef_->mSpeed, 0);
}

TEST_F(StickSteering, KeysSteerWhileTheStickRestsAndTheStickTakesOverWhenTouched) {
  const double x0 = chef_->basex;
  for (int i = 0; i < 20; ++i) {
    input::BeginFrame();
    if (i == 0) input::InjectKey(SDLK_RIGHT, true);
    W().Step();
  }
  EXPECT_GT(chef_->basex, x0 + 50) << "the arrow key walks the chef";
  // A finger on the stick wins over the held key.
  Frame({{0, 0, 600, 400}});
  for (int i = 0; i < 20; ++i) Frame({{0, 1, 400, 400}});
  EXPECT_NEAR(chef_->movementDir, 180, 1e-9);
  input::BeginFrame();
  input::InjectKey(SDLK_RIGHT, false);
  W().Step();
}

}  // namespace
