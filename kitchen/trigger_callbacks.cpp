#include "kitchen/trigger_callbacks.h"

#include "frame/standin.h"

void StationTriggerActivated(GameObject&, Character&, Trigger&) {
  StandIn("StationTriggerActivated");
}

void ZoneTriggerActivated(GameObject&, Character&, Trigger&) { StandIn("ZoneTriggerActivated"); }
