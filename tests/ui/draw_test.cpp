// Digit-sprite numbers and the rounded box, read from the draw trace.
#include <gtest/gtest.h>

#include <vector>

#include "engine/gfx/draw.h"
#include "tests/ui/ui_fixture.h"
#include "ui/draw.h"

namespace {

namespace gfx = engine::gfx;

class DrawTest : public fdtest::UiTest {
 protected:
  // Tracing is on only while draw runs, so setup and checks add no entries. The result is a copy,
  // which stays valid when a later call clears the trace.
  std::vector<gfx::TraceEntry> Traced(const std::function<void()>& draw) {
    gfx::TraceEnable(true);
    gfx::TraceClear();
    draw();
    std::vector<gfx::TraceEntry> t = gfx::Trace();
    gfx::TraceEnable(false);
    return t;
  }
};

TEST_F(DrawTest, GlyphTablesComeFromTheDigitSprites) {
  ASSERT_EQ(C().d.size(), 14u);
  ASSERT_EQ(C().dw.size(), 14u);
  for (double w : C().dw) EXPECT_GT(w, 0);
  // Glyphs 0 to 9 are the digits themselves and 13 is the slash, so the text reads as 1, 2, 13, 3.
  // The width is the plain sum, with no gap added between glyphs.
  const double want = C().dw[1] + C().dw[2] + C().dw[13] + C().dw[3];
  EXPECT_DOUBLE_EQ(DrawNumberWidth("12/3"), want);
  EXPECT_DOUBLE_EQ(DrawNumberWidth("12/3", 0.5), want / 2);
  // Padding counts towards the width: 5 at three digits is one 5 and two zeros.
  EXPECT_DOUBLE_EQ(DrawNumberFasterWidth(5, 3), C().dw[5] + 2 * C().dw[0]);
}

TEST_F(DrawTest, NumbersDrawTheirGlyphsInOrder) {
  // Digits come lowest first. The second argument is a minimum length: 5 is padded to three
  // places, while 123 keeps all its digits at a minimum of two. Zero still gives one digit, not an
  // empty list.
  EXPECT_EQ(NumberToArray(5, 3), (std::vector<int>{5, 0, 0}));
  EXPECT_EQ(NumberToArray(0), (std::vector<int>{0}));
  EXPECT_EQ(NumberToArray(123, 2), (std::vector<int>{3, 2, 1}));
  auto t = Traced([] { DrawNumberFaster(5, 200, 10, 1, gfx::kWhite, 3); });
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].sprite, "sprite_digit_5");
  EXPECT_DOUBLE_EQ(t[0].x, 200 - C().dw[5]) << "right to left, the lowest digit first";
  EXPECT_EQ(t[2].sprite, "sprite_digit_0");
  t = Traced([] { DrawNumber("+7%", 0, 0, 2, gfx::kWhite); });
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].sprite, "sprite_digit_plus");
  // Here the text runs left to right from x, so the 7 starts after the plus, glyph 11, at its
  // doubled width.
  EXPECT_DOUBLE_EQ(t[1].x, 2 * C().dw[11]);
  EXPECT_EQ(t[2].sprite, "sprite_digit_percent");
}

TEST_F(DrawTest, RoundedBoxIsTilesAroundAFillOrAPlainBoxWhenNarrow) {
  auto t = Traced([] { DrawRoundedCorners(0, 0, 100, 100, 0xFFFFFF, 0x000000); });
  int lines = 0, corners = 0, rects = 0;
  for (const auto& e : t) {
    lines += e.sprite == "sprite_box_line";
    corners += e.sprite == "sprite_box_corner";
    rects += e.kind == "rect";
  }
  EXPECT_EQ(rects, 1);
  EXPECT_EQ(lines, 8) << "four edges of fill and four of border";
  EXPECT_EQ(corners, 8);
  t = Traced([] { DrawRoundedCorners(0, 0, 40, 100, 0xFFFFFF, 0x000000); });
  ASSERT_EQ(t.size(), 1u) << "too narrow: the plain fill and no border";
  EXPECT_EQ(t[0].kind, "rect");
  // A single piece is traced, starting 16 in from the left edge at the bottom y of the box.
  t = Traced([] { DrawOnlyBottom(0, 0, 100, 100, -1, 0x000000); });
  ASSERT_EQ(t.size(), 1u);
  EXPECT_DOUBLE_EQ(t[0].x, 16);
  EXPECT_DOUBLE_EQ(t[0].y, 100);
}

TEST_F(DrawTest, BeamsTurnHalfADegreeADraw) {
  double angle = 0;
  // DrawBeams advances the caller's angle through the reference: 120 draws of 0.5 make 60, which
  // is not wrapped back to zero.
  for (int i = 0; i < 120; ++i) Traced([&] { DrawBeams(angle, 0, 0); });
  EXPECT_DOUBLE_EQ(angle, 60) << "one 60-degree period every 120 frames";
}

}  // namespace
