// The per-frame input snapshot: keys, mouse, touch pointers and gamepads.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "engine/gfx/view.h"
#include "engine/input/input.h"

namespace {

namespace input = engine::input;
using engine::input::PadAxisId;
using engine::input::PadButton;

// Checks how injected and SDL input becomes the snapshot that game code polls. Input enters
// through the Inject calls or HandleSdlEvent and changes the current frame's snapshot at once;
// BeginFrame starts the next frame, dropping the pressed, released and wheel marks while held keys
// and positions stay. GUI and world positions are worked out through the view, and gamepad
// hot-plug is reported on the async queue. Snapshot, view and queue are shared by the process, so
// the fixture clears the first and last around a test and saves and restores the view.
class InputState : public ::testing::Test {
 protected:
  void SetUp() override {
    input::Reset();
    input::BeginFrame();
    savedView_ = engine::gfx::View();
    engine::Async().TakeAll();
  }
  void TearDown() override {
    input::Reset();
    engine::gfx::View() = savedView_;
    engine::Async().TakeAll();
  }
  engine::gfx::ViewState savedView_;
};

TEST_F(InputState, KeyPressedAndReleasedLastOneFrameAndHeldLasts) {
  input::InjectKey(SDLK_LEFT, true);
  input::InjectKey(SDLK_SPACE, true);
  input::InjectKey(SDLK_LEFT, true);  // a second down while held adds nothing
  EXPECT_TRUE(input::KeyPressed(SDLK_LEFT));
  EXPECT_TRUE(input::KeyDown(SDLK_LEFT));
  EXPECT_TRUE(input::AnyKeyPressed());
  // The list is in order of pressing. The repeated LEFT neither adds an entry nor moves the first
  // one behind SPACE.
  EXPECT_EQ(input::KeysPressedThisFrame(), (std::vector<SDL_Keycode>{SDLK_LEFT, SDLK_SPACE}));

  input::BeginFrame();
  EXPECT_FALSE(input::KeyPressed(SDLK_LEFT)) << "pressed is for one frame only";
  EXPECT_TRUE(input::KeyDown(SDLK_LEFT)) << "held stays held";
  EXPECT_FALSE(input::AnyKeyPressed());
  EXPECT_TRUE(input::KeysPressedThisFrame().empty());

  input::InjectKey(SDLK_LEFT, false);
  EXPECT_TRUE(input::KeyReleased(SDLK_LEFT));
  EXPECT_FALSE(input::KeyDown(SDLK_LEFT));
  input::BeginFrame();
  EXPECT_FALSE(input::KeyReleased(SDLK_LEFT));
  // SPACE has had no event since the first frame and is still down two frames later: only a
  // release ends a hold.
  EXPECT_TRUE(input::KeyDown(SDLK_SPACE));
}

// A tap can begin and end between two polls, where the held state alone would show nothing.
// Pressed and released are therefore marks of their own, and both survive until the next
// BeginFrame().
TEST_F(InputState, PressAndReleaseInOneFrameCountAsBoth) {
  // Keys, mouse buttons, touch pointers and pad buttons all behave alike.
  input::InjectPadConnect(1, true);
  input::InjectKey(SDLK_a, true);
  input::InjectKey(SDLK_a, false);
  input::InjectKey(SDLK_a, true);  // and again: still listed once
  input::InjectKey(SDLK_a, false);
  input::InjectMouseButton(1, true, 5, 5);
  input::InjectMouseButton(1, false, 5, 5);
  // The second argument is the phase: 0 puts the finger down, 1 moves it, 2 lifts it.
  input::InjectTouch(2, 0, 10, 10);
  input::InjectTouch(2, 2, 10, 10);
  // Counts only because slot 1 was connected at the top of the test; buttons of an empty slot are
  // dropped.
  input::InjectPadButton(1, PadButton::Start, true);
  input::InjectPadButton(1, PadButton::Start, false);

  EXPECT_TRUE(input::KeyPressed(SDLK_a));
  EXPECT_TRUE(input::KeyReleased(SDLK_a));
  EXPECT_FALSE(input::KeyDown(SDLK_a));
  EXPECT_EQ(input::KeysPressedThisFrame().size(), 1u);
  EXPECT_TRUE(input::MousePressed(1));
  EXPECT_TRUE(input::MouseReleased(1));
  EXPECT_FALSE(input::MouseDown(1));
  EXPECT_TRUE(input::PointerPressed(2));
  EXPECT_TRUE(input::PointerReleased(2));
  EXPECT_FALSE(input::PointerDown(2));
  EXPECT_TRUE(input::PadButtonPressed(1, PadButton::Start));
  EXPECT_TRUE(input::PadButtonReleased(1, PadButton::Start));
  EXPECT_FALSE(input::PadButtonDown(1, PadButton::Start));

  input::BeginFrame();
  EXPECT_FALSE(input::KeyPressed(SDLK_a) || input::KeyReleased(SDLK_a));
  EXPECT_FALSE(input::MousePressed(1) || input::MouseReleased(1));
  EXPECT_FALSE(input::PointerPressed(2) || input::PointerReleased(2));
  EXPECT_FALSE(input::PadButtonPressed(1, PadButton::Start));
}

TEST_F(InputState, SdlEventsFeedTheSnapshotAndKeyRepeatIsNoPress) {
  SDL_Event ev{};
  ev.type = SDL_KEYDOWN;
  ev.key.keysym.sym = SDLK_ESCAPE;
  input::HandleSdlEvent(ev);
  input::BeginFrame();
  // SDL keeps sending key-down events with repeat set while a key is held. The new frame has
  // already dropped the first press, so a press seen now could only come from this repeat.
  ev.key.repeat = 1;
  input::HandleSdlEvent(ev);
  EXPECT_FALSE(input::KeyPressed(SDLK_ESCAPE));
  EXPECT_TRUE(input::KeyDown(SDLK_ESCAPE));

  // SDL_Event is a union, so the key fields left in it would overlap the mouse fields set next.
  ev = SDL_Event{};
  ev.type = SDL_MOUSEBUTTONDOWN;
  ev.button.button = SDL_BUTTON_MIDDLE;
  ev.button.x = 30;
  ev.button.y = 40;
  input::HandleSdlEvent(ev);
  // Middle is 2 in both numberings, but right is 3 in SDL and 1 here. The press also moves the
  // mouse to the event's position.
  EXPECT_TRUE(input::MousePressed(2));
  EXPECT_EQ(input::MouseWindowX(), 30);
  EXPECT_EQ(input::MouseWindowY(), 40);

  ev = SDL_Event{};
  ev.type = SDL_MOUSEWHEEL;
  ev.wheel.y = -3;
  input::HandleSdlEvent(ev);
  // Three notches down read as -1: the snapshot keeps the direction, not the amount.
  EXPECT_EQ(input::WheelDelta(), -1);
  input::BeginFrame();
  EXPECT_EQ(input::WheelDelta(), 0);
  input::InjectWheel(1);
  EXPECT_EQ(input::WheelDelta(), 1);
}

TEST_F(InputState, MouseMapsToGuiAndWorldThroughTheView) {
  engine::gfx::SetWindowSize(1280, 720);
  engine::gfx::SetGuiSize(640, 360);
  engine::gfx::SetWorldView(100, 50, 2560, 1440);
  input::InjectMouseMove(640, 360);
  // The GUI is half the window's size, so 640 maps to 320 and 360 to 180.
  EXPECT_DOUBLE_EQ(input::MouseGuiX(), 320);
  EXPECT_DOUBLE_EQ(input::MouseGuiY(), 180);
  // The view is twice the window's size and starts at (100, 50): 640 * 2560 / 1280 = 1280 is added
  // to the 100, and 360 * 1440 / 720 = 720 to the 50.
  EXPECT_DOUBLE_EQ(input::MouseWorldX(), 100 + 1280);
  EXPECT_DOUBLE_EQ(input::MouseWorldY(), 50 + 720);
  // The camera moving later in the frame moves the world point under a still mouse.
  engine::gfx::SetWorldView(0, 0, 1280, 720);
  // Holds only if the world position is worked out when asked for, and not stored when the mouse
  // moved.
  EXPECT_DOUBLE_EQ(input::MouseWorldX(), 640);
  EXPECT_DOUBLE_EQ(input::PointerWorldY(0), 360);
}

TEST_F(InputState, PointerZeroIsTheMouseWhileNothingTouches) {
  engine::gfx::SetWindowSize(1000, 500);
  engine::gfx::SetGuiSize(500, 250);
  input::InjectMouseButton(0, true, 100, 200);
  EXPECT_TRUE(input::PointerDown(0));
  EXPECT_TRUE(input::PointerPressed(0));
  EXPECT_DOUBLE_EQ(input::PointerWindowX(0), 100);
  // 200 window pixels * 250 / 500 = 100 GUI units.
  EXPECT_DOUBLE_EQ(input::PointerGuiY(0), 100);
  EXPECT_FALSE(input::PointerDown(1));

  input::BeginFrame();
  input::InjectTouch(0, 0, 700, 300);  // a finger takes pointer 0 over
  EXPECT_DOUBLE_EQ(input::PointerWindowX(0), 700);
  // The mouse button is held from the frame before, so this press can only be the finger's.
  EXPECT_TRUE(input::PointerPressed(0));
  input::InjectTouch(0, 1, 710, 310);
  EXPECT_DOUBLE_EQ(input::PointerWindowY(0), 310);
  EXPECT_EQ(input::MouseWindowX(), 100) << "the mouse keeps its own place";

  input::BeginFrame();
  input::InjectTouch(0, 2, 710, 310);
  // Pointer 0 stays with the finger until the frame ends. Falling back to the mouse at once would
  // hide the release.
  EXPECT_TRUE(input::PointerReleased(0)) << "the lift is seen for its frame";
  input::BeginFrame();
  EXPECT_DOUBLE_EQ(input::PointerWindowX(0), 100) << "back to the mouse";
  // The mouse button pressed in the first frame was never let go, so pointer 0 reads as down
  // again.
  EXPECT_TRUE(input::PointerDown(0));
  // Indexes just outside both ends answer false.
  EXPECT_FALSE(input::PointerDown(-1));
  EXPECT_FALSE(input::PointerDown(input::kMaxPointers));
}

TEST_F(InputState, FingersTakeFreeSlotsInWindowPixels) {
  engine::gfx::SetWindowSize(800, 400);
  // SDL gives finger positions as fractions of the window, so in this 800 by 400 window (0.5,
  // 0.25) is pixel (400, 100).
  auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event ev{};
    ev.type = type;
    ev.tfinger.fingerId = id;
    ev.tfinger.x = x;
    ev.tfinger.y = y;
    input::HandleSdlEvent(ev);
  };
  // Finger ids are SDL's own and say nothing about the slot. The first finger gets slot 0, the
  // second slot 1, and later events find their slot by id.
  finger(SDL_FINGERDOWN, 71, 0.5f, 0.25f);
  finger(SDL_FINGERDOWN, 72, 0.25f, 0.5f);
  EXPECT_DOUBLE_EQ(input::PointerWindowX(0), 400);
  EXPECT_DOUBLE_EQ(input::PointerWindowY(0), 100);
  EXPECT_DOUBLE_EQ(input::PointerWindowX(1), 200);
  finger(SDL_FINGERMOTION, 72, 0.75f, 0.5f);
  EXPECT_DOUBLE_EQ(input::PointerWindowX(1), 600);
  finger(SDL_FINGERUP, 71, 0.5f, 0.25f);
  // Lifting 71 frees slot 0 only; finger 72 stays in slot 1 and does not move down.
  EXPECT_FALSE(input::PointerDown(0));
  finger(SDL_FINGERDOWN, 73, 0.0f, 0.0f);  // reuses the freed slot
  EXPECT_TRUE(input::PointerDown(0));
  EXPECT_DOUBLE_EQ(input::PointerWindowX(0), 0);
  // Slots 0 and 1 belong to fingers 73 and 72 by now, so these ten ids compete for the rest, and
  // the loop below wants each slot taken.
  for (SDL_FingerID id = 80; id < 90; ++id) finger(SDL_FINGERDOWN, id, 0.1f, 0.1f);
  for (int i = 0; i < input::kMaxPointers; ++i) EXPECT_TRUE(input::PointerDown(i));
}

