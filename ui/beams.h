#pragma once
// Six light rays turning about a point (behind featured icons, under a sleeping chef).
void DrawBeams(double x, double y, double scale = 1);
