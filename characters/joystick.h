#pragma once
// The on-screen stick, as far as the chef's input reads it until the stick itself is built:
// whether it is touched this frame and whose it is.
#include "engine/engine.h"

class Joystick : public engine::Instance {
  FD_KIND(Joystick, engine::Instance)

 public:
  bool touching = false;
  int playerIndex = 0;
  int device = -1;
  bool optional = false;
  double touchRatio = 0;
  double normaldir = 0;

  void OnCreate() override;
};

// Whether a stick of that player is touched this frame.
bool JoystickTouchedFor(int playerIndex);
