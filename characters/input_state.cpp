#include "characters/input_state.h"

#include <array>
#include <cstddef>

#include "characters/controls.h"
#include "characters/joystick.h"
#include "engine/engine.h"
#include "characters/input_buffer.h"

namespace {

PlayerInputRelay gRelay = nullptr;

// Up, down, right, left as virtual keys of the four key schemes.
struct KeySet {
  int up, down, right, left;
};
constexpr KeySet kArrowKeys{38, 40, 39, 37};
constexpr KeySet kWasdKeys{87, 83, 68, 65};
constexpr KeySet kIjklKeys{73, 75, 76, 74};
constexpr KeySet kNumpadKeys{104, 101, 102, 100};

// Which directions' keys are still down at the end of the frame (left, right, up, down);
// only the key schemes know, the others count as down.
using DownNow = std::array<bool, 4>;

void ReadKeys(PlayerInput& in, const KeySet& k, DownNow& down) {
  down = {VkDown(k.left), VkDown(k.right), VkDown(k.up), VkDown(k.down)};
  in.upPress = VkPressed(k.up);
  in.downPress = VkPressed(k.down);
  in.rightPress = VkPressed(k.right);
  in.leftPress = VkPressed(k.left);
  in.upRelease = VkReleased(k.up);
  in.downRelease = VkReleased(k.down);
  in.rightRelease = VkReleased(k.right);
  in.leftRelease = VkReleased(k.left);
}

void ReadPad(PlayerInput& in, int slot, int bdir) {
  in.upPress = InputPressed(kInputUp, kSchemePad, slot);
  in.downPress = InputPressed(kInputDown, kSchemePad, slot);
  in.rightPress = InputPressed(kInputRight, kSchemePad, slot);
  in.leftPress = InputPressed(kInputLeft, kSchemePad, slot);
  in.upRelease = InputReleased(kInputUp, kSchemePad, slot);
  in.downRelease = InputReleased(kInputDown, kSchemePad, slot);
  in.rightRelease = InputReleased(kInputRight, kSchemePad, slot);
  in.leftRelease = InputReleased(kInputLeft, kSchemePad, slot);

  in.jumpPress = InputPressed(kInputJump, kSchemePad, slot);
  const bool jumpRelease = InputReleased(kInputJump, kSchemePad, slot);
  in.rollPress = InputPressed(kInputRoll, kSchemePad, slot);
  const bool rollRelease = InputReleased(kInputRoll, kSchemePad, slot);
  in.strikePress = InputPressed(kInputStrike, kSchemePad, slot);
  bool strikeRelease = InputReleased(kInputStrike, kSchemePad, slot);
  in.shootPress = InputPressed(kInputShoot, kSchemePad, slot);
  in.shootRelease = InputReleased(kInputShoot, kSchemePad, slot);

  // The face buttons step too: top up, bottom down, left and right toward the facing side.
  if (in.jumpPress) in.upPress = true;
  if (jumpRelease) in.upRelease = true;
  if (in.rollPress) in.downPress = true;
  if (rollRelease) in.downRelease = true;
  if (in.shootPress) {
    in.hold[kHoldShoot] = 0;
    in.strikePress = true;
  }
  // A shot steps like a strike, so letting go of it stops like one; else the chef would walk on
  // after the button is up.
  if (in.shootRelease) strikeRelease = true;
  if (in.strikePress) (bdir == 1 ? in.rightPress : in.leftPress) = true;
  if (strikeRelease) {
    in.leftRelease = true;
    in.rightRelease = true;
  }
  if (in.shootRelease) {
    in.longTouchUsed = true;
    in.hold[kHoldShoot] = -1;
  }
}

void UpdateChecks(PlayerInput& in) {
  in.leftCheck = in.hold[kHoldLeft] >= 0;
  in.rightCheck = in.hold[kHoldRight] >= 0;
  in.upCheck = in.hold[kHoldUp] >= 0;
  in.downCheck = in.hold[kHoldDown] >= 0;
}

}  // namespace

