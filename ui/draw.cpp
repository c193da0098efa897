/*
 * Draws nothing: ignores its arguments and reports its name to StandIn.
 */
#include "ui/draw.h"

#include "frame/standin.h"

void DrawRoundedCorners(double, double, double, double, long long, long long, double) {
  StandIn("DrawRoundedCorners");
}
