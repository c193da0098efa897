/*
 * Answers pressed, released and stick-push queries for pads. A query by slot first goes through
 * the config's slot table to a device number, and that device is then read through the engine's
 * input layer. Buttons use the engine's own edge tests, while triggers and the left stick are
 * axes, so their edges are worked out here from remembered state. Trigger samples are kept per
 * device in this file; the stick latch is kept per slot in the config.
 */
#include "characters/gamepad.h"

#include <array>
#include <cstddef>

#include "characters/controls.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "frame/clocks.h"
#include "frame/config.h"
#include "frame/log.h"

namespace {

namespace input = engine::input;
using input::PadButton;

// The comparison is strict, so an axis at exactly 0.5 still counts as up.
constexpr double kTriggerDown = 0.5;

// Triggers are axes: their press is the frame the axis crosses kTriggerDown, found by comparing
// with the value seen at the last query.
struct TriggerSample {
  // Starts at -1 so that a first query on step 0 still takes a sample.
  std::int64_t frame = -1;
  bool down = false;
  bool before = false;
};
// Indexed by device number, not slot; in the inner array 0 is the left trigger and 1 the right.
std::array<std::array<TriggerSample, 2>, input::kMaxPads> g_triggers{};

bool IsTrigger(PadKey key) { return key == PadKey::TriggerL || key == PadKey::TriggerR; }

// Triggers have no button here and would fall through to A, so callers must test IsTrigger first.
PadButton ButtonOf(PadKey key) {
  switch (key) {
    case PadKey::Face1:
      return PadButton::A;
    case PadKey::Face2:
      return PadButton::B;
    case PadKey::Face3:
      return PadButton::X;
    case PadKey::Face4:
      return PadButton::Y;
    case PadKey::ShoulderL:
      return PadButton::LeftShoulder;
    case PadKey::ShoulderR:
      return PadButton::RightShoulder;
    case PadKey::Start:
      return PadButton::Start;
    case PadKey::Select:
      return PadButton::Back;
    case PadKey::DpadUp:
      return PadButton::DpadUp;
    case PadKey::DpadDown:
      return PadButton::DpadDown;
    case PadKey::DpadLeft:
      return PadButton::DpadLeft;
    case PadKey::DpadRight:
      return PadButton::DpadRight;
    case PadKey::TriggerL:
    case PadKey::TriggerR:
      break;
  }
  return PadButton::A;
}

// Samples at most once per step, so repeated queries within a step get the same edge. With
// readings 0.3, 0.6, 0.7 on successive steps, only the second is a press. The device must have
// passed DeviceOk, since the index is not checked here.
const TriggerSample& SampleTrigger(int device, PadKey key) {
  TriggerSample& s = g_triggers[static_cast<std::size_t>(device)][key == PadKey::TriggerL ? 0 : 1];
  const std::int64_t now = engine::GetWorld().StepCount();
  if (s.frame != now) {
    const auto axis =
        key == PadKey::TriggerL ? input::PadAxisId::TriggerLeft : input::PadAxisId::TriggerRight;
    // Must run before `down` is overwritten, or no edge would ever show.
    s.before = s.down;
    s.down = input::PadAxis(device, axis) > kTriggerDown;
    s.frame = now;
  }
  return s;
}

bool DeviceOk(int device) { return device >= 0 && device < input::kMaxPads; }

bool ReleasedOnDevice(int device, PadKey key) {
  if (!DeviceOk(device)) return false;
  if (IsTrigger(key)) {
    const TriggerSample& s = SampleTrigger(device, key);
    return s.before && !s.down;
  }
  return input::PadButtonReleased(device, ButtonOf(key));
}

std::int64_t CurrentFrame() {
  if (const Misc* m = GetMisc()) return m->step;
  return engine::GetWorld().StepCount();
}

}  // namespace

void GamepadInit() {
  Config* c = GetConfig();
  for (int device = 0; device < engine::input::kMaxPads; ++device) {
    if (!engine::input::PadConnected(device)) continue;
    Log("Gamepad connected: " + std::to_string(device));
    if (c) c->canGamepad = true;
  }
}

// A negative slot can pass here, but GamepadDevice gives -1 for it, so the button queries still
// return false.
bool CanGamepad(int slot) {
  const Config* c = GetConfig();
  if (!c) return false;
  if (slot < 0) return c->gamepadCount > 0;
  return GamepadDevice(slot) != -1;
}

int GamepadDevice(int slot) {
  const Config* c = GetConfig();
  if (!c || slot < 0 || static_cast<std::size_t>(slot) >= c->gamepad.size()) return -1;
  return c->gamepad[static_cast<std::size_t>(slot)];
}

bool GamepadPressedOnDevice(int device, PadKey key) {
  if (!DeviceOk(device)) return false;
  if (IsTrigger(key)) {
    const TriggerSample& s = SampleTrigger(device, key);
    return s.down && !s.before;
  }
  return input::PadButtonPressed(device, ButtonOf(key));
}

bool GamepadPressed(int slot, PadKey key) {
  if (!CanGamepad(slot)) return false;
  return GamepadPressedOnDevice(GamepadDevice(slot), key);
}

bool GamepadReleased(int slot, PadKey key) {
  if (!CanGamepad(slot)) return false;
  return ReleasedOnDevice(GamepadDevice(slot), key);
}

bool GamepadAxisInputResult(int direction, double h, double v, double deadZone) {
  switch (direction) {
    case kInputUp:
      return v < -deadZone;
    case kInputDown:
      return v > deadZone;
    case kInputLeft:
      return h < -deadZone;
    case kInputRight:
      return h > deadZone;
    default:
      return false;
  }
}

bool GamepadDirectionCheck(int slot, int direction) {
  if (!CanGamepad(slot)) return false;
  Config* c = GetConfig();
  // A negative slot turns into a huge index in the cast and is turned away here too.
  if (static_cast<std::size_t>(slot) >= c->gamepadAxis.size()) return false;
  const int device = GamepadDevice(slot);
  if (!DeviceOk(device)) return false;
  // A reference, so the writes below land in the config and last between frames.
  double& latch = c->gamepadAxis[static_cast<std::size_t>(slot)];
  const double h = input::PadAxis(device, input::PadAxisId::LeftX);
  const double v = input::PadAxis(device, input::PadAxisId::LeftY);
  // Stored one past the frame, so a push on frame 0 does not read as an armed latch.
  const auto now = static_cast<double>(CurrentFrame() + 1);
  // Zero means ready; a latch equal to `now` lets other queries in the same frame see the same
  // push. A push on frame 10 stores 11; on frame 11 `now` is 12, so a held stick reports nothing.
  // A diagonal push can report two directions in its frame.
  if ((h != 0 || v != 0) && (latch == 0 || latch == now)) {
    if (GamepadAxisInputResult(direction, h, v, input::PadDeadZone())) {
      // A stick still within the dead zone does not use up the push.
      if (latch == 0) latch = now;
      return true;
    }
    return false;
  }
  if (h == 0 && v == 0) latch = 0;
  return false;
}
