#include "characters/joystick.h"

#include "frame/standin.h"

void Joystick::OnCreate() { StandIn("Joystick"); }

bool JoystickTouchedFor(int playerIndex) {
  bool touched = false;
  engine::GetWorld().Each<Joystick>([&](Joystick& j) {
    if (j.touching && j.playerIndex == playerIndex) touched = true;
  });
  return touched;
}
