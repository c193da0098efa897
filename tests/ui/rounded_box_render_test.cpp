// The rounded box drawn for real: an even fill with no lines between its pieces, a border all
// round, corners cut round; at any zoom, scale and size, a small box keeping smaller corners.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/engine/gfx_headless_fixture.h"
#include "frame/draw.h"

namespace {

using fdtest::GfxHeadless;
using fdtest::Rgb;
namespace gfx = engine::gfx;

constexpr Rgb kFill{255, 212, 42}, kBorder{136, 170, 0};

class RoundedBoxRender : public GfxHeadless {};

TEST_F(RoundedBoxRender, EvenFillBorderAllRoundAndRoundCorners) {
  struct Case {
    const char* what;
    double zoom;  // world pixels per window pixel
    double x1, y1, x2, y2, scale;
  };
  const Case cases[] = {
      {"one to one", 1, 100, 100, 400, 300, 1},
      {"zoomed out, odd edges", 1.3266, 130.7, 140.3, 505.9, 681.1, 1},
      {"zoomed in, half scale", 0.8, 40.2, 30.6, 300.4, 200.8, 0.5},
      {"narrow", 1, 600, 100, 630, 400, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gfx::BeginFrame(fdtest::kClear);
    gfx::SetWorldView(0, 0, 1280 * c.zoom, 720 * c.zoom);
    gfx::UseWorldView();
    DrawRoundedCorners(c.x1, c.y1, c.x2, c.y2, gfx::MakeColor(kFill.r, kFill.g, kFill.b),
                       gfx::MakeColor(kBorder.r, kBorder.g, kBorder.b), c.scale);
    Finish();
    // Window pixels of the box.
    const double l = c.x1 / c.zoom, t = c.y1 / c.zoom, r = c.x2 / c.zoom, b = c.y2 / c.zoom;
    const double radius = std::min({32 * c.scale, (c.x2 - c.x1) / 2, (c.y2 - c.y1) / 2}) / c.zoom;
    const double ring = 5 * radius / 32;
    // Inside the border, past the corners: every pixel the fill's own colour.
    int off = 0;
    for (int y = static_cast<int>(std::ceil(t + ring + 2)); y < b - ring - 2; ++y)
      for (int x = static_cast<int>(std::ceil(l + ring + 2)); x < r - ring - 2; ++x) {
        const bool corner = (x < l + radius || x > r - radius) && (y < t + radius || y > b - radius);
        if (!corner && !Near(At(x, y), kFill)) ++off;
      }
    EXPECT_EQ(off, 0) << "pixels of the fill in another colour";
    const int mx = static_cast<int>((l + r) / 2), my = static_cast<int>((t + b) / 2);
    // The pixel halfway through the border's thickness on each side.
    auto mid = [&](double edge, double inward) { return static_cast<int>(std::floor(edge + inward * ring / 2)); };
    EXPECT_TRUE(Near(At(mx, mid(t, 1)), kBorder)) << "top";
    EXPECT_TRUE(Near(At(mx, mid(b, -1)), kBorder)) << "bottom";
    EXPECT_TRUE(Near(At(mid(l, 1), my), kBorder)) << "left";
    EXPECT_TRUE(Near(At(mid(r, -1), my), kBorder)) << "right";
    EXPECT_TRUE(IsClear(static_cast<int>(l + 1), static_cast<int>(t + 1))) << "cut round";
    EXPECT_TRUE(IsClear(static_cast<int>(r - 2), static_cast<int>(b - 2))) << "cut round";
    EXPECT_TRUE(Near(At(static_cast<int>(l + radius * 0.6), static_cast<int>(t + radius * 0.6)), kFill))
        << "the corner filled inside its rim";
    SDL_FreeSurface(shot_);
    shot_ = nullptr;
  }
}

}  // namespace
