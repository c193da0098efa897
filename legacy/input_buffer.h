#pragma once
// The earlier game's online input buffer, as the network scheme reads it.
struct PlayerInput;

// Consumes the chef's buffered online inputs into its flags; true.
bool PlayerInputBufferCheck(PlayerInput& in);
