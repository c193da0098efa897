// Text measures work with no renderer: fonts open on first use.
#include <gtest/gtest.h>

#include <string>

#include "engine/gfx/draw.h"
#include "engine/gfx/font_handle.h"

namespace {

namespace gfx = engine::gfx;

TEST(GfxTextMeasure, WidthAndHeightFollowTheText) {
  const gfx::FontId f = gfx::FontFind("font_main");
  EXPECT_EQ(f, gfx::FontFind("default"));
  EXPECT_EQ(gfx::TextWidth("", f), 0);
  EXPECT_LT(gfx::TextWidth("ab", f), gfx::TextWidth("abcd", f));
  EXPECT_GT(gfx::TextWidth("ab", gfx::FontFind("bold")), gfx::TextWidth("ab", f));
  // The base font: about 60 px between lines and about 30 px per digit at scale 1.
  const double line = gfx::TextHeight("Ag", f);
  EXPECT_GE(line, 54);
  EXPECT_LE(line, 64);
  EXPECT_NEAR(gfx::TextWidth("000", f) / 3, 30, 4);
  // A line break adds a line; the widest line is the width.
  EXPECT_DOUBLE_EQ(gfx::TextHeight("a\nb", f), 2 * line);
  EXPECT_DOUBLE_EQ(gfx::TextHeight("a\n\nb", f), 3 * line);
  EXPECT_DOUBLE_EQ(gfx::TextWidth("short\nmuch longer", f), gfx::TextWidth("much longer", f));
  EXPECT_DOUBLE_EQ(gfx::TextHeight("a\nb", f, 40), 80);
}

TEST(GfxTextMeasure, WrapSplitsAtSpaces) {
  const gfx::FontId f = gfx::FontFind("default");
  const std::string text = "one two three four";
  const double line = gfx::TextHeight("x", f);
  const double full = gfx::TextWidth(text, f);
  struct Case {
    double wrap;
    int lines;
  };
  const Case cases[] = {
      {-1, 1},
      {full + 1, 1},
      {gfx::TextWidth("one two three", f), 2},
      {gfx::TextWidth("one two", f), 3},  // "three four" is wider
      {gfx::TextWidth("three", f), 4},
      {1, 4},  // a word wider than the wrap keeps a line of its own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wrap);
    EXPECT_DOUBLE_EQ(gfx::TextHeight(text, f, -1, c.wrap), c.lines * line);
    if (c.wrap > 1) {
      EXPECT_LE(gfx::TextWidth(text, f, -1, c.wrap), c.wrap);
    }
  }
  // Wrapping only ever splits within a paragraph.
  EXPECT_DOUBLE_EQ(gfx::TextHeight("one two\nthree", f, -1, gfx::TextWidth("one", f)), 3 * line);
}

TEST(GfxTextMeasure, UnknownFontsFallBackToTheDefault) {
  const gfx::FontId f = gfx::FontFind("font_nobody_made");
  EXPECT_EQ(f, 0);
  EXPECT_EQ(gfx::FontAdd("/no/such/font.ttf", 20), -1);
  const gfx::FontId small =
      gfx::FontAddNamed("small", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 20);
  ASSERT_GE(small, 2);
  EXPECT_EQ(gfx::FontFind("small"), small);
  EXPECT_LT(gfx::TextWidth("abc", small), gfx::TextWidth("abc", 0));
  gfx::SetFont(99);  // logged, then the default
  EXPECT_DOUBLE_EQ(gfx::TextWidth("abc"), gfx::TextWidth("abc", 0));
}

// A handle follows its name: the built-in names at once, a name given a font later (or given a
// different font again) from the next use, and a name with no font as the default.
TEST(GfxTextMeasure, AFontHandleFollowsItsNameWhenTheNameIsBoundAgain) {
  const gfx::FontHandle bold("bold");
  EXPECT_EQ(bold.Get(), gfx::FontFind("bold"));
  const gfx::FontHandle late("font_handle_late");
  EXPECT_EQ(late.Get(), 0) << "no font yet: the default";
  const char* ttf = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  const gfx::FontId first = gfx::FontAddNamed("font_handle_late", ttf, 24);
  ASSERT_GE(first, 2);
  EXPECT_EQ(late.Get(), first);
  const gfx::FontId second = gfx::FontAddNamed("font_handle_late", ttf, 30);
  ASSERT_NE(second, first);
  EXPECT_EQ(late.Get(), second);
  EXPECT_EQ(bold.Get(), gfx::FontFind("bold")) << "other names keep theirs";
}

}  // namespace
