#pragma once
// Text helpers of the interface, as the kitchen calls them until the interface is built.
#include <string_view>

// The text at (x, y) with the current alignment and colour, at the scale, wrapped at the width;
// the outline colour is not used.
void draw_stroked_ext(double x, double y, std::string_view text, double scale = 1,
                      int outlineColor = 0, double sep = -1, double width = 9999);
