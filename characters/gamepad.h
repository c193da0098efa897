#pragma once
// Pads by slot: Config.gamepad maps a slot to the device number of its pad. The button and stick
// queries that the control schemes read; the scan and the connect / disconnect reaction live with
// GamepadCheck and GamepadSystemEvent (characters/services.h).
#include <cstdint>

// The buttons the game names. Face 1 is the bottom button, 2 the right, 3 the left, 4 the top.
enum class PadKey : std::uint8_t {
  Face1,
  Face2,
  Face3,
  Face4,
  ShoulderL,
  ShoulderR,
  TriggerL,
  TriggerR,
  Start,
  Select,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
};

// Without a slot: whether any pad is known (Config.gamepadCount > 0). With one: whether the slot
// holds a device.
bool CanGamepad(int slot = -1);
// The older scan: logs each connected pad and marks that one was found. Nothing calls it.
void GamepadInit();
// The device number in the slot, or -1.
int GamepadDevice(int slot);
// False when the slot holds no pad.
bool GamepadPressed(int slot, PadKey key);
bool GamepadReleased(int slot, PadKey key);
bool GamepadPressedOnDevice(int device, PadKey key);
// The left stick of the slot's pad was pushed that way (37 left, 38 up, 39 right, 40 down) this
// frame: one report per push, until the stick is back in the centre on both axes.
bool GamepadDirectionCheck(int slot, int direction);
// Vertical values below zero are up.
bool GamepadAxisInputResult(int direction, double h, double v, double deadZone);
