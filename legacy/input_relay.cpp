/*
 * Turns the direction flags set this frame into network codes, buffers each with the step delay
 * and sends it out, then calls the buffer check.
 */
#include "legacy/input_relay.h"

#include <algorithm>
#include <utility>

#include "characters/input_buffer.h"
#include "characters/input_state.h"
#include "legacy/net_messages.h"
#include "legacy/network.h"

void BufferInput(PlayerInput& in, const std::string& clientId, int code) {
  const Network* net = GetNetwork();
  const long delay = net ? net->stepDelay : 0;
  // Clamped before the narrowing to int: a delay of -3 becomes 0 and 900 becomes 600.
  in.inputBuffer.addInput(NetInput(code, static_cast<int>(std::clamp(delay, 0L, 600L))));
  SendInput(code, clientId);
}

void PlayerInputNetRelay(PlayerInput& in) {
  const bool any = in.upPress || in.downPress || in.rightPress || in.leftPress || in.upRelease ||
                   in.downRelease || in.rightRelease || in.leftRelease;
  if (any) {
    // Presses stand before releases, so a direction tapped within one frame is queued as press,
    // then release.
    const std::pair<bool, int> order[] = {
        {in.upPress, kNetUpPress},           {in.downPress, kNetDownPress},
        {in.rightPress, kNetRightPress},     {in.leftPress, kNetLeftPress},
        {in.upRelease, kNetUpRelease},       {in.downRelease, kNetDownRelease},
        {in.rightRelease, kNetRightRelease}, {in.leftRelease, kNetLeftRelease}};
    for (const auto& [set, code] : order)
      if (set) BufferInput(in, in.netClientId, code);
  }
  PlayerInputBufferCheck(in);
}
