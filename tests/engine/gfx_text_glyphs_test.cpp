// Lines composed from glyph metrics and rasters are what SDL_ttf itself makes of them: the same
// box and the same pixels, at every size and outline the game draws numbers at.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <random>
#include <string>
#include <vector>

#include "engine/gfx/text_glyphs.h"

namespace {

namespace gfx = engine::gfx;
using gfx::detail::GlyphSet;
using gfx::detail::LineBox;

// Fixed system paths: on a machine without these fonts the tests fail, they are not skipped.
const char* const kFonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                              "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};

class TextGlyphs : public ::testing::Test {
 protected:
  void SetUp() override {
    // Quits SDL_ttf only if this fixture started it, so a library already running in the process,
    // with its fonts open, is left alone.
    if (TTF_WasInit() == 0) {
      ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
      owns_ = true;
    }
  }
  void TearDown() override {
    if (owns_) TTF_Quit();
  }
  bool owns_ = false;
};

TEST_F(TextGlyphs, NumbersCompose) {
  TTF_Font* f = TTF_OpenFont(kFonts[0], 50);
  ASSERT_NE(f, nullptr);
  // The last byte is the first half of a two-byte UTF-8 character and must stay out of the mask:
  // 10 digits, the space and the dollar make 12.
  const gfx::detail::GlyphMask mask = gfx::detail::ComposableGlyphs(f, "0123456789 $\xC3");
  for (char c : std::string("0123456789 $")) EXPECT_TRUE(mask[static_cast<std::size_t>(c)]) << c;
  EXPECT_EQ(mask.count(), 12u) << "only ASCII";
  EXPECT_TRUE(gfx::detail::AllIn(mask, "$1 250"));
  EXPECT_FALSE(gfx::detail::AllIn(mask, ""));
  EXPECT_FALSE(gfx::detail::AllIn(mask, "12a"));
  EXPECT_FALSE(gfx::detail::AllIn(mask, "1\xC3\xA9"));
  TTF_CloseFont(f);
}

TEST_F(TextGlyphs, BoxesAndPixelsMatchSdlTtf) {
  // The fixed seed replays the same texts on every run, so a failure can be repeated.
  std::mt19937 rng(12);
  const std::string candidates = "0123456789 $+-x.,:/%";
  for (const char* path : kFonts) {
    TTF_Font* probe = TTF_OpenFont(path, 50);
    ASSERT_NE(probe, nullptr);
    // Probed once at 50 points, then relied on for every size and outline below.
    const gfx::detail::GlyphMask mask = gfx::detail::ComposableGlyphs(probe, candidates);
    TTF_CloseFont(probe);
    std::string usable;
    for (char c : candidates)
      if (mask[static_cast<std::size_t>(c)]) usable += c;
    ASSERT_GE(usable.size(), 11u) << "the digits and the space at least";
    for (int pt : {20, 28, 39, 50, 52, 59, 74}) {
      for (int outline : {0, 1, 3, 4, 6}) {
        TTF_Font* f = TTF_OpenFont(path, pt);
        ASSERT_NE(f, nullptr);
        TTF_SetFontOutline(f, outline);
        // Kept for all twelve texts, so later ones mix glyphs already loaded with new ones. It
        // must be given the outline set on the font.
        GlyphSet set(outline);
        std::vector<Uint32> pixels;
        for (int n = 0; n < 12; ++n) {
          std::string text;
          const int len = 1 + static_cast<int>(rng() % 9);
          for (int i = 0; i < len; ++i) text += usable[rng() % usable.size()];
          if (n == 0) text = "$10";
          // A lone space has no ink but still needs the right box.
          if (n == 1) text = " ";
          SCOPED_TRACE(std::string(path) + " pt " + std::to_string(pt) + " outline " +
                       std::to_string(outline) + " '" + text + "'");
          ASSERT_TRUE(set.LoadRasters(f, text, mask[' ']));
          int w = 0, h = 0;
          ASSERT_EQ(TTF_SizeUTF8(f, text.c_str(), &w, &h), 0);
          const LineBox b = set.Box(text);
          EXPECT_EQ(b.w, w);
          EXPECT_EQ(b.h, h);
          // Red, green and blue all differ, so swapped channels would show.
          const SDL_Color k{0xFF, 0xD4, 0x2A, 0xFF};
          SDL_Surface* surf = TTF_RenderUTF8_Blended(f, text.c_str(), k);
          ASSERT_NE(surf, nullptr);
          LineBox composed;
          set.Compose(text, k, pixels, composed);
          // These stop the test on a mismatch, because the loop below indexes the composed pixels
          // by the surface's size.
          ASSERT_EQ(composed.w, surf->w);
          ASSERT_EQ(composed.h, surf->h);
          ASSERT_EQ(surf->format->format, SDL_PIXELFORMAT_ARGB8888);
          int differ = 0;
          for (int y = 0; y < surf->h; ++y) {
            // Surface rows are pitch bytes apart, which may be more than the width needs; composed
            // rows are packed with no gap.
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surf->pixels) +
                                                              y * surf->pitch);
            for (int x = 0; x < surf->w; ++x)
              differ += row[x] != pixels[static_cast<std::size_t>(y) * surf->w + x];
          }
          EXPECT_EQ(differ, 0);
          SDL_FreeSurface(surf);
        }
        TTF_CloseFont(f);
      }
    }
  }
}

}  // namespace
