#include "kitchen/breakdown.h"

#include "frame/standin.h"
#include "kitchen/station.h"

void StationDecay(Station&, int) { StandIn("StationDecay"); }

void StationMaintenance(Station& station, int durability, int max) {
  station.canBreak = true;
  station.durability = durability;
  station.durabilityBase = max;
  station.durabilityMax = max;
}
