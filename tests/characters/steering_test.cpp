// The chef's steering: the first press of a game, the key heading rule and its turning.
#include <gtest/gtest.h>

#include "characters/chef.h"
#include "progress/level_control.h"
#include "engine/input/input.h"
#include "frame/stats.h"
#include "tests/frame/game_fixture.h"

namespace {

namespace input = engine::input;

// Feeds key and pointer events to a booted game and checks how the chef answers: when play begins,
// how its heading turns and when it stops. Input goes in between BeginFrame and the world's Step,
// so each press is fresh for exactly the frame it is meant for. Each test begins with the chef on
// the ground, not yet playing and with no input held, because the start hop would otherwise change
// how a released key is handled.
class Steering : public fdtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Cleared before booting, so that a key held by an earlier test cannot start play.
    input::Reset();
    Boot(3);
    chef_ = static_cast<PlayerFighter*>(GameGetPlayer(0));
    ASSERT_NE(chef_, nullptr);
    Steps(120);  // the start hop is over
    ASSERT_EQ(chef_->altitude, 0);
  }
  void TearDown() override {
    input::Reset();
    GameTest::TearDown();
  }
  // One frame with these keys going down (true) or up (false) at its start.
  void Frame(std::initializer_list<std::pair<SDL_Keycode, bool>> keys = {}) {
    // Must come before the injected keys: a press injected earlier would count as held and no
    // longer as new.
    input::BeginFrame();
    for (auto [k, down] : keys) input::InjectKey(k, down);
    W().Step();
  }
  PlayerFighter* chef_ = nullptr;
};

TEST_F(Steering, TheFirstPressStartsPlayOnce) {
  EXPECT_FALSE(chef_->isPlaying);
  EXPECT_FALSE(G().isPlaying);
  ASSERT_TRUE(GetLevelControl()->firstLevelHold);
  // Play counts are compared with this value, so the test does not depend on where the count
  // starts.
  const double plays = StatRun("plays");
  Frame({{SDLK_RIGHT, true}});
  EXPECT_TRUE(chef_->isPlaying);
  EXPECT_TRUE(G().isPlaying);
  EXPECT_FALSE(GetLevelControl()->firstLevelHold);
  EXPECT_FALSE(C().firstPlay);
  EXPECT_EQ(StatRun("plays"), plays + 1);
  Frame({{SDLK_RIGHT, false}});
  // A new press of another key, yet play has already begun and must not be counted again.
  Frame({{SDLK_LEFT, true}});
  EXPECT_EQ(StatRun("plays"), plays + 1);
}

TEST_F(Steering, AKeyHeldFromBeforeDoesNotStartPlay) {
  input::InjectKey(SDLK_RIGHT, true);  // pressed in an earlier frame
  input::BeginFrame();
  // The second call leaves the press behind as an old one; the key stays down, as the check below
  // confirms.
  input::BeginFrame();
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_TRUE(input::KeyDown(SDLK_RIGHT));
  EXPECT_FALSE(chef_->isPlaying);
  EXPECT_FALSE(G().isPlaying);
}

TEST_F(Steering, KeysTurnTheHeadingAFifthOfTheWay) {
  struct Case {
    const char* what;
    double heading, speedTarget;
    std::vector<SDL_Keycode> press;
    std::vector<double> headings;  // after each frame, keys held
  };
  // Left is 180, up 90 and down 270, so up and left aim at 135. Walking from 0 gives 135 / 5 = 27,
  // then 27 + 108 / 5 = 48.6. Standing, the numbers fit a start at 90: 90 + 45 / 5 = 99, then 99 +
  // 36 / 5 = 106.2. Standing with down alone faces 270 at once.
  const Case cases[] = {
      {"walking right, up and left", 0, 1, {SDLK_LEFT, SDLK_UP}, {27, 48.6}},
      {"standing, up and left", 0, 0, {SDLK_LEFT, SDLK_UP}, {99, 106.2}},
      {"walking right, reverse", 0, 1, {SDLK_LEFT}, {36, 64.8}},
      {"standing, down", 0, 0, {SDLK_DOWN}, {270, 270}},
  };
  for (const Case& c : cases) {
    // Lets go of the previous case's keys; the heading and speed are set after this frame, since
    // the release itself changes the target speed.
    Frame({{SDLK_LEFT, false}, {SDLK_RIGHT, false}, {SDLK_UP, false}, {SDLK_DOWN, false}});
    chef_->movementDir = c.heading;
    chef_->mSpeedTarget = c.speedTarget;
    chef_->controls = 0;
    // Frame's steps written out, because it takes an initializer list and the keys here are in a
    // vector.
    input::BeginFrame();
    for (SDL_Keycode k : c.press) input::InjectKey(k, true);
    W().Step();
    EXPECT_NEAR(chef_->movementDir, c.headings[0], 1e-9) << c.what;
    Frame();
    EXPECT_NEAR(chef_->movementDir, c.headings[1], 1e-9) << c.what;
    EXPECT_EQ(chef_->mSpeedTarget, chef_->mSpeedMax) << c.what;
  }
}

TEST_F(Steering, ReleasingTheKeysStopsUnlessHopping) {
  Frame({{SDLK_RIGHT, true}});
  Frame({{SDLK_RIGHT, false}});
  EXPECT_EQ(chef_->mSpeedTarget, 0);
  Frame({{SDLK_RIGHT, true}});
  chef_->altitude = 30;  // mid-hop
  input::BeginFrame();
  // The same release that gave a target of 0 above leaves full speed here, because the chef is off
  // the ground.
  input::InjectKey(SDLK_RIGHT, false);
  chef_->altitude = 30;
  W().Step();
  EXPECT_EQ(chef_->mSpeedTarget, chef_->mSpeedMax);
}

TEST_F(Steering, InputDelayHoldsThePointerButNotTheKeys) {
  chef_->inputDelay = 3;
  input::BeginFrame();
  input::InjectMouseButton(0, true, 400, 300);
  W().Step();
  EXPECT_FALSE(chef_->isPlaying);  // the pointer press did not count
  EXPECT_EQ(chef_->inputDelay, 2);
  // The delay still stands at 2 when this press arrives.
  Frame({{SDLK_UP, true}});
  EXPECT_TRUE(chef_->isPlaying);  // a key press does
}

}  // namespace
