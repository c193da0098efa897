#include "ui/pop_helpers.h"

#include "frame/standin.h"

engine::Instance* PopDamage(Character&, double, bool) {
  StandIn("PopDamage");
  return nullptr;
}
