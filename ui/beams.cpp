/*
 * Passes its own name to StandIn and ignores its three arguments.
 */
#include "ui/beams.h"

#include "frame/standin.h"

void DrawBeams(double, double, double) { StandIn("DrawBeams"); }
