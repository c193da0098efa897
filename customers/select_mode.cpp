#include "customers/select_mode.h"

#include "frame/standin.h"

void SelectZoneActivated(GameObject&, Character&, Trigger&) { StandIn("SelectZoneActivated"); }

void EnterSelectMode(Character&, GameObject&, GameObject&) { StandIn("EnterSelectMode"); }
void ExitSelectMode() { StandIn("ExitSelectMode"); }
