#include "characters/dest_marker.h"

#include "frame/standin.h"

void DestMarkerHide() { StandIn("DestMarkerHide"); }
void DestMarkerShow(double, double) { StandIn("DestMarkerShow"); }
