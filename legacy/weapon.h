#pragma once
// The earlier game's carried weapon. Only its swing state is read here; the fighting code owns
// the rest and no chef of the kitchen carries one.
#include <string>

#include "engine/engine.h"

class Weapon : public engine::Instance {
  FD_KIND(Weapon, engine::Instance)

 public:
  std::string state = "idle";  // "strike" while swinging
};
