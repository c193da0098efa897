/*
 * Answers true on every call, whatever the input holds.
 */
#include "legacy/input_buffer.h"

#include "frame/standin.h"

bool PlayerInputBufferCheck(PlayerInput&) {
  StandIn("PlayerInputBufferCheck");
  return true;
}
