/*
 * Holds the state of keys, mouse, touch pointers and gamepads in one static State and answers the
 * game's queries from it. HandleSdlEvent turns keyboard, mouse and touch events into the same
 * Inject calls that scripts use, while gamepad buttons and axes are written straight into their
 * slot. Presses, releases and the wheel last until the next BeginFrame; held buttons, positions
 * and axes carry over. So a frame has to run BeginFrame first, then its events, then the queries.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/gfx/view.h"

namespace engine::input {
namespace {

constexpr double kDefaultDeadZone = 0.25;
constexpr double kDefaultDpi = 96;

struct Buttons {
  bool down = false, pressed = false, released = false;

  // Only a change makes an edge, so a repeated down is not a second press. Down and then up within
  // one frame leaves pressed and released both true and down false.
  void Set(bool d) {
    if (d && !down) pressed = true;
    if (!d && down) released = true;
    down = d;
  }
  void NewFrame() { pressed = released = false; }
};

struct Pointer {
  Buttons b;
  double x = 0, y = 0;
  // Means something only while b.down is true; a lifted finger's id stays here until the slot is
  // taken again.
  SDL_FingerID finger = 0;
};

struct Pad {
  bool connected = false;
  SDL_GameController* controller = nullptr;
  // Stays -1 for an injected pad, which has no controller either, so a real device's events do not
  // find its slot.
  SDL_JoystickID joystick = -1;
  Buttons buttons[kPadButtonCount];
  double axes[kPadAxisCount] = {};
};

struct State {
  std::vector<SDL_Keycode> held, pressed, released;
  double mouseX = 0, mouseY = 0;
  Buttons mouse[3];
  int wheel = 0;
  Pointer pointers[kMaxPointers];
  Pad pads[kMaxPads];
  double deadZone = kDefaultDeadZone;
  double dpi = kDefaultDpi;

  State() {
    // Room enough that no frame ever grows them.
    held.reserve(64);
    pressed.reserve(64);
    released.reserve(64);
  }
};

State& S() {
  static State s;
  return s;
}

bool Has(const std::vector<SDL_Keycode>& v, SDL_Keycode k) {
  return std::find(v.begin(), v.end(), k) != v.end();
}

// Counts a release as well as a touch, so in the frame the last finger lifts pointer 0 still
// reports that finger and its release is seen. The next BeginFrame clears the edge and pointer 0
// goes back to the mouse.
bool TouchActive() {
  for (const Pointer& p : S().pointers)
    if (p.b.down || p.b.pressed || p.b.released) return true;
  return false;
}

bool ValidPointer(int i) { return i >= 0 && i < kMaxPointers; }

const Pad* PadAt(int slot) {
  if (slot < 0 || slot >= kMaxPads || !S().pads[slot].connected) return nullptr;
  return &S().pads[slot];
}

// An enum can be cast from any integer, so the value is checked here before it indexes an array;
// -1 means out of range.
int ButtonIndex(PadButton b) {
  const int i = static_cast<int>(b);
  return i >= 0 && i < kPadButtonCount ? i : -1;
}

int AxisIndex(PadAxisId a) {
  const int i = static_cast<int>(a);
  return i >= 0 && i < kPadAxisCount ? i : -1;
}

int SlotOfJoystick(SDL_JoystickID id) {
  for (int i = 0; i < kMaxPads; ++i)
    if (S().pads[i].connected && S().pads[i].joystick == id) return i;
  return -1;
}

void PushPadEvent(int slot, bool found) {
  AsyncEvent ev;
  ev.kind = AsyncKind::System;
  ev.type = found ? "gamepad discovered" : "gamepad lost";
  ev.pad = slot;
  Async().Push(std::move(ev));
}

void ClearPad(Pad& p) {
  // Closed before the slot is overwritten, because the slot holds the handle needed to close it.
  // An injected pad has none.
  if (p.controller) SDL_GameControllerClose(p.controller);
  p = Pad{};
}

int MouseButtonFromSdl(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

void DeviceAdded(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) {
    LogLine(std::string("input: a gamepad did not open: ") + SDL_GetError());
    return;
  }
  // The device index only serves to open the pad; later events name it by instance id, so that is
  // what the slot keeps.
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  if (SlotOfJoystick(id) >= 0) {
    SDL_GameControllerClose(c);  // already known; the open only raised its count
    return;
  }
  // Takes the lowest free slot. Pads already connected never move, so if slot 0 is unplugged, slot
  // 1 stays 1 and the next pad gets 0.
  for (int i = 0; i < kMaxPads; ++i) {
    Pad& p = S().pads[i];
    if (p.connected) continue;
    p = Pad{};
    p.connected = true;
    p.controller = c;
    p.joystick = id;
    PushPadEvent(i, true);
    return;
  }
  LogOnce("input-pads-full", "input: more than 4 gamepads; the extra ones are ignored");
  SDL_GameControllerClose(c);
}

void DeviceRemoved(SDL_JoystickID id) {
  // Looked up before ClearPad, which wipes the id. A pad that was turned away for lack of a slot
  // is not found and pushes no event.
  const int slot = SlotOfJoystick(id);
  if (slot < 0) return;
  ClearPad(S().pads[slot]);
  PushPadEvent(slot, false);
}

double PointerCoord(int i, bool yAxis) {
  if (!ValidPointer(i)) return 0;
  // The same test as in PointerButtons, so pointer 0's position and buttons come from the same
  // device. Other pointers keep their last position after the finger lifts.
  if (i == 0 && !TouchActive()) return yAxis ? S().mouseY : S().mouseX;
  return yAxis ? S().pointers[i].y : S().pointers[i].x;
}

const Buttons* PointerButtons(int i) {
  if (!ValidPointer(i)) return nullptr;
  if (i == 0 && !TouchActive()) return &S().mouse[0];
  return &S().pointers[i].b;
}

}  // namespace

void Init(bool headless) {
  Reset();
  // Reset leaves dpi alone, so the default is restored here; it also stands when the display gives
  // no usable figure.
  S().dpi = kDefaultDpi;
  if (headless) return;
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    LogLine(std::string("input: no gamepad support: ") + SDL_GetError());
  float ddpi = 0;
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 &&
      std::isfinite(ddpi) && ddpi > 0)
    S().dpi = ddpi;
}

// Clears only what belongs to a single frame. Called after the frame's events instead of before,
// it would wipe their presses and releases before the game read them.
void BeginFrame() {
  State& s = S();
  s.pressed.clear();
  s.released.clear();
  s.wheel = 0;
  for (Buttons& b : s.mouse) b.NewFrame();
  for (Pointer& p : s.pointers) p.b.NewFrame();
  for (Pad& p : s.pads)
    for (Buttons& b : p.buttons) b.NewFrame();
}

void Reset() {
  State& s = S();
  s.held.clear();
  s.pressed.clear();
  s.released.clear();
  s.mouseX = s.mouseY = 0;
  for (Buttons& b : s.mouse) b = Buttons{};
  s.wheel = 0;
  for (Pointer& p : s.pointers) p = Pointer{};
  // Closes the controllers without pushing "gamepad lost" events.
  for (Pad& p : s.pads) ClearPad(p);
  s.deadZone = kDefaultDeadZone;
}

void HandleSdlEvent(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_KEYDOWN:
      // InjectKey ignores a key already held, but after Reset has emptied that list an auto-repeat
      // would pass for a new press, so it is dropped here.
      if (!ev.key.repeat) InjectKey(ev.key.keysym.sym, true);
      break;
    case SDL_KEYUP:
      InjectKey(ev.key.keysym.sym, false);
      break;
    case SDL_MOUSEMOTION:
      InjectMouseMove(ev.motion.x, ev.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int b = MouseButtonFromSdl(ev.button.button);
      if (b >= 0) InjectMouseButton(b, ev.type == SDL_MOUSEBUTTONDOWN, ev.button.x, ev.button.y);
      break;
    }
    case SDL_MOUSEWHEEL: {
      int y = ev.wheel.y;
      if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
      // One event counts as one step however far it scrolled: a y of 3 gives 1.
      if (y != 0) InjectWheel(y > 0 ? 1 : -1);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const auto& view = gfx::View();
      // SDL gives finger positions as fractions of the window; 0.5 in a window 1280 wide becomes
      // 640.
      const double x = ev.tfinger.x * view.windowW, y = ev.tfinger.y * view.windowH;
      int slot = -1;
      for (int i = 0; i < kMaxPointers && slot < 0; ++i) {
        const Pointer& p = S().pointers[i];
        // The down check keeps a stale id in a lifted slot from matching.
        if (p.b.down && p.finger == ev.tfinger.fingerId) slot = i;
      }
      if (ev.type == SDL_FINGERDOWN && slot < 0) {
        // A new finger takes the lowest slot that is up, which may be one released earlier in this
        // same frame.
        for (int i = 0; i < kMaxPointers && slot < 0; ++i)
          if (!S().pointers[i].b.down) slot = i;
        if (slot < 0) break;  // a sixth finger
        S().pointers[slot].finger = ev.tfinger.fingerId;
      }
      // A move or lift of a finger that never got a slot ends here.
      if (slot < 0) break;
      const int action = ev.type == SDL_FINGERDOWN ? 0 : ev.type == SDL_FINGERMOTION ? 1 : 2;
      InjectTouch(slot, action, x, y);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      DeviceAdded(ev.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      DeviceRemoved(ev.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const int slot = SlotOfJoystick(ev.cbutton.which);
      // The count ends at the d-pad's right button, so any later SDL button is skipped rather than
      // written past the array.
      if (slot >= 0 && ev.cbutton.button < kPadButtonCount)
        S().pads[slot].buttons[ev.cbutton.button].Set(ev.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const int slot = SlotOfJoystick(ev.caxis.which);
      // SDL's range reaches -32768, which divided by 32767 falls just below -1; the clamp brings
      // it back.
      if (slot >= 0 && ev.caxis.axis < kPadAxisCount)
        S().pads[slot].axes[ev.caxis.axis] = std::clamp(ev.caxis.value / 32767.0, -1.0, 1.0);
      break;
    }
    default:
      break;
  }
}

bool KeyDown(SDL_Keycode key) { return Has(S().held, key); }
bool KeyPressed(SDL_Keycode key) { return Has(S().pressed, key); }
bool KeyReleased(SDL_Keycode key) { return Has(S().released, key); }
bool AnyKeyPressed() { return !S().pressed.empty(); }
// A reference to the live list, which the next BeginFrame empties; copy it to keep it longer.
const std::vector<SDL_Keycode>& KeysPressedThisFrame() { return S().pressed; }

double MouseWindowX() { return S().mouseX; }
double MouseWindowY() { return S().mouseY; }
double MouseGuiX() {
  double x, y;
  gfx::WindowToGui(S().mouseX, S().mouseY, x, y);
  return x;
}
double MouseGuiY() {
  double x, y;
  gfx::WindowToGui(S().mouseX, S().mouseY, x, y);
  return y;
}
// Worked out from the view as it stands at the call, so moving the camera mid-frame changes the
// answer though the mouse has not moved.
double MouseWorldX() {
  double x, y;
  gfx::WindowToWorld(S().mouseX, S().mouseY, x, y);
  return x;
}
double MouseWorldY() {
  double x, y;
  gfx::WindowToWorld(S().mouseX, S().mouseY, x, y);
  return y;
}
// The range check comes first and short-circuits, so a bad button reads as false and never reaches
// the array.
bool MouseDown(int button) { return button >= 0 && button < 3 && S().mouse[button].down; }
bool MousePressed(int button) { return button >= 0 && button < 3 && S().mouse[button].pressed; }
bool MouseReleased(int button) { return button >= 0 && button < 3 && S().mouse[button].released; }
int WheelDelta() { return S().wheel; }

bool PointerDown(int i) {
  const Buttons* b = PointerButtons(i);
  return b && b->down;
}
bool PointerPressed(int i) {
  const Buttons* b = PointerButtons(i);
  return b && b->pressed;
}
bool PointerReleased(int i) {
  const Buttons* b = PointerButtons(i);
  return b && b->released;
}
double PointerWindowX(int i) { return PointerCoord(i, false); }
double PointerWindowY(int i) { return PointerCoord(i, true); }
double PointerGuiX(int i) {
  double x, y;
  gfx::WindowToGui(PointerCoord(i, false), PointerCoord(i, true), x, y);
  return x;
}
double PointerGuiY(int i) {
  double x, y;
  gfx::WindowToGui(PointerCoord(i, false), PointerCoord(i, true), x, y);
  return y;
}
double PointerWorldX(int i) {
  double x, y;
  gfx::WindowToWorld(PointerCoord(i, false), PointerCoord(i, true), x, y);
  return x;
}
double PointerWorldY(int i) {
  double x, y;
  gfx::WindowToWorld(PointerCoord(i, false), PointerCoord(i, true), x, y);
  return y;
}

bool PadConnected(int slot) { return PadAt(slot) != nullptr; }

double PadAxis(int slot, PadAxisId axis) {
  const Pad* p = PadAt(slot);
  const int a = AxisIndex(axis);
  if (!p || a < 0) return 0;
  const double v = p->axes[a];
  // Each axis is cut on its own and not rescaled: with a zone of 0.25, 0.24 reads 0 and 0.25 reads
  // 0.25. The raw value stays stored, so a new zone applies at once.
  return std::abs(v) < S().deadZone ? 0 : v;
}

void SetPadDeadZone(double zone) {
  // Finiteness is tested first because clamp would let a NaN through. Even a zone of 1 lets a full
  // deflection of 1 pass.
  S().deadZone = std::isfinite(zone) ? std::clamp(zone, 0.0, 1.0) : kDefaultDeadZone;
}
double PadDeadZone() { return S().deadZone; }

bool PadButtonDown(int slot, PadButton b) {
  const Pad* p = PadAt(slot);
  const int i = ButtonIndex(b);
  return p && i >= 0 && p->buttons[i].down;
}
bool PadButtonPressed(int slot, PadButton b) {
  const Pad* p = PadAt(slot);
  const int i = ButtonIndex(b);
  return p && i >= 0 && p->buttons[i].pressed;
}
bool PadButtonReleased(int slot, PadButton b) {
  const Pad* p = PadAt(slot);
  const int i = ButtonIndex(b);
  return p && i >= 0 && p->buttons[i].released;
}

double DisplayDpi() { return S().dpi; }

// Keeps each key at most once in every list. Down, up and down again in one frame leaves it held
// and listed once in both pressed and released; letting go of a key that is not held does nothing.
void InjectKey(SDL_Keycode key, bool down) {
  State& s = S();
  if (key == SDLK_UNKNOWN) return;
  if (down) {
    if (Has(s.held, key)) return;
    s.held.push_back(key);
    if (!Has(s.pressed, key)) s.pressed.push_back(key);
  } else {
    auto it = std::find(s.held.begin(), s.held.end(), key);
    if (it == s.held.end()) return;
    s.held.erase(it);
    if (!Has(s.released, key)) s.released.push_back(key);
  }
}

namespace {
// False (logged once) for a position no device sends; a far one is held at the range's edge.
bool SanePosition(double& x, double& y) {
  // Tested before the clamp, which tames infinities but returns a NaN unchanged.
  if (!std::isfinite(x) || !std::isfinite(y)) {
    LogOnce("input-nonfinite", "input: a pointer position that is not a number, ignored");
    return false;
  }
  x = std::clamp(x, -kMaxPointerCoord, kMaxPointerCoord);
  y = std::clamp(y, -kMaxPointerCoord, kMaxPointerCoord);
  return true;
}
}  // namespace

void InjectMouseMove(double x, double y) {
  if (!SanePosition(x, y)) return;
  S().mouseX = x;
  S().mouseY = y;
}

void InjectMouseButton(int button, bool down, double x, double y) {
  // The position is handled first and apart from the button: an unknown button still moves the
  // mouse, and a position that is not finite still lets the button change.
  InjectMouseMove(x, y);
  if (button < 0 || button >= 3) return;
  S().mouse[button].Set(down);
}

// Reduces each call to one step and adds it up, so two up and one down in a frame leave 1.
void InjectWheel(int delta) { S().wheel += delta > 0 ? 1 : delta < 0 ? -1 : 0; }

void InjectTouch(int index, int action, double x, double y) {
  if (!ValidPointer(index) || action < 0 || action > 2) {
    LogOnce("input-bad-touch", "input: touch pointer " + std::to_string(index) + " action " +
                                   std::to_string(action) + " ignored (pointers 0-4, actions 0-2)");
    return;
  }
  Pointer& p = S().pointers[index];
  // A rejected position does not stop the action, so a lift still releases the pointer, at its
  // last good place. A move changes the position alone, even on a pointer that is up.
  if (SanePosition(x, y)) {
    p.x = x;
    p.y = y;
  }
  if (action == 0) p.b.Set(true);
  if (action == 2) p.b.Set(false);
}

void InjectPadConnect(int slot, bool connected) {
  if (slot < 0 || slot >= kMaxPads) {
    LogOnce("input-bad-pad", "input: gamepad slot " + std::to_string(slot) + " ignored (0-3)");
    return;
  }
  Pad& p = S().pads[slot];
  // Repeating the present state pushes no event and does not clear the pad's buttons and axes.
  if (p.connected == connected) return;
  if (connected) {
    p = Pad{};
    p.connected = true;
  } else {
    // The slot may hold a real device, whose controller is then closed too.
    ClearPad(p);
  }
  PushPadEvent(slot, connected);
}

void InjectPadButton(int slot, PadButton b, bool down) {
  const int i = ButtonIndex(b);
  // PadAt also turns away slots out of range, so the indexing further down is within bounds.
  if (!PadAt(slot) || i < 0) {
    LogOnce("input-pad-not-connected",
            "input: a button of gamepad slot " + std::to_string(slot) + " that is not connected");
    return;
  }
  S().pads[slot].buttons[i].Set(down);
}

void InjectPadAxis(int slot, PadAxisId axis, double value) {
  const int a = AxisIndex(axis);
  if (!PadAt(slot) || a < 0) {
    LogOnce("input-pad-not-connected",
            "input: an axis of gamepad slot " + std::to_string(slot) + " that is not connected");
    return;
  }
  // A value that is not finite puts the axis at rest instead of keeping the previous reading.
  S().pads[slot].axes[a] = std::isfinite(value) ? std::clamp(value, -1.0, 1.0) : 0.0;
}

}  // namespace engine::input
