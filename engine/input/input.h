#pragma once
// A per-frame snapshot of the keyboard, mouse, touch pointers and gamepads. BeginFrame() starts
// a frame; the events of that frame then update it, and every event of the game (draws too)
// reads the same values. Scripts and tests feed it through the Inject functions.
#include <SDL.h>

#include <vector>

namespace engine::input {

constexpr int kMaxPointers = 5;
constexpr int kMaxPads = 4;

// The same values as SDL's controller buttons and axes.
enum class PadButton {
  A = SDL_CONTROLLER_BUTTON_A,
  B = SDL_CONTROLLER_BUTTON_B,
  X = SDL_CONTROLLER_BUTTON_X,
  Y = SDL_CONTROLLER_BUTTON_Y,
  Back = SDL_CONTROLLER_BUTTON_BACK,
  Guide = SDL_CONTROLLER_BUTTON_GUIDE,
  Start = SDL_CONTROLLER_BUTTON_START,
  LeftStick = SDL_CONTROLLER_BUTTON_LEFTSTICK,
  RightStick = SDL_CONTROLLER_BUTTON_RIGHTSTICK,
  LeftShoulder = SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
  RightShoulder = SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
  DpadUp = SDL_CONTROLLER_BUTTON_DPAD_UP,
  DpadDown = SDL_CONTROLLER_BUTTON_DPAD_DOWN,
  DpadLeft = SDL_CONTROLLER_BUTTON_DPAD_LEFT,
  DpadRight = SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
};
constexpr int kPadButtonCount = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;

enum class PadAxisId {
  LeftX = SDL_CONTROLLER_AXIS_LEFTX,
  LeftY = SDL_CONTROLLER_AXIS_LEFTY,
  RightX = SDL_CONTROLLER_AXIS_RIGHTX,
  RightY = SDL_CONTROLLER_AXIS_RIGHTY,
  TriggerLeft = SDL_CONTROLLER_AXIS_TRIGGERLEFT,
  TriggerRight = SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
};
constexpr int kPadAxisCount = SDL_CONTROLLER_AXIS_MAX;

// headless: no controller subsystem and no display is asked for anything.
void Init(bool headless);
void BeginFrame();
void HandleSdlEvent(const SDL_Event& ev);
// Everything up, no pads, default dead zone (tests, restarts).
void Reset();

// Keys. A press and a release in the same frame count as both, and the key is not held after.
bool KeyDown(SDL_Keycode key);
bool KeyPressed(SDL_Keycode key);
bool KeyReleased(SDL_Keycode key);
bool AnyKeyPressed();
// In press order, each key once.
const std::vector<SDL_Keycode>& KeysPressedThisFrame();

// Mouse. Buttons: 0 left, 1 right, 2 middle.
double MouseWindowX();
double MouseWindowY();
double MouseGuiX();
double MouseGuiY();
double MouseWorldX();
double MouseWorldY();
bool MouseDown(int button);
bool MousePressed(int button);
bool MouseReleased(int button);
int WheelDelta();  // +1 up, -1 down, this frame

// Touch pointers 0..4. While no finger touches (or has just let go), pointer 0 is the mouse
// with its left button.
bool PointerDown(int i);
bool PointerPressed(int i);
bool PointerReleased(int i);
double PointerWindowX(int i);
double PointerWindowY(int i);
double PointerGuiX(int i);
double PointerGuiY(int i);
double PointerWorldX(int i);
double PointerWorldY(int i);

// Gamepads by slot 0..3. Hot-plug pushes AsyncEvent{System, "gamepad discovered" /
// "gamepad lost", pad = slot}.
bool PadConnected(int slot);
// -1..1 (triggers 0..1); values inside the dead zone read 0.
double PadAxis(int slot, PadAxisId axis);
void SetPadDeadZone(double zone);
double PadDeadZone();
bool PadButtonDown(int slot, PadButton b);
bool PadButtonPressed(int slot, PadButton b);
bool PadButtonReleased(int slot, PadButton b);

double DisplayDpi();  // 96 when unknown or headless

// Injection, as if the device had sent it this frame. Positions are window pixels; one that is
// not finite is ignored, and one past kMaxPointerCoord either way is held at it.
inline constexpr double kMaxPointerCoord = 65536;  // four times the largest window side
void InjectKey(SDL_Keycode key, bool down);
void InjectMouseMove(double x, double y);
void InjectMouseButton(int button, bool down, double x, double y);
void InjectWheel(int delta);
void InjectTouch(int index, int action /* 0 down, 1 move, 2 up */, double x, double y);
void InjectPadConnect(int slot, bool connected);
void InjectPadButton(int slot, PadButton b, bool down);
void InjectPadAxis(int slot, PadAxisId axis, double value /* -1..1 */);

}  // namespace engine::input
