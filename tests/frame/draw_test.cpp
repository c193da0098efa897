// Digit-sprite numbers and the rounded box, read from the draw trace.
#include <gtest/gtest.h>

#include <vector>

#include "engine/gfx/draw.h"
#include "tests/ui/ui_fixture.h"
#include "frame/draw.h"

namespace {

namespace gfx = engine::gfx;

// Checks drawing through the engine's trace entries instead of pixels: which sprites and shapes
// were drawn, in what order and where. Traced records a single draw call, and the tests compare
// its entries with the glyph widths the booted game keeps in its configuration. Width and digit
// helpers are checked directly, without a trace.
class DrawTest : public fdtest::UiTest {
 protected:
  // Clearing first drops entries of earlier draws, and the entries are copied out, so a later
  // trace cannot change a result already returned.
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
  // A digit's index is its own value and the slash is 13, so "12/3" adds widths 1, 2, 13 and 3.
  const double want = C().dw[1] + C().dw[2] + C().dw[13] + C().dw[3];
  EXPECT_DOUBLE_EQ(DrawNumberWidth("12/3"), want);
  EXPECT_DOUBLE_EQ(DrawNumberWidth("12/3", 0.5), want / 2);
  EXPECT_DOUBLE_EQ(DrawNumberFasterWidth(5, 3), C().dw[5] + 2 * C().dw[0]);
}

TEST_F(DrawTest, NumbersDrawTheirGlyphsInOrder) {
  // The second argument is a minimum length: 5 gains two zeros at the high end, while 123 keeps
  // all three digits despite asking for 2.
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
  // At scale 2 the plus, glyph 11, takes twice its width, and the 7 starts right after it.
  EXPECT_DOUBLE_EQ(t[1].x, 2 * C().dw[11]);
  EXPECT_EQ(t[2].sprite, "sprite_digit_percent");
}

TEST_F(DrawTest, RoundedBoxIsOneFillShapeWithCornerPiecesAndStraightBorders) {
  struct Case {
    const char* what;
    double x2;
    long fill, border;
    int strips, rects, corners;
  };
  // A colour of -1 leaves that part out. Fill gives one strip and four corners, border four rects
  // and four corners, so both together have eight corners.
  const Case cases[] = {
      {"fill and border", 100, 0xFFFFFF, 0x000000, 1, 4, 8},
      {"fill only", 100, 0xFFFFFF, -1, 1, 0, 4},
      {"border only", 100, -1, 0x000000, 0, 4, 4},
      {"narrow: smaller corners, border kept", 40, 0xFFFFFF, 0x000000, 1, 4, 8},
      {"nothing to draw", 0, 0xFFFFFF, 0x000000, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto t = Traced([&] { DrawRoundedCorners(0, 0, c.x2, 100, c.fill, c.border); });
    int strips = 0, rects = 0, corners = 0;
    for (const auto& e : t) {
      strips += e.kind == "strip";
      rects += e.kind == "rect";
      if (e.sprite == "sprite_box_corner") {
        ++corners;
        EXPECT_TRUE(e.x == 0 || e.x == c.x2) << "on the box's corners";
      }
    }
    EXPECT_EQ(strips, c.strips);
    EXPECT_EQ(rects, c.rects);
    EXPECT_EQ(corners, c.corners);
  }
  const auto t = Traced([] { DrawOnlyBottom(0, 0, 100, 100, -1, 0x000000); });
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].kind, "rect");
  // The straight piece starts 16 in from the left, clear of the corner, and at 100 - 5 = 95 for a
  // border 5 thick.
  EXPECT_DOUBLE_EQ(t[0].x, 16);
  EXPECT_DOUBLE_EQ(t[0].y, 95) << "the border's thickness above the bottom";
}

TEST_F(DrawTest, BeamsTurnHalfADegreeADraw) {
  double angle = 0;
  // The caller's angle is advanced by each draw, 120 * 0.5 = 60, and is not wrapped to 0 on
  // reaching 60.
  for (int i = 0; i < 120; ++i) Traced([&] { DrawBeams(angle, 0, 0); });
  EXPECT_DOUBLE_EQ(angle, 60) << "one 60-degree period every 120 frames";
}

}  // namespace
