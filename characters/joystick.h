#pragma once
// The floating on-screen stick. Its centre jumps to wherever a touch begins, the knob follows the
// finger up to the radius, and the chef walks from the centre toward the finger while the stick is
// pushed far enough (the chef's step reads touchRatio and normaldir). It lives on the GUI layer,
// in GUI pixels; on desktop builds pointer 0 is the mouse, so the mouse drives it too. In a co-op
// game on a touch device each player's stick answers only touches on its own half of the screen.
#include "engine/engine.h"
#include "engine/io/json.h"

class Player;

// Pointer devices a stick may follow, looked at in this order.
constexpr int kJoystickPointers = 3;

class Joystick : public engine::Instance {
  FD_KIND(Joystick, engine::Instance)

 public:
  bool optional = false;  // may be ignored: smaller, fades away when not touched
  double scale = 1;
  double radius = 80;  // how far the knob travels, GUI pixels
  int device = -1;     // the followed pointer, -1 for none
  bool touching = false;
  double touchDistance = 0;
  double dir = 0;        // centre to finger, degrees
  double normaldir = 0;  // the walking direction; kept after release
  double touchRatio = 0;
  double joyx = 0, joyy = 0;  // the drawn knob's offset from the centre
  int totalTouchTime = 0;     // frames pushed beyond half the radius, over all touches
  bool learned = false;
  bool neverTouched = true;
  bool leftTheCanvas = false;
  int playerIndex = 0;
  bool isCoop = false;
  int playerSide = 0;  // -1 left half, +1 right half (co-op only)
  double xWiggle = 0;
  int color = -1;  // tint of a co-op stick, -1 for none
  int shownFrames = 0;  // GUI passes that drew it, for the dump

  void OnCreate() override;
  void OnStep() override;
  void OnDraw() override {}  // nothing in the world
  void OnDrawGui() override;
  void DumpFields(engine::Json& out) const override;
};

// Whether a stick of that player is touched this frame.
bool JoystickTouchedFor(int playerIndex);
// Gives the chef a stick of its own: the chef steers by it from now on. A co-op stick on a touch
// device sits on its player's half and counts the controls as learned. Does not remove a stick
// the chef already has.
Joystick* JoystickCreate(Player& chef);
// The chef's stick, if it has one, is destroyed.
void JoystickDestroyFor(Player& chef);
// Every stick is destroyed (a scheme change rebuilds them all).
void JoystickDestroyAll();