TEST_F(InputState, PadAxesInsideTheDeadZoneReadZero) {
  input::InjectPadConnect(0, true);
  const struct {
    // The zone works on the magnitude, so -0.24 reads 0 as well. Values outside it are not
    // rescaled: 0.3 stays 0.3 instead of starting again near 0. Anything past full deflection is
    // held at 1.
    double zone, value, read;
  } cases[] = {{0.25, 0.2, 0}, {0.25, -0.24, 0},  {0.25, 0.3, 0.3}, {0.25, -1, -1},
               {0.25, 1.7, 1}, {0.0, 0.05, 0.05}, {0.5, 0.45, 0},   {0.5, 0.6, 0.6}};
  for (const auto& c : cases) {
    input::SetPadDeadZone(c.zone);
    input::InjectPadAxis(0, PadAxisId::LeftY, c.value);
    EXPECT_DOUBLE_EQ(input::PadAxis(0, PadAxisId::LeftY), c.read)
        << "zone " << c.zone << " value " << c.value;
  }
  input::Reset();
  // The last case left the zone at 0.5, so 0.25 shows that Reset() restores the default.
  EXPECT_DOUBLE_EQ(input::PadDeadZone(), 0.25);
  EXPECT_FALSE(input::PadConnected(0));
  EXPECT_EQ(input::PadAxis(0, PadAxisId::LeftY), 0) << "no pad, no value";
  input::InjectPadButton(0, PadButton::A, true);  // ignored: not connected
  EXPECT_FALSE(input::PadButtonDown(0, PadButton::A));
}