void PlayerInputReset(PlayerInput& in) {
  in.leftPress = in.rightPress = in.upPress = in.downPress = false;
  in.leftRelease = in.rightRelease = in.upRelease = in.downRelease = false;
  in.leftCheck = in.rightCheck = in.upCheck = in.downCheck = false;
  in.mPress = in.mCheck = false;
  in.useShootKey = false;
  in.rollPress = in.jumpPress = in.shootPress = in.strikePress = false;
  in.dashPress = in.nadePress = in.shootRelease = false;
  in.sideHold = true;
}

void PlayerInputRelease(PlayerInput& in) {
  for (int i = kHoldLeft; i <= kHoldDown; ++i) in.hold[static_cast<std::size_t>(i)] = -1;
  UpdateChecks(in);
}

PlayerInput* PlayerInputOf(engine::Instance& inst) { return dynamic_cast<PlayerInput*>(&inst); }

void PlayerInputReleaseAll() {
  // Every chef is a Player; before the kind exists there is no chef to release.
  const engine::KindInfo* chefs = engine::KindByName("Player");
  if (!chefs) return;
  engine::GetWorld().Each(*chefs, [](engine::Instance& inst) {
    if (PlayerInput* in = PlayerInputOf(inst)) PlayerInputRelease(*in);
  });
}

void PlayerInputSetRelay(PlayerInputRelay relay) { gRelay = relay; }

void PlayerInputCheck(PlayerInput& in, int& controls, int device, int index, int bdir,
                      bool isCoop) {
  PlayerInputReset(in);
  // A peer's fighter takes its presses from the network only, never from the local keys.
  if (controls != kSchemeNetwork) PlayerSchemeChange(controls, isCoop);
  DownNow down{true, true, true, true};
  if (JoystickTouchedFor(index)) in.joystickDown = true;

  switch (controls) {
    case kSchemePad:
      ReadPad(in, device, bdir);
      break;
    case kSchemeArrows:
      ReadKeys(in, kArrowKeys, down);
      break;
    case kSchemeWasd:
      ReadKeys(in, kWasdKeys, down);
      break;
    case kSchemeIjkl:
      ReadKeys(in, kIjklKeys, down);
      break;
    case kSchemeNumpad:
      ReadKeys(in, kNumpadKeys, down);
      break;
    case kSchemeNetwork:
      PlayerInputBufferCheck(in);
      break;
    default:
      break;  // mouse, touch: the steering and the stick read those
  }
  // An online chef's own presses reach it as late as they reach its peers.
  if (in.netRelay && controls != kSchemeNetwork && gRelay) gRelay(in);

  // Releases first, so a release and a fresh press in one frame ends the frame held.
  if (in.upRelease) in.hold[kHoldUp] = -1;
  if (in.downRelease) in.hold[kHoldDown] = -1;
  if (in.leftRelease) in.hold[kHoldLeft] = -1;
  if (in.rightRelease) in.hold[kHoldRight] = -1;
  if (in.upPress) in.hold[kHoldUp] = 0;
  if (in.downPress) in.hold[kHoldDown] = 0;
  if (in.leftPress) in.hold[kHoldLeft] = 0;
  if (in.rightPress) in.hold[kHoldRight] = 0;
  for (int i = kHoldLeft; i <= kHoldShoot; ++i) {
    int& h = in.hold[static_cast<std::size_t>(i)];
    if (h != -1) ++h;
  }
  UpdateChecks(in);
  // A tap (pressed and let go within the frame, key up now) is held for this frame only, or
  // the chef would walk on until the key is tapped again.
  const bool tapped[4] = {in.leftPress && in.leftRelease, in.rightPress && in.rightRelease,
                          in.upPress && in.upRelease, in.downPress && in.downRelease};
  for (int d = 0; d < 4; ++d) {
    if (tapped[d] && !down[static_cast<std::size_t>(d)])
      in.hold[static_cast<std::size_t>(kHoldLeft + d)] = -1;
  }
}
