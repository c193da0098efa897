#pragma once
// The online input buffer: direction presses and releases, each fired after a number of steps,
// so a local online player acts on its own input as late as its peers see it. The relay that
// sends a chef's presses to its peers is the earlier game's network (legacy/input_relay.h).
#include <array>
#include <vector>

struct PlayerInput;

// Input codes, pressed then released; they index the flags.
inline constexpr int kNetLeftPress = 1;
inline constexpr int kNetRightPress = 2;
inline constexpr int kNetUpPress = 3;
inline constexpr int kNetDownPress = 4;
inline constexpr int kNetLeftRelease = 6;
inline constexpr int kNetRightRelease = 7;
inline constexpr int kNetUpRelease = 8;
inline constexpr int kNetDownRelease = 9;
inline constexpr int kNetInputFlags = 12;
bool NetInputCodeValid(int code);

struct NetInput {
  NetInput(int code, int waitSteps = 0) : index(code), wait(waitSteps) {}
  int index;
  int wait;
};

struct InputBuffer {
  std::vector<NetInput> inputs;  // oldest first
  std::vector<int> holds;
  int size = 0;
  void addInput(const NetInput& input);
  // Clears the flags, then fires every record whose wait is over (newest first) and counts the
  // others down.
  std::array<bool, kNetInputFlags>& consume(std::array<bool, kNetInputFlags>& flags);
};

// Sets the chef's eight direction flags from what its buffer releases; true.
bool PlayerInputBufferCheck(PlayerInput& in);
// Sets them from whether each code is in the chef's mpInputs.
bool PlayerMpInputCheck(PlayerInput& in);
bool PlayerHasInput(const PlayerInput& in, int code);
// A peer's press: into that peer's fighter, at once.
void PlayerAddInput(PlayerInput& in, int code);
