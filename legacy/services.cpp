#include "legacy/services.h"

#include "frame/standin.h"

void DialogShowDailies() { StandIn("DialogShowDailies"); }
void MenuShowLevelSelect() { StandIn("MenuShowLevelSelect"); }
