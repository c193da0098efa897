// What the art cache holds: art of one colour and one frame of a large sheet are drawn without
// making more than they show, landing on the pixels the art made whole would; and what the
// cache says it holds is what the heap holds for it, within a budget that follows the target.
#include <SDL.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/gfx/render.h"
#include "tests/engine/gfx_headless_fixture.h"

namespace {

namespace gfx = engine::gfx;
using fdtest::GfxHeadless;

// Every frame of a short animation (draw(t) for t = 0..frames-1) as drawn, over a background of
// art that is not one colour; also the most the cache held over what it held before.
struct Frames {
  std::vector<std::vector<Uint8>> frames;
  std::size_t grew = 0;
};
Frames Animate(int frames, const std::function<void(int)>& draw) {
  Frames run;
  const auto background = [] {
    gfx::BeginFrame(fdtest::kClear);
    gfx::UseWorldView();
    gfx::DrawSpriteExt(gfx::SpriteFind("sprite_joystick"), 0, 300, 300, 2, 2, 0, gfx::kWhite, 1);
  };
  // Frames of the background alone first: which sizes settled depends on these few frames.
  for (int i = 0; i <= gfx::kFramesArtLooksBack; ++i) {
    background();
    gfx::EndFrame();
  }
  const std::size_t before = gfx::ArtStats().heldBytes;
  for (int t = 0; t < frames; ++t) {
    background();
    draw(t);
    const std::size_t held = gfx::ArtStats().heldBytes;
    if (held > before) run.grew = std::max(run.grew, held - before);
    gfx::EndFrame();
    run.frames.push_back(GfxHeadless::FramePixels());
  }
  return run;
}

// The largest difference of one channel between two runs, and where.
std::string Compare(const Frames& a, const Frames& b, int& worst) {
  worst = 0;
  std::string at;
  for (std::size_t f = 0; f < a.frames.size() && f < b.frames.size(); ++f)
    for (std::size_t i = 0; i < a.frames[f].size(); ++i) {
      const int d = std::abs(int{a.frames[f][i]} - int{b.frames[f][i]});
      if (d > worst) {
        worst = d;
        at = "frame " + std::to_string(f) + " pixel " + std::to_string(i / 4 % 1280) + "," +
             std::to_string(i / 4 / 1280);
      }
    }
  return at;
}

struct Case {
  const char* what;
  int frames;
  std::function<void(int)> draw;
};

// The case's frames with a drawing switch off, then on (left on, as the game runs).
std::pair<Frames, Frames> OffThenOn(bool gfx::detail::RenderState::*on, const Case& c) {
  gfx::detail::R().*on = false;
  Frames off = Animate(c.frames, c.draw);
  gfx::detail::R().*on = true;
  return {std::move(off), Animate(c.frames, c.draw)};
}

TEST_F(GfxHeadless, ArtOfOneColourDrawsAsItsArtMadeAtTheSizeWouldWithoutMakingIt) {
  const gfx::SpriteId rect = gfx::SpriteFind("sprite_rect_32");  // a white square
  ASSERT_NE(rect, gfx::kNoSprite);
  const Case cases[] = {
      // Curtains closing in from both sides, one of them mirrored, tinted and opaque.
      {"curtains", 8,
       [&](int t) {
         const double xs = 1280 * 0.6 * (1 - t / 8.0) / 32, ys = 720 / 32.0;
         gfx::DrawSpriteExt(rect, 0, 0, 0, xs, ys, 0, gfx::MakeColor(95, 188, 211), 1);
         gfx::DrawSpriteExt(rect, 0, 1280, 0, -xs, ys, 0, gfx::MakeColor(95, 188, 211), 1);
       }},
      // A blackout over the whole view and past it, held still, then a panel growing.
      {"blackout and panel", 8,
       [&](int t) {
         gfx::DrawSpriteStretched(rect, 0, -10, -10, 1300, 740, gfx::kBlack, 0.75);
         gfx::DrawSpriteStretched(rect, 0, 200.4 + t, 100.6, 600 + 13.3 * t, 300.2 + 7.1 * t,
                                  gfx::kWhite, 1);
       }},
      // Squashed and faded at fractional places, partly off the frame; a part of it.
      {"squash, fade, part", 8,
       [&](int t) {
         gfx::DrawSpriteExt(rect, 0, -37.3 + 5 * t, 650.7, 20 + 2.5 * t, 9 - 0.7 * t, 0,
                            gfx::MakeColor(200, 40, 90), 0.5);
         gfx::DrawSpritePart(rect, 0, 3, 5, 20, 17, 900.5, 80.25 + t, 12, 15, gfx::kWhite, 1);
         gfx::DrawSpriteExt(rect, 0, 1250.6, -20.2, 9.5 + t, -11, 0, gfx::kWhite, 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto [made, flat] = OffThenOn(&gfx::detail::RenderState::flatArt, c);
    int worst = 0;
    const std::string at = Compare(made, flat, worst);
    EXPECT_EQ(worst, 0) << "at " << at;
    // Made at each size, the art held about as much as it covers; drawn flat, next to nothing.
    EXPECT_GT(made.grew, 64u << 10);
    EXPECT_LT(flat.grew, made.grew / 8);
  }
}

TEST_F(GfxHeadless, OneFrameOfALargeSheetIsMadeAloneAndLandsAsTheSheetsFrame) {
  const gfx::SpriteId stick = gfx::SpriteFind("sprite_joystick");  // two frames side by side
  ASSERT_NE(stick, gfx::kNoSprite);
  const gfx::SpriteId faded = gfx::SpriteBaked(stick, gfx::kWhite, 0.5);
  const Case cases[] = {
      // A pulse: stepped sizes, and the sizes held at its turning points (scaled from a
      // rasterisation above them).
      {"pulse", 12,
       [&](int t) {
         const double s = 2.4 + 0.12 * std::fabs(std::sin(t * 0.4));
         gfx::DrawSpriteExt(stick, 1, 700, 360, s, s, 0, gfx::kWhite, 1);
         gfx::DrawSpriteExt(faded, 0, 1000, 400, s, s, 0, gfx::kWhite, 1);
       }},
      // Held still at a size of no step, mirrored, then stretched.
      {"still, mirrored, stretched", 8,
       [&](int t) {
         gfx::DrawSpriteExt(stick, 1, 640, 360, -2.63, 2.63, 0, gfx::kWhite, 1);
         gfx::DrawSpriteStretched(stick, 0, 100, 100 + t, 700, 520, gfx::kWhite, 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto [sheet, alone] = OffThenOn(&gfx::detail::RenderState::frameAlone, c);
    int worst = 0;
    const std::string at = Compare(sheet, alone, worst);
    // The frame is rasterised with its own origin: a rounding apart at most.
    EXPECT_LE(worst, 1) << "at " << at;
  }
}

// What the heap holds now: its blocks in use and those mapped on their own.
std::size_t HeapBytes() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

TEST_F(GfxHeadless, TheCacheHoldsWhatItCountsWithinABudgetThatFollowsTheTarget) {
  const std::size_t small = gfx::ArtStats().budgetBytes;
  ASSERT_TRUE(RestartAt(3840, 2160, 1280, 720));
  const gfx::ArtCacheStats start = gfx::ArtStats();
  // More frames' worth of the larger target's pixels, and no fewer than at 1280 x 720.
  EXPECT_GE(start.budgetBytes, std::size_t{3840} * 2160 * 4);
  EXPECT_GE(start.budgetBytes, small);
  const std::size_t heapBefore = HeapBytes();
  const gfx::SpriteId stick = gfx::SpriteFind("sprite_joystick");
  const gfx::SpriteId spark = gfx::SpriteFind("sprite_particle_star");
  const gfx::SpriteId rect = gfx::SpriteFind("sprite_rect_32");
  ASSERT_NE(stick, gfx::kNoSprite);
  ASSERT_NE(spark, gfx::kNoSprite);
  // A zoom through many sizes (each held long enough to settle), sparks turning, a blackout.
  for (int i = 0; i < 36; ++i) {
    for (int f = 0; f < 3; ++f) {
      gfx::BeginFrame(fdtest::kClear);
      gfx::UseWorldView();
      const double s = 1 + i * 0.06;
      gfx::DrawSpriteExt(stick, i % 2, 640, 360, s, s, 0, gfx::kWhite, 1);
      for (int k = 0; k < 12; ++k)
        gfx::DrawSpriteExt(spark, 0, 100 + k * 90, 600, 0.5, 0.5, i * 7.0 + k * 31, gfx::kWhite, 1);
      gfx::DrawSpriteStretched(rect, 0, 0, 0, 1280, 720, gfx::kBlack, 0.3);
      gfx::EndFrame();
    }
  }
  const gfx::ArtCacheStats end = gfx::ArtStats();
  EXPECT_GT(end.evicted, start.evicted);
  // Within its budget, but for the art the last draw needed.
  EXPECT_LE(end.heldBytes, end.budgetBytes + (std::size_t{8} << 20));
  const std::size_t heapAfter = HeapBytes();
  if (heapAfter <= heapBefore + (4u << 20))
    GTEST_SKIP() << "this allocator keeps no glibc statistics (a sanitizer build)";
  // The heap grew by what the cache says it holds, give or take a little of its own.
  const double grew = static_cast<double>(heapAfter - heapBefore);
  const double counted = static_cast<double>(end.heldBytes - start.heldBytes);
  EXPECT_NEAR(grew, counted, 0.05 * counted + (1 << 20))
      << "the heap grew by " << grew / (1 << 20) << " MiB, the cache counts "
      << counted / (1 << 20) << " MiB";
}

}  // namespace
