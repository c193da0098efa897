#pragma once
// Scripted input for headless runs and tests: one event a line, "FRAME DEVICE ACTION ARGS".
//   12 key down Left          12 mouse down left 640 360     12 mouse move 100 200
//   12 key down Left Ctrl     (a key name runs to the end of the line)
//   12 wheel up               12 touch 1 down 300 400        12 pad 0 connect
//   12 pad 0 button a down    12 pad 0 axis leftx -0.5       12 window 800 600
// "#" starts a comment line; blank lines are skipped.
#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"

namespace engine::input {

enum class ScriptDevice { Key, Mouse, Wheel, Touch, Pad, Window };
enum class ScriptAction { Down, Up, Move, Connect, Disconnect, Button, Axis, Resize };

struct ScriptEvent {
  int frame = 0;
  ScriptDevice device = ScriptDevice::Key;
  ScriptAction action = ScriptAction::Down;
  SDL_Keycode key = SDLK_UNKNOWN;
  int index = 0;  // mouse button (0 left, 1 right, 2 middle), touch pointer or pad slot
  int wheel = 0;  // +1 up, -1 down
  PadButton padButton = PadButton::A;
  PadAxisId padAxis = PadAxisId::LeftX;
  bool padDown = false;  // a button line: down or up
  double value = 0;      // axis value -1..1
  double x = 0, y = 0;   // window pixels; for a window event its width and height
  int line = 0;          // line number in the script, for messages
};

// False with error "input script line N: <reason>: <line text>" at the first bad line; `out`
// then holds nothing. Events come out sorted by frame, in script order within a frame.
bool ParseInputScript(std::string_view text, std::vector<ScriptEvent>& out, std::string& error);

void ApplyScriptEvent(const ScriptEvent& ev);

}  // namespace engine::input
