/*
 * Reports to StandIn, then draws plain text through DrawTextExt, scaled equally on both axes.
 */
#include "ui/draw_text.h"

#include "engine/gfx/draw.h"
#include "frame/standin.h"

void draw_stroked_ext(double x, double y, std::string_view text, double scale, int, double sep,
                      double width) {
  StandIn("draw_stroked_ext");
  engine::gfx::DrawTextExt(x, y, text, sep, width, scale, scale);
}
