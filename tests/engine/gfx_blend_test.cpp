// Art copied straight into the software renderer's frame blends to the very bytes SDL's own
// blitter gives for the same copy, in the headless frame's byte order and in a window's.
#include "engine/gfx/blend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

TEST(GfxBlend, RowsBlendToTheBytesOfSdlsOwnBlit) {
  struct Case {
    const char* what;
    Uint32 src, dst;
    Uint32 compareMask;  // a frame without alpha keeps whatever lands in its spare byte
  };
  const Case cases[] = {
      {"headless frame", SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGBA32, 0xFFFFFFFFu},
      {"window frame", SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888, 0x00FFFFFFu},
  };
  std::mt19937 rng(7);
  // Clear and solid pixels in runs (the fast paths), and every alpha in between.
  std::vector<Uint32> src, dst;
  for (int i = 0; i < 4099; ++i) {
    Uint32 a = static_cast<Uint32>(i) < 256 ? static_cast<Uint32>(i) : rng() & 255;
    if (i >= 1000 && i < 1200) a = 0;
    if (i >= 1200 && i < 1400) a = 255;
    src.push_back((rng() & 0xFFFFFFu) | a << 24);
    dst.push_back(rng() | 0xFF000000u);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rows of every length up to 13 cover the pixels after the last whole group of four.
    for (int n : {1, 2, 3, 4, 5, 7, 8, 13, 4099}) {
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(src.data(), n, 1, 32, n * 4, c.src);
      std::vector<Uint32> want(dst.begin(), dst.begin() + n), got = want;
      SDL_Surface* d = SDL_CreateRGBSurfaceWithFormatFrom(want.data(), n, 1, 32, n * 4, c.dst);
      ASSERT_NE(s, nullptr);
      ASSERT_NE(d, nullptr);
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
      ASSERT_EQ(SDL_BlitSurface(s, nullptr, d, nullptr), 0) << SDL_GetError();
      engine::gfx::detail::BlendRow(src.data(), got.data(), n);
      int wrong = 0;
      for (int i = 0; i < n; ++i)
        if ((want[i] & c.compareMask) != (got[i] & c.compareMask) && wrong++ < 3)
          ADD_FAILURE() << "n " << n << " pixel " << i << ": src " << std::hex << src[i]
                        << " dst " << dst[i] << " SDL " << want[i] << " ours " << got[i];
      EXPECT_EQ(wrong, 0) << "n " << n;
      SDL_FreeSurface(s);
      SDL_FreeSurface(d);
    }
  }
}

}  // namespace
