#include "customers/mover.h"

#include "frame/standin.h"

void MoverWait(Character&, int) { StandIn("MoverWait"); }
