#pragma once
// Draw helpers of the interface.
#include "engine/gfx/draw.h"

// A box with rounded corners from (x1, y1) to (x2, y2); -1 leaves out the fill or the border.
void DrawRoundedCorners(double x1, double y1, double x2, double y2, long long fill, long long border,
                        double scale = 1);
