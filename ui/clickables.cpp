#include "ui/clickables.h"

#include "frame/standin.h"

void ClickableBump(int) { StandIn("ClickableBump"); }
