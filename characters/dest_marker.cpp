/*
 * Writes the destination mark's state into the shared Shadows object, or nothing without one.
 */
#include "characters/dest_marker.h"

#include "kitchen/shadows.h"

void DestMarkerShow(double x, double y) {
  Shadows* s = GetShadows();
  if (!s) return;
  s->xDest = x;
  s->yDest = y;
  s->drawDest = true;
  s->scaleDest = 0.5;
}

void DestMarkerHide() {
  if (Shadows* s = GetShadows()) s->drawDest = false;
}
