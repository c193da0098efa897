#pragma once
// Per-player input state: each chef reads its own scheme once a frame into press / release /
// held flags and per-direction hold counters, so the steering works the same for every key set,
// the pad and both co-op players.
//
// The chef carries these fields by deriving from PlayerInput (class Player : public Character,
// public PlayerInput); it must not declare them again. `controls`, `device`, `index`, `bdir` and
// `isCoop` stay the chef's own fields and are handed in.
#include <array>
#include <concepts>
#include <string>
#include <vector>

#include "characters/input_buffer.h"

namespace engine {
class Instance;
}

// Indices into PlayerInput::hold.
constexpr int kHoldLeft = 1;
constexpr int kHoldRight = 2;
constexpr int kHoldUp = 3;
constexpr int kHoldDown = 4;
constexpr int kHoldShoot = 5;

struct PlayerInput {
  // -1 released, else frames held (0 on the press frame, 1 after that frame's count).
  // Index 0 is not used.
  std::array<int, 6> hold{-1, -1, -1, -1, -1, -1};
  bool leftPress = false, rightPress = false, upPress = false, downPress = false;
  bool leftRelease = false, rightRelease = false, upRelease = false, downRelease = false;
  bool leftCheck = false, rightCheck = false, upCheck = false, downCheck = false;
  // Fight buttons of the pad scheme.
  bool jumpPress = false, rollPress = false, strikePress = false, shootPress = false;
  bool shootRelease = false, dashPress = false, nadePress = false;
  // Left pointer button; cleared here, filled by the steering after the check.
  bool mPress = false, mCheck = false;
  bool useShootKey = false;
  bool sideHold = true;
  bool longTouchUsed = false;
  // This player's on-screen stick is touched this frame; the chef clears it in its end step.
  bool joystickDown = false;
  // The inherited online input: the buffer of delayed presses, its flags, the codes a peer
  // holds, and whether this chef's own presses go out to the peers (under its client id).
  InputBuffer inputBuffer;
  std::array<bool, kNetInputFlags> inputs{};
  std::vector<int> mpInputs;
  bool netRelay = false;
  std::string netClientId;
};

// Refreshes every flag for this frame from the scheme in `controls` (which a single player's
// automatic switch may change first). `device` is the pad slot of the pad scheme, `bdir` the
// facing that a strike steps toward.
void PlayerInputCheck(PlayerInput& in, int& controls, int device, int index, int bdir, bool isCoop);
// Clears the per-frame flags; leaves the hold counters alone.
void PlayerInputReset(PlayerInput& in);
// Lets go of the four directions: a key held across a pause must be pressed again.
void PlayerInputRelease(PlayerInput& in);
// PlayerInputRelease on every chef (kind Player and its children).
void PlayerInputReleaseAll();
// The PlayerInput of an instance, or nullptr when it carries none.
PlayerInput* PlayerInputOf(engine::Instance& inst);
// What a chef with netRelay does with its own presses each frame: the earlier game's network
// sets it at start. Without it the chef keeps the flags it read.
using PlayerInputRelay = void (*)(PlayerInput& in);
void PlayerInputSetRelay(PlayerInputRelay relay);

// On the chef itself.
template <class Chef>
requires std::derived_from<Chef, PlayerInput>
void PlayerInputCheck(Chef& chef) {
  PlayerInputCheck(static_cast<PlayerInput&>(chef), chef.controls, chef.device, chef.index,
                   chef.bdir, chef.isCoop);
}
