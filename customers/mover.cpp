#include "customers/mover.h"

#include "frame/standin.h"

void MoverWait(Character&, int) { StandIn("MoverWait"); }

void MoverExitTo(Character&, double, double) { StandIn("MoverExitTo"); }
