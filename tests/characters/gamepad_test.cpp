// Pads: the slot scan, switching a single player to the pad and back, the stick latch.
#include <gtest/gtest.h>

#include "characters/chef.h"
#include "characters/gamepad.h"
#include "characters/services.h"
#include "engine/input/input.h"
#include "tests/frame/game_fixture.h"

namespace {

namespace input = engine::input;

// Checks how pad connections reach the game and how stick pushes are reported. InjectPadConnect
// changes what the input layer sees, while System delivers the event that makes the game act on
// it, so a takeover needs the injection first and the event second. Input state is shared between
// tests, so it is reset before the boot and again before the base teardown.
class Gamepads : public fdtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    input::Reset();
    Boot(3);
    chef_ = static_cast<Player*>(GameGetPlayer(0));
    ASSERT_NE(chef_, nullptr);
  }
  void TearDown() override {
    input::Reset();
    GameTest::TearDown();
  }
  void System(const char* type, int device) {
    std::vector<engine::AsyncEvent> events(1);
    events[0].kind = engine::AsyncKind::System;
    events[0].type = type;
    events[0].pad = device;
    W().DeliverAsync(events);
  }
  Player* chef_ = nullptr;
};

TEST_F(Gamepads, NoPadMeansNoPadInput) {
  EXPECT_EQ(GamepadCheck(), -1);
  EXPECT_FALSE(CanGamepad());
  EXPECT_FALSE(CanGamepad(0));
  EXPECT_FALSE(GamepadPressed(0, PadKey::Face1));
  EXPECT_FALSE(GamepadDirectionCheck(0, 37));
}

TEST_F(Gamepads, AConnectedPadTakesOverTheSinglePlayerAndALostOneGivesTheKeysBack) {
  input::InjectPadConnect(2, true);
  System("gamepad discovered", 2);
  EXPECT_EQ(C().gamepadCount, 1);
  // The slot list stores device numbers, while the chef stores a slot: pad 2 lands in slot 0, so
  // the chef's device below is 0 and not 2.
  EXPECT_EQ(C().gamepad[0], 2);
  EXPECT_EQ(chef_->controls, 4);
  EXPECT_EQ(chef_->device, 0);
  System("gamepad lost", 5);  // another pad: nothing changes
  EXPECT_EQ(chef_->controls, 4);
  input::InjectPadConnect(2, false);
  System("gamepad lost", 2);
  EXPECT_EQ(chef_->controls, 0);
  EXPECT_TRUE(CanGamepad(0));  // still listed until the next scan
  EXPECT_EQ(GamepadCheck(), -1);
}

TEST_F(Gamepads, TwoPlayersKeepTheirSchemes) {
  G().playerCount = 2;
  chef_->controls = 1;
  input::InjectPadConnect(0, true);
  System("gamepad discovered", 0);
  EXPECT_EQ(C().gamepadCount, 1);
  EXPECT_EQ(chef_->controls, 1);
}

// No event is sent here, so GamepadCheck has to fill slot 0 first. At -0.9 direction 37 reports
// once, then stays quiet for five frames with the axis unmoved. Only the return to 0.1 arms it for
// the push to -1.
TEST_F(Gamepads, AHeldPushIsReportedOnce) {
  input::InjectPadConnect(0, true);
  GamepadCheck();
  input::BeginFrame();
  input::InjectPadAxis(0, input::PadAxisId::LeftX, -0.9);
  W().Step();
  EXPECT_TRUE(GamepadDirectionCheck(0, 37));
  EXPECT_FALSE(GamepadDirectionCheck(0, 39));
  for (int i = 0; i < 5; ++i) {
    input::BeginFrame();
    W().Step();
    EXPECT_FALSE(GamepadDirectionCheck(0, 37)) << i;
  }
  input::BeginFrame();
  input::InjectPadAxis(0, input::PadAxisId::LeftX, 0.1);  // inside the dead zone: centred
  W().Step();
  EXPECT_FALSE(GamepadDirectionCheck(0, 37));
  input::BeginFrame();
  input::InjectPadAxis(0, input::PadAxisId::LeftX, -1);
  W().Step();
  EXPECT_TRUE(GamepadDirectionCheck(0, 37));
}

}  // namespace
