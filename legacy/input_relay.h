#pragma once
// An online chef's own presses: each goes into its buffer with the network's step delay and out
// to the peers, so it acts on them as late as they do.
#include <string>

struct PlayerInput;

// A local press: into the chef's own buffer with the step delay, and out to the peers.
void BufferInput(PlayerInput& in, const std::string& clientId, int code);
// The local relay of an online chef: every direction flag set this frame goes through
// BufferInput, then the flags come from the buffer.
void PlayerInputNetRelay(PlayerInput& in);