TEST_F(InputState, HotPlugQueuesAnEventWithTheSlot) {
  input::InjectPadConnect(2, true);
  input::InjectPadConnect(2, true);  // already there: no second event
  input::InjectPadConnect(2, false);
  input::InjectPadConnect(9, true);  // no such slot
  const auto events = engine::Async().TakeAll();
  // Four calls but two events: only a real change of a valid slot is queued, and the pad field
  // tells which slot it was.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, engine::AsyncKind::System);
  EXPECT_EQ(events[0].type, "gamepad discovered");
  EXPECT_EQ(events[0].pad, 2);
  EXPECT_EQ(events[1].kind, engine::AsyncKind::System);
  EXPECT_EQ(events[1].type, "gamepad lost");
  EXPECT_EQ(events[1].pad, 2);
  EXPECT_FALSE(input::PadConnected(2));
  EXPECT_EQ(input::DisplayDpi(), 96);
}

}  // namespace

namespace {

// Two rules apply. If either coordinate is infinite or NaN, the whole position is dropped and the
// last one stays; a finite position that is too large is clamped to kMaxPointerCoord on either
// side.
TEST_F(InputState, PositionsNoDeviceSendsAreIgnoredOrHeldInRange) {
  input::InjectMouseMove(100, 200);
  input::InjectMouseMove(NAN, 5);  // ignored whole
  EXPECT_EQ(input::MouseWindowX(), 100);
  EXPECT_EQ(input::MouseWindowY(), 200);
  // Dropping the position must not drop the button, or a press could be lost.
  input::InjectMouseButton(0, true, 1e308, -INFINITY);  // the press counts, the place does not
  EXPECT_TRUE(input::MouseDown(0));
  EXPECT_EQ(input::MouseWindowX(), 100);
  input::InjectMouseMove(1e308, -1e308);
  EXPECT_EQ(input::MouseWindowX(), input::kMaxPointerCoord);
  EXPECT_EQ(input::MouseWindowY(), -input::kMaxPointerCoord);
  input::InjectTouch(1, 0, 30, 40);
  input::InjectTouch(1, 1, INFINITY, NAN);
  EXPECT_EQ(input::PointerWindowX(1), 30);
  EXPECT_EQ(input::PointerWindowY(1), 40);
  input::InjectTouch(1, 1, -1e10, 1e10);
  EXPECT_EQ(input::PointerWindowX(1), -input::kMaxPointerCoord);
  EXPECT_EQ(input::PointerWindowY(1), input::kMaxPointerCoord);
  // The clamp keeps the view arithmetic finite, where scaling something like 1e308 could overflow
  // to infinity.
  EXPECT_TRUE(std::isfinite(input::PointerWorldX(1)) && std::isfinite(input::PointerGuiY(1)));
}

}  // namespace
