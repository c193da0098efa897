#pragma once
// The tap-destination marker of the pointer steering.
void DestMarkerHide();
void DestMarkerShow(double x, double y);
