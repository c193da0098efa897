// Per-player input state: press, hold and release per scheme and per player within one frame,
// the pad's fight buttons as steps, the touch scheme, and letting go of held directions.
#include "characters/input_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "characters/chef.h"
#include "characters/controls.h"
#include "characters/joystick.h"
#include "engine/input/input.h"
#include "game/hooks_legacy.h"
#include "tests/frame/game_fixture.h"

namespace {

namespace input = engine::input;
using input::PadButton;

// What the check needs from a chef, without the chef.
struct TestChef : PlayerInput {
  int controls = 0;
  // A slot in C().gamepad, not a device number. The fixture puts pads 0 and 1 in slots 0 and 1, so
  // the two happen to match here.
  int device = 0;
  // Matched against a Joystick's playerIndex to decide whose stick is being touched.
  int index = 0;
  // Facing: 1 is right and -1 is left. It picks the side that a pad strike or shot steps toward.
  int bdir = 1;
  // When true, the check leaves controls alone. When false, a press from another scheme may change
  // controls during the check.
  bool isCoop = false;
};

// The tests build frames by hand: BeginFrame opens one, injections fill it, and Check turns it
// into flags. World steps are not run, so the counters move only when a test calls Check.
class PlayerInputState : public fdtest::GameTest {
 protected:
  void SetUp() override {
    fdtest::GameTest::SetUp();
    Boot();
    input::Reset();
    input::InjectPadConnect(0, true);
    input::InjectPadConnect(1, true);
    // The slot table is written directly instead of through a scan, with -1 for an empty slot.
    C().gamepad = {0, 1, -1, -1};
    C().gamepadCount = 2;
    // Opens a frame after the pads connect, so a test body can inject at once without a BeginFrame
    // of its own.
    input::BeginFrame();
  }
  void TearDown() override {
    input::Reset();
    fdtest::GameTest::TearDown();
  }
  static void Check(TestChef& chef) { PlayerInputCheck(chef); }
};

// One direction as pointers to members, so a single loop can test all four. The hold field is an
// index into PlayerInput::hold, and it is one more than the row's own index in kDirs.
struct Dir {
  const char* name;
  bool PlayerInput::*press;
  bool PlayerInput::*release;
  bool PlayerInput::*check;
  int hold;
};
// Row order matters: the key lists, the pad cases and the calls to ExpectDirs all refer to
// directions by index, as left 0, right 1, up 2, down 3.
const Dir kDirs[] = {
    {"left", &PlayerInput::leftPress, &PlayerInput::leftRelease, &PlayerInput::leftCheck, 1},
    {"right", &PlayerInput::rightPress, &PlayerInput::rightRelease, &PlayerInput::rightCheck, 2},
    {"up", &PlayerInput::upPress, &PlayerInput::upRelease, &PlayerInput::upCheck, 3},
    {"down", &PlayerInput::downPress, &PlayerInput::downRelease, &PlayerInput::downCheck, 4},
};

// Only `d` shows press / release / check as given; every other direction shows none.
void ExpectDirs(const PlayerInput& in, int d, bool press, bool release, bool check,
                const std::string& why) {
  // Passing -1 for d matches no row, so the loop then demands that no direction shows any flag.
  for (int i = 0; i < 4; ++i) {
    const bool me = i == d;
    EXPECT_EQ(in.*kDirs[i].press, me && press) << why << " " << kDirs[i].name << " press";
    EXPECT_EQ(in.*kDirs[i].release, me && release) << why << " " << kDirs[i].name << " release";
    EXPECT_EQ(in.*kDirs[i].check, me && check) << why << " " << kDirs[i].name << " check";
  }
}

// Each direction runs through three frames. The hold counter reads 1 on the press, 2 one frame
// later and -1 on the release, and the check flag is already false in the release frame.
TEST_F(PlayerInputState, EachKeySchemePressesHoldsAndReleasesItsOwnKeys) {
  struct Scheme {
    int id;
    SDL_Keycode keys[4];  // left, right, up, down
  };
  const Scheme schemes[] = {
      {0, {SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN}},
      {1, {SDLK_a, SDLK_d, SDLK_w, SDLK_s}},
      {2, {SDLK_j, SDLK_l, SDLK_i, SDLK_k}},
      {3, {SDLK_KP_4, SDLK_KP_6, SDLK_KP_8, SDLK_KP_5}},
  };
  for (const Scheme& s : schemes) {
    for (int d = 0; d < 4; ++d) {
      const std::string why = "scheme " + std::to_string(s.id) + " " + kDirs[d].name;
      TestChef chef;
      chef.controls = s.id;
      chef.isCoop = true;  // keep the scheme put
      input::BeginFrame();
      input::InjectKey(s.keys[d], true);
      Check(chef);
      ExpectDirs(chef, d, true, false, true, why + " pressed");
      EXPECT_EQ(chef.hold[static_cast<std::size_t>(kDirs[d].hold)], 1) << why;

      input::BeginFrame();
      Check(chef);
      ExpectDirs(chef, d, false, false, true, why + " held");
      EXPECT_EQ(chef.hold[static_cast<std::size_t>(kDirs[d].hold)], 2) << why;

      input::BeginFrame();
      // The release also leaves the keyboard clear for the next direction, since the chef is new
      // each time round but the injected key state is shared.
      input::InjectKey(s.keys[d], false);
      Check(chef);
      ExpectDirs(chef, d, false, true, false, why + " released");
      EXPECT_EQ(chef.hold[static_cast<std::size_t>(kDirs[d].hold)], -1) << why;
      EXPECT_EQ(chef.controls, s.id);
    }
  }
}

// Press and release can both be set in one frame. The check flag still has to be true then, or a
// tap shorter than a frame would move nobody.
TEST_F(PlayerInputState, ATapInOneFrameIsHeldForThatFrameOnly) {
  TestChef chef;
  input::InjectKey(SDLK_LEFT, true);
  input::InjectKey(SDLK_LEFT, false);
  Check(chef);
  EXPECT_TRUE(chef.leftPress);
  EXPECT_TRUE(chef.leftRelease);
  EXPECT_TRUE(chef.leftCheck) << "the tap frame steps";
  for (int frame = 0; frame < 3; ++frame) {
    input::BeginFrame();
    Check(chef);
    EXPECT_FALSE(chef.leftCheck) << "a tap does not keep the chef walking";
  }
  // Let go and pressed again within one frame: the key is down, so it stays held.
  input::BeginFrame();
  input::InjectKey(SDLK_RIGHT, true);
  Check(chef);
  input::BeginFrame();
  input::InjectKey(SDLK_RIGHT, false);
  input::InjectKey(SDLK_RIGHT, true);
  Check(chef);
  input::BeginFrame();
  Check(chef);
  EXPECT_TRUE(chef.rightCheck);
}

TEST_F(PlayerInputState, AKeyHeldFromBeforeIsNotHeldUntilPressedAgain) {
  input::InjectKey(SDLK_UP, true);
  // Drops the press edge while the key stays down. The chef starts holding on a press, not on a
  // key that is merely down, so it sees nothing to hold.
  input::BeginFrame();
  TestChef chef;  // made while the key was already down
  Check(chef);
  EXPECT_FALSE(chef.upCheck);

  // Across a pause: held, let go by PlayerInputRelease, still down on the keyboard.
  input::BeginFrame();
  input::InjectKey(SDLK_RIGHT, true);
  Check(chef);
  EXPECT_TRUE(chef.rightCheck);
  chef.hold[kHoldShoot] = 4;
  PlayerInputRelease(chef);
  EXPECT_FALSE(chef.leftCheck || chef.rightCheck || chef.upCheck || chef.downCheck);
  // Covers all four directions, including the three that were never pressed and so were at -1
  // already.
  for (int i = kHoldLeft; i <= kHoldDown; ++i)
    EXPECT_EQ(chef.hold[static_cast<std::size_t>(i)], -1);
  EXPECT_EQ(chef.hold[kHoldShoot], 4) << "the shoot counter is not a direction";
  input::BeginFrame();
  Check(chef);
  EXPECT_FALSE(chef.rightCheck);
  input::BeginFrame();
  // No check runs in this release frame. The hold that follows therefore comes from the new press
  // alone, not from the chef having noticed the key go up.
  input::InjectKey(SDLK_RIGHT, false);
  input::BeginFrame();
  input::InjectKey(SDLK_RIGHT, true);
  Check(chef);
  EXPECT_TRUE(chef.rightCheck);
}

TEST_F(PlayerInputState, ResetClearsFrameFlagsAndKeepsCounters) {
  TestChef chef;
  chef.leftPress = chef.downRelease = chef.upCheck = chef.mPress = chef.mCheck = true;
  chef.useShootKey = chef.rollPress = chef.jumpPress = chef.shootPress = chef.strikePress = true;
  chef.dashPress = chef.nadePress = chef.shootRelease = true;
  // Set against its default, because this flag resets to true while the other frame flags reset to
  // false.
  chef.sideHold = false;
  // A mix of idle and running values, so a reset that touched any counter would show up in the
  // comparison below.
  chef.hold = {-1, 3, -1, 0, 7, 2};
  chef.longTouchUsed = chef.joystickDown = true;
  PlayerInputReset(chef);
  const PlayerInput clean;
  EXPECT_FALSE(chef.leftPress || chef.downRelease || chef.upCheck || chef.mPress || chef.mCheck);
  EXPECT_FALSE(chef.useShootKey || chef.rollPress || chef.jumpPress || chef.shootPress);
  EXPECT_FALSE(chef.strikePress || chef.dashPress || chef.nadePress || chef.shootRelease);
  EXPECT_TRUE(chef.sideHold);
  EXPECT_EQ(chef.hold, (std::array<int, 6>{-1, 3, -1, 0, 7, 2}));
  EXPECT_TRUE(chef.longTouchUsed && chef.joystickDown) << "not frame flags";
  EXPECT_FALSE(clean.leftCheck);
  EXPECT_EQ(clean.hold, (std::array<int, 6>{-1, -1, -1, -1, -1, -1}));
}

TEST_F(PlayerInputState, PadFaceButtonsStepTheChef) {
  // A null flag means the button only steps the chef. A shootHold of -1 means the shot counter
  // stays idle, and 1 is its value on the first frame of a shot.
  struct Case {
    const char* name;
    PadButton button;
    int bdir;
    int dir;  // index into kDirs
    bool PlayerInput::*flag;
    int shootHold;
  };
  const Case cases[] = {
      {"d-pad left", PadButton::DpadLeft, 1, 0, nullptr, -1},
      {"d-pad right", PadButton::DpadRight, 1, 1, nullptr, -1},
      {"d-pad up", PadButton::DpadUp, 1, 2, nullptr, -1},
      {"d-pad down", PadButton::DpadDown, 1, 3, nullptr, -1},
      {"face 4 jumps up", PadButton::Y, 1, 2, &PlayerInput::jumpPress, -1},
      {"face 1 rolls down", PadButton::A, 1, 3, &PlayerInput::rollPress, -1},
      {"face 3 facing right", PadButton::X, 1, 1, &PlayerInput::strikePress, -1},
      {"face 3 facing left", PadButton::X, -1, 0, &PlayerInput::strikePress, -1},
      {"face 2 facing right", PadButton::B, 1, 1, &PlayerInput::shootPress, 1},
      {"face 2 facing left", PadButton::B, -1, 0, &PlayerInput::shootPress, 1},
  };
  // The chef is fresh in each case but the pad is shared, so the button is let go at the end of
  // the pass. With button X, bdir 1 expects row 1 (right) and bdir -1 expects row 0 (left).
  for (const Case& c : cases) {
    TestChef chef;
    chef.controls = 4;
    chef.bdir = c.bdir;
    input::BeginFrame();
    input::InjectPadButton(0, c.button, true);
    Check(chef);
    ExpectDirs(chef, c.dir, true, false, true, c.name);
    if (c.flag) {
      EXPECT_TRUE(chef.*c.flag) << c.name;
    }
    EXPECT_EQ(chef.hold[kHoldShoot], c.shootHold) << c.name;
    if (c.button == PadButton::B) {
      EXPECT_TRUE(chef.strikePress) << "a shot is a strike";
    }
    EXPECT_EQ(chef.controls, 4) << c.name;
    input::BeginFrame();
    input::InjectPadButton(0, c.button, false);
    Check(chef);
    EXPECT_FALSE(chef.*kDirs[c.dir].check) << c.name << " let go";
  }
}

// A strike steps by setting a side direction, and its release clears both left and right,
// whichever input began them. As a hold restarts only on a press, the d-pad that is still down
// cannot bring left back.
TEST_F(PlayerInputState, PadStrikeOrShotReleaseLetsGoOfBothSides) {
  TestChef chef;
  chef.controls = 4;
  input::InjectPadButton(0, PadButton::DpadLeft, true);
  input::InjectPadButton(0, PadButton::X, true);  // also steps right (facing)
  Check(chef);
  EXPECT_TRUE(chef.leftCheck && chef.rightCheck);
  input::BeginFrame();
  input::InjectPadButton(0, PadButton::X, false);
  Check(chef);
  EXPECT_FALSE(chef.leftCheck) << "released even though the d-pad still holds left";
  EXPECT_FALSE(chef.rightCheck);
  input::BeginFrame();
  Check(chef);
  EXPECT_FALSE(chef.leftCheck) << "stopped until the d-pad is pressed again";

  // The shot: its counter runs while held, and its release marks the long touch and stops the
  // step it started, like the strike's.
  input::BeginFrame();
  input::InjectPadButton(0, PadButton::B, true);
  Check(chef);
  input::BeginFrame();
  Check(chef);
  // The counter was 1 in the press frame and is 2 after one more check; the release then puts it
  // back to -1.
  EXPECT_EQ(chef.hold[kHoldShoot], 2);
  EXPECT_TRUE(chef.rightCheck);
  input::BeginFrame();
  input::InjectPadButton(0, PadButton::B, false);
  Check(chef);
  EXPECT_TRUE(chef.shootRelease);
  EXPECT_TRUE(chef.longTouchUsed);
  EXPECT_EQ(chef.hold[kHoldShoot], -1);
  EXPECT_FALSE(chef.rightCheck || chef.leftCheck);
}

TEST_F(PlayerInputState, PlayersReadTheirOwnSchemeAndPadInTheSameFrame) {
  TestChef p0, p1, pad0, pad1;
  p0.controls = 0;
  p1.controls = 1;
  p1.index = 1;
  pad0.controls = 4;
  pad1.controls = 4;
  pad1.device = 1;
  pad1.index = 1;
  // Pins all four schemes. Otherwise a chef could switch to whichever keys or pad are pressed in
  // this shared frame.
  for (TestChef* p : {&p0, &p1, &pad0, &pad1}) p->isCoop = true;
  input::InjectKey(SDLK_LEFT, true);
  input::InjectKey(SDLK_d, true);
  input::InjectPadButton(1, PadButton::DpadUp, true);
  // All four checks read the same frame, so one player's check must not use up a press that
  // another still has to read.
  for (TestChef* p : {&p0, &p1, &pad0, &pad1}) Check(*p);
  ExpectDirs(p0, 0, true, false, true, "arrows");
  ExpectDirs(p1, 1, true, false, true, "WASD");
  ExpectDirs(pad0, -1, false, false, false, "pad slot 0");
  ExpectDirs(pad1, 2, true, false, true, "pad slot 1");
  EXPECT_EQ(p1.controls, 1) << "co-op schemes stay";

  // Two players on the same keys get the same flags.
  TestChef twin = p0;
  input::BeginFrame();
  input::InjectKey(SDLK_DOWN, true);
  Check(p0);
  Check(twin);
  EXPECT_EQ(p0.downPress, twin.downPress);
  EXPECT_EQ(p0.hold, twin.hold);
  EXPECT_TRUE(twin.downCheck && twin.leftCheck);
}

// The scheme switch has to come before the keys are read. From scheme 1, one check of the left
// arrow sets controls to 0 and also reports the press; read the other way round, that first press
// would be lost.
TEST_F(PlayerInputState, ASinglePlayerSwitchesAndReadsTheNewKeysAtOnce) {
  TestChef chef;
  chef.controls = 1;
  // Starts at 1 so that the 0 expected below proves the switch was written to the game as well as
  // to the chef.
  G().mainScheme = 1;
  input::InjectKey(SDLK_LEFT, true);
  Check(chef);
  EXPECT_EQ(chef.controls, 0);
  EXPECT_EQ(G().mainScheme, 0);
  EXPECT_TRUE(chef.leftPress && chef.leftCheck);

  // The pad takes over on face 3 of device 0, and its strike steps the same frame.
  input::BeginFrame();
  input::InjectPadButton(0, PadButton::X, true);
  Check(chef);
  EXPECT_EQ(chef.controls, 4);
  EXPECT_TRUE(chef.rightPress);
}

TEST_F(PlayerInputState, TouchAndMouseSchemesGiveNoKeyFlags) {
  for (int scheme : {5, 7, 9, 6, 42}) {
    TestChef chef;
    chef.controls = scheme;
    chef.isCoop = true;
    input::BeginFrame();
    // One key from each of the four key schemes, plus the d-pad below, so falling back to any of
    // those schemes would show a direction.
    for (SDL_Keycode k : {SDLK_LEFT, SDLK_w, SDLK_i, SDLK_KP_8}) input::InjectKey(k, true);
    input::InjectPadButton(0, PadButton::DpadUp, true);
    Check(chef);
    ExpectDirs(chef, -1, false, false, false, "scheme " + std::to_string(scheme));
    EXPECT_FALSE(chef.joystickDown);
    // Clears the keys still held from this pass. The pad is then connected again for the next
    // scheme.
    input::Reset();
    input::InjectPadConnect(0, true);
  }
}

TEST_F(PlayerInputState, OnlyThePlayersOwnTouchedStickSetsJoystickDown) {
  Joystick* stick = W().Create<Joystick>(0, 0);
  // Belongs to the player whose index is 1, so p0, with index 0, must ignore it even though both
  // players use scheme 7.
  stick->playerIndex = 1;
  TestChef p0, p1;
  p1.index = 1;
  p0.controls = p1.controls = 7;
  Check(p0);
  Check(p1);
  EXPECT_FALSE(p1.joystickDown) << "not touched";
  stick->touching = true;
  Check(p0);
  Check(p1);
  EXPECT_FALSE(p0.joystickDown);
  EXPECT_TRUE(p1.joystickDown);
  EXPECT_FALSE(p1.leftCheck || p1.rightCheck || p1.upCheck || p1.downCheck);
  stick->touching = false;
  Check(p1);
  EXPECT_TRUE(p1.joystickDown) << "the chef's end step clears it, not the check";
}

// An instance that carries input without being a chef, to show that the lookup depends on the
// PlayerInput base and not on a chef kind.
class InputCarrier : public engine::Instance, public PlayerInput {
  FD_KIND(InputCarrier, engine::Instance)
};

TEST_F(PlayerInputState, AnInstanceCarryingInputIsFound) {
  InputCarrier* c = W().Create<InputCarrier>(0, 0);
  c->hold[kHoldUp] = 3;
  // The cast matters: with two bases, the PlayerInput part can sit at a different address from the
  // Instance part, so the expected pointer is converted to the same base.
  ASSERT_EQ(PlayerInputOf(*c), static_cast<PlayerInput*>(c));
  // An instance without input gives null, so a caller must test the result before using it as a
  // reference.
  EXPECT_EQ(PlayerInputOf(*W().Create<Joystick>(0, 0)), nullptr);
  PlayerInputRelease(*PlayerInputOf(*c));
  EXPECT_EQ(c->hold[kHoldUp], -1);
  PlayerInputReleaseAll();  // no chef kind needed to be safe
}

// Uses the booted game's real fighter. The key is never released and no new frame begins, so the
// drop from 1 to -1 can only come from the pause.
TEST_F(PlayerInputState, ThePlayingChefReadsItsKeysAndLetsGoOnPause) {
  auto* chef = dynamic_cast<PlayerFighter*>(GameGetPlayer(0));
  ASSERT_NE(chef, nullptr);
  chef->controls = 0;
  input::InjectKey(SDLK_DOWN, true);
  PlayerInputCheck(*chef);
  EXPECT_TRUE(chef->downCheck);
  EXPECT_EQ(chef->hold[kHoldDown], 1);
  ASSERT_TRUE(GamePauseSilent());
  EXPECT_EQ(chef->hold[kHoldDown], -1);
  EXPECT_FALSE(chef->downCheck);
}

// Only a relaying chef on a local scheme hands its frame's flags to the relay, which has the last
// word on them; a peer's fighter reads its buffer only. With no relay a chef keeps what it read.
int gRelayCalls = 0;
// Keeps the flag as it was on entry, before CountingRelay clears it.
bool gRelaySawLeft = false;
// Clearing leftPress on the way out makes the relay's last word visible: the chef must end up
// without a press that the relay did see.
void CountingRelay(PlayerInput& in) {
  ++gRelayCalls;
  gRelaySawLeft = in.leftPress;
  in.leftPress = false;
}

TEST_F(PlayerInputState, ARelayingChefOnALocalSchemeHandsItsPressesToTheRelay) {
  // The destructor runs however the test ends, reinstalling the hooks after the loop has swapped
  // the relay, even for null.
  struct Restore {
    ~Restore() { InstallLegacyHooks(); }
  } restore;
  // Two rows expect no left press for different reasons. In the first the relay is called once and
  // clears it; for the peer's fighter the key is never read and the relay is not called.
  const struct {
    const char* what;
    PlayerInputRelay relay;
    bool netRelay;
    int controls;
    int calls;
    bool left;
  } cases[] = {
      {"relaying on the arrows", &CountingRelay, true, kSchemeArrows, 1, false},
      {"not relaying", &CountingRelay, false, kSchemeArrows, 0, true},
      {"a peer's fighter", &CountingRelay, true, kSchemeNetwork, 0, false},
      {"no relay set", nullptr, true, kSchemeArrows, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerInputSetRelay(c.relay);
    gRelayCalls = 0;
    gRelaySawLeft = false;
    TestChef chef;
    chef.netRelay = c.netRelay;
    chef.controls = c.controls;
    input::BeginFrame();
    input::InjectKey(SDLK_LEFT, true);
    Check(chef);
    EXPECT_EQ(gRelayCalls, c.calls);
    EXPECT_EQ(gRelaySawLeft, c.calls > 0) << "the relay sees the key's press";
    EXPECT_EQ(chef.leftPress, c.left);
    input::BeginFrame();
    input::InjectKey(SDLK_LEFT, false);
    // Discards the release edge, so the next case begins with the key up and no edge pending.
    input::BeginFrame();
  }
}

}  // namespace
