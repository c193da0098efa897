// Shapes of one colour filled straight into the headless frame come out byte for byte as SDL's
// software renderer fills them: rectangles, rounded boxes, circles, lines and triangles, opaque
// and translucent, at fractional places, partly off the frame and at every alpha.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/gfx/render.h"
#include "tests/engine/gfx_headless_fixture.h"

namespace {

namespace gfx = engine::gfx;
using fdtest::GfxHeadless;

// The frame's bytes after drawing: a background of SDL's own (colours blended across a box are
// never filled directly) and the shapes over it.
std::vector<Uint8> Drawn(bool direct, const std::function<void()>& shapes) {
  gfx::detail::R().fastShapes = direct;
  gfx::BeginFrame(gfx::MakeColor(10, 20, 30));
  gfx::UseWorldView();
  gfx::SetAlpha(1);
  gfx::DrawRectColor(0, 0, 1280, 720, gfx::MakeColor(250, 0, 40), gfx::MakeColor(0, 240, 60),
                     gfx::MakeColor(30, 60, 250), gfx::MakeColor(200, 200, 200), false);
  shapes();
  gfx::EndFrame();
  gfx::detail::R().fastShapes = true;
  return GfxHeadless::FramePixels();
}

void ExpectSame(const std::function<void()>& shapes) {
  const std::vector<Uint8> sdl = Drawn(false, shapes), ours = Drawn(true, shapes);
  ASSERT_EQ(sdl.size(), ours.size());
  long wrong = 0;
  std::size_t first = 0;
  for (std::size_t i = 0; i < sdl.size(); ++i)
    if (sdl[i] != ours[i] && wrong++ == 0) first = i;
  EXPECT_EQ(wrong, 0) << "first at pixel " << first / 4 % 1280 << "," << first / 4 / 1280
                      << " byte " << first % 4 << ": SDL " << int{sdl[first]} << ", ours "
                      << int{ours[first]};
}

struct Shape {
  const char* what;
  std::function<void(double x, double y, double w, double h)> draw;
};

TEST_F(GfxHeadless, ShapesFilledDirectlyMatchSdlsOwnFilling) {
  const Shape shapes[] = {
      {"rect",
       [](double x, double y, double w, double h) { gfx::DrawRect(x, y, x + w, y + h, false); }},
      {"rect outline",
       [](double x, double y, double w, double h) { gfx::DrawRect(x, y, x + w, y + h, true); }},
      {"rect given backwards",
       [](double x, double y, double w, double h) { gfx::DrawRect(x + w, y + h, x, y, false); }},
      {"rounded box",
       [](double x, double y, double w, double h) {
         gfx::DrawRoundRect(x, y, x + w, y + h, std::min(w, h) / 4, false);
       }},
      {"rounded box outline", [](double x, double y, double w,
                                 double h) { gfx::DrawRoundRect(x, y, x + w, y + h, 12, true); }},
      {"circle", [](double x, double y, double w, double) { gfx::DrawCircle(x, y, w / 3, false); }},
      {"circle outline",
       [](double x, double y, double w, double) { gfx::DrawCircle(x, y, w / 3, true); }},
      {"ellipse",
       [](double x, double y, double w, double h) { gfx::DrawEllipse(x, y, x + w, y + h, false); }},
      {"line",
       [](double x, double y, double w, double h) { gfx::DrawLine(x, y, x + w, y + h, 3.5); }},
      {"level line",
       [](double x, double y, double w, double) { gfx::DrawLine(x, y, x + w, y, 2.25); }},
      {"triangle",
       [](double x, double y, double w, double h) {
         gfx::DrawTriangle(x, y, x + w, y + h / 3, x + w / 5, y + h, false);
       }},
      {"triangle turned the other way",
       [](double x, double y, double w, double h) {
         gfx::DrawTriangle(x, y, x + w / 5, y + h, x + w, y + h / 3, false);
       }},
  };
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> px(-80, 1300), py(-80, 740), size(0.2, 500);
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.what);
    for (int alpha : {255, 191, 128, 1, 0}) {
      SCOPED_TRACE(alpha);
      std::vector<double> boxes;
      for (int i = 0; i < 24; ++i) {
        boxes.insert(boxes.end(), {px(rng), py(rng), size(rng), size(rng)});
        if (i % 3 == 0) boxes.back() = boxes[boxes.size() - 2] = std::floor(boxes.back());
      }
      // Whole pixels, half pixels, a box smaller than a pixel and the whole frame.
      boxes.insert(boxes.end(), {100, 100, 200, 50, 100.5, 60.5, 40.5, 80.5, 7.3, 9.9, 0.4, 0.6, 0,
                                 0, 1280, 720});
      ExpectSame([&] {
        gfx::SetAlpha(alpha / 255.0);
        for (std::size_t i = 0; i + 4 <= boxes.size(); i += 4) {
          gfx::SetColor(
              gfx::MakeColor(static_cast<int>(i * 37 % 256), 90, 255 - static_cast<int>(i % 256)));
          s.draw(boxes[i], boxes[i + 1], boxes[i + 2], boxes[i + 3]);
        }
      });
    }
  }
}

TEST_F(GfxHeadless, TranslucentRectanglesOfEveryAlphaMatchSdlsBlend) {
  ExpectSame([] {
    for (int a = 0; a < 256; ++a) {
      gfx::SetColor(gfx::MakeColor(a, 255 - a, (a * 7) % 256));
      gfx::SetAlpha(a / 255.0);
      const double x = (a % 16) * 80 + 0.5, y = (a / 16) * 45 + 0.25;
      gfx::DrawRect(x, y, x + 79.5, y + 44.5, false);
      gfx::DrawRoundRect(x + 10, y + 5, x + 70, y + 40, 9, false);
    }
  });
}

// An opaque sky or earth blend, top colour to bottom colour, is filled a row at a time; SDL shades
// the same quad pixel by pixel. Same pixels covered, colours within one step; a translucent one
// is still SDL's.
TEST_F(GfxHeadless, ATopToBottomBlendFilledByRowsMatchesSdlsShading) {
  struct Box {
    double x1, y1, x2, y2;
  };
  const Box boxes[] = {{0, 0, 1280, 560}, {-40, 500.5, 1320, 760}, {200.25, 100.75, 640.5, 101.5},
                       {300, 200, 900, 650.3}, {10, 10, 11, 400}};
  for (int alpha : {255, 128}) {
    SCOPED_TRACE(alpha);
    auto draw = [&] {
      gfx::SetAlpha(alpha / 255.0);
      for (const Box& b : boxes)
        gfx::DrawRectColor(b.x1, b.y1, b.x2, b.y2, gfx::MakeColor(110, 182, 236),
                           gfx::MakeColor(110, 182, 236), gfx::MakeColor(200, 32, 90),
                           gfx::MakeColor(200, 32, 90), false);
    };
    const std::vector<Uint8> sdl = Drawn(false, draw), ours = Drawn(true, draw);
    ASSERT_EQ(sdl.size(), ours.size());
    long off = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < sdl.size(); ++i)
      if (std::abs(int{sdl[i]} - int{ours[i]}) > 1 && off++ == 0) first = i;
    EXPECT_EQ(off, 0) << "first at pixel " << first / 4 % 1280 << "," << first / 4 / 1280
                      << " byte " << first % 4 << ": SDL " << int{sdl[first]} << ", ours "
                      << int{ours[first]};
  }
}

}  // namespace
