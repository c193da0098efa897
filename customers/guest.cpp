#include "customers/guest.h"

#include "characters/rig.h"

void Guest::OnCreate() {
  Character::OnCreate();
  type = 2;
  maxBodyLean = 5;
  RigInit(*this);
}
