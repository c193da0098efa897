/*
 * Turns network direction codes into the eight press and release flags of a PlayerInput. Delayed
 * codes are queued by addInput and drained by consume, which must run once per step because each
 * call also counts the waits down. PlayerMpInputCheck bypasses the queue and derives the same
 * flags from the codes listed in mpInputs.
 */
#include "characters/input_buffer.h"

#include <algorithm>

#include "characters/input_state.h"

bool NetInputCodeValid(int code) {
  return (code >= kNetLeftPress && code <= kNetDownPress) ||
         (code >= kNetLeftRelease && code <= kNetDownRelease);
}

void InputBuffer::addInput(const NetInput& input) {
  inputs.push_back(input);
  size = static_cast<int>(inputs.size());
}

std::array<bool, kNetInputFlags>& InputBuffer::consume(std::array<bool, kNetInputFlags>& flags) {
  flags.fill(false);
  // Going from the back, erase shifts only records already visited, so none is skipped. A wait of
  // 2 is lowered by two calls and fires on the third.
  for (std::size_t i = inputs.size(); i-- > 0;) {
    NetInput& in = inputs[i];
    if (in.wait <= 0) {
      // An index outside 0 to 11 sets no flag, yet its record is still removed.
      if (in.index >= 0 && in.index < kNetInputFlags) flags[static_cast<std::size_t>(in.index)] = true;
      inputs.erase(inputs.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      --in.wait;
    }
  }
  size = static_cast<int>(inputs.size());
  return flags;
}

namespace {
void FlagsFrom(PlayerInput& in, const std::array<bool, kNetInputFlags>& f) {
  in.leftPress = f[kNetLeftPress];
  in.rightPress = f[kNetRightPress];
  in.upPress = f[kNetUpPress];
  in.downPress = f[kNetDownPress];
  in.leftRelease = f[kNetLeftRelease];
  in.rightRelease = f[kNetRightRelease];
  in.upRelease = f[kNetUpRelease];
  in.downRelease = f[kNetDownRelease];
}
}  // namespace

bool PlayerInputBufferCheck(PlayerInput& in) {
  FlagsFrom(in, in.inputBuffer.consume(in.inputs));
  return true;
}

bool PlayerHasInput(const PlayerInput& in, int code) {
  return std::find(in.mpInputs.begin(), in.mpInputs.end(), code) != in.mpInputs.end();
}

bool PlayerMpInputCheck(PlayerInput& in) {
  std::array<bool, kNetInputFlags> f{};
  for (int code = 0; code < kNetInputFlags; ++code)
    f[static_cast<std::size_t>(code)] = PlayerHasInput(in, code);
  FlagsFrom(in, f);
  return true;
}

void PlayerAddInput(PlayerInput& in, int code) {
  if (!NetInputCodeValid(code)) return;
  in.inputBuffer.addInput(NetInput(code, 0));
}
