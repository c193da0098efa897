#include "customers/guest_spawn.h"

#include "frame/standin.h"

Guest* SpawnGuest(double, double) {
  StandIn("SpawnGuest");
  return nullptr;
}

void GuestControlSetSpawnAlarm(int) { StandIn("GuestControlSetSpawnAlarm"); }
