#pragma once
// The tap-destination marker of the pointer steering: an x on the ground where the chef walks
// to, drawn by the ground layer, growing in as it appears.
// Shown at the target at half size.
void DestMarkerShow(double x, double y);
void DestMarkerHide();
