// The art cache: animated sizes rasterise a bounded number of times, what it holds keeps to a
// budget that follows the target, large frames are held one at a time, and a picture does not
// depend on what was drawn long before.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "tests/engine/gfx_headless_fixture.h"

namespace {

using fdtest::GfxHeadless;
namespace gfx = engine::gfx;

// A large two-frame sheet, as the on-screen stick is.
gfx::SpriteId Stick() { return gfx::SpriteFind("sprite_joystick"); }

void NextFrame() {
  gfx::EndFrame();
  gfx::BeginFrame(fdtest::kClear);
  gfx::UseWorldView();
}

// A stick pulsing as the game's does (a twentieth of its size, about two seconds a beat).
void Pulse(int frames, double base) {
  for (int t = 0; t < frames; ++t) {
    const double s = base + base * 0.05 * std::fabs(std::sin(t * 0.1));
    gfx::DrawSpriteExt(Stick(), 0, 640, 360, s, s, 0, gfx::kWhite, 1);
    gfx::DrawSpriteExt(Stick(), 1, 640, 360, s, s, 0, gfx::kWhite, 1);
    NextFrame();
  }
}

TEST_F(GfxHeadless, APulsingSizeRasterisesAFewTimesWhateverTheScale) {
  ASSERT_NE(Stick(), gfx::kNoSprite);
  // At 1, 2 and 3 times the art: every frame a new size in pixels, the larger the more.
  for (double base : {1.0, 2.0, 3.0}) {
    SCOPED_TRACE(base);
    const gfx::ArtCacheStats before = gfx::ArtStats();
    Pulse(300, base);
    const gfx::ArtCacheStats after = gfx::ArtStats();
    const auto made = (after.rasterised - before.rasterised) + (after.scaled - before.scaled);
    // Its steps and the few sizes held at the pulse's turning points, not one per frame.
    EXPECT_LE(made, 16u);
    EXPECT_GT(made, 0u);
  }
}

TEST_F(GfxHeadless, ManySizesKeepTheCacheWithinItsBudget) {
  ASSERT_NE(Stick(), gfx::kNoSprite);
  const gfx::ArtCacheStats start = gfx::ArtStats();
  EXPECT_GT(start.budgetBytes, 0u);
  // A zoom through many sizes, each held a few frames: every one settles and is made.
  for (int i = 0; i < 60; ++i) {
    const double s = 1 + i * 0.04;
    for (int f = 0; f < 3; ++f) {
      gfx::DrawSpriteExt(Stick(), 0, 640, 360, s, s, 0, gfx::kWhite, 1);
      NextFrame();
    }
  }
  const gfx::ArtCacheStats end = gfx::ArtStats();
  EXPECT_GT(end.evicted, start.evicted);
  // Turned art may hold a small share of the budget besides.
  EXPECT_LE(end.heldBytes, end.budgetBytes + end.budgetBytes / 4);
  // The last size still draws: the stick's plate lands at its centre.
  gfx::DrawSpriteExt(Stick(), 0, 640, 360, 3.36, 3.36, 0, gfx::kWhite, 1);
  Finish();
  EXPECT_FALSE(IsClear(640, 360));
}

// The frame's pixels as they stand.
std::vector<Uint8> Pixels(const SDL_Surface* s) {
  std::vector<Uint8> out(static_cast<std::size_t>(s->h) * static_cast<std::size_t>(s->w) * 4);
  for (int y = 0; y < s->h; ++y)
    std::memcpy(out.data() + static_cast<std::size_t>(y) * s->w * 4,
                static_cast<const Uint8*>(s->pixels) + y * s->pitch,
                static_cast<std::size_t>(s->w) * 4);
  return out;
}

TEST_F(GfxHeadless, APictureIsTheSameWhateverWasDrawnLongBeforeIt) {
  ASSERT_NE(Stick(), gfx::kNoSprite);
  // The same scene at sizes moving and still (the stick pulsing, another held), drawn after
  // a fresh start and after a long run through other sizes that filled and emptied the cache.
  auto scene = [] {
    for (int t = 0; t < gfx::kFramesArtLooksBack + 2; ++t) {
      const double s = 2.3 + 0.1 * t;
      gfx::DrawSpriteExt(Stick(), 0, 400, 360, s, s, 0, gfx::kWhite, 1);
      gfx::DrawSpriteExt(Stick(), 1, 900, 360, 2.17, 2.17, 0, gfx::kWhite, 1);
      if (t + 1 < gfx::kFramesArtLooksBack + 2) NextFrame();
    }
  };
  scene();
  Finish();
  const std::vector<Uint8> fresh = Pixels(shot_);
  SDL_FreeSurface(shot_);
  shot_ = nullptr;
  gfx::BeginFrame(fdtest::kClear);
  gfx::UseWorldView();
  Pulse(120, 2.2);
  for (int i = 0; i < 40; ++i) {
    gfx::DrawSpriteExt(Stick(), 1, 640, 360, 1.5 + i * 0.05, 1.5 + i * 0.05, 0, gfx::kWhite, 1);
    NextFrame();
  }
  scene();
  Finish();
  EXPECT_TRUE(Pixels(shot_) == fresh);
}

TEST_F(GfxHeadless, ALargeFrameOfASheetIsHeldAloneAndDrawsAsTheWholeSheetWould) {
  ASSERT_NE(Stick(), gfx::kNoSprite);
  // The knob at twice its size, 400 pixels a side: only its frame is kept.
  const std::size_t before = gfx::ArtStats().heldBytes;
  gfx::DrawSpriteExt(Stick(), 1, 640, 360, 2, 2, 0, gfx::kWhite, 1);
  EXPECT_EQ(gfx::ArtStats().heldBytes - before, 400u * 400u * 4u);
  Finish();
  const std::vector<Uint8> alone = Pixels(shot_);
  SDL_FreeSurface(shot_);
  shot_ = nullptr;
  // The same frame cut from the whole sheet lands on the same pixels.
  gfx::BeginFrame(fdtest::kClear);
  gfx::UseWorldView();
  gfx::DrawSpritePart(Stick(), 1, 0, 0, 200, 200, 440, 160, 2, 2, gfx::kWhite, 1);
  Finish();
  EXPECT_FALSE(IsClear(640, 360));
  EXPECT_TRUE(Pixels(shot_) == alone);
}

TEST_F(GfxHeadless, ArtLetGoInTheFrameThatDrewItStillLandsWhereItWasDrawn) {
  ASSERT_NE(Stick(), gfx::kNoSprite);
  // The stick at its own size, alone.
  gfx::DrawSpriteExt(Stick(), 0, 300, 360, 1, 1, 0, gfx::kWhite, 1);
  Finish();
  const std::vector<Uint8> alone = Pixels(shot_);
  SDL_FreeSurface(shot_);
  shot_ = nullptr;
  // The same, then in the same frame a corner of it at ever larger sizes: the sprite's share of
  // the cache overflows and its first size goes while that copy may still be waiting.
  gfx::BeginFrame(fdtest::kClear);
  gfx::UseWorldView();
  const gfx::ArtCacheStats before = gfx::ArtStats();
  gfx::DrawSpriteExt(Stick(), 0, 300, 360, 1, 1, 0, gfx::kWhite, 1);
  for (int i = 0; i < 12; ++i) {
    const double s = 3 + i * 0.5;
    gfx::DrawSpritePart(Stick(), 0, 0, 0, 4, 4, 1200, 20 + i * 40, s, s, gfx::kWhite, 1);
  }
  EXPECT_GT(gfx::ArtStats().evicted, before.evicted);
  Finish();
  const std::vector<Uint8> after = Pixels(shot_);
  // Left of the corners every pixel is as the stick alone drew it.
  bool same = true;
  for (int y = 0; y < 720; ++y)
    for (int x = 0; x < 1100; ++x)
      for (int c = 0; c < 4; ++c) {
        const std::size_t at = (static_cast<std::size_t>(y) * 1280 + x) * 4 + c;
        same = same && after[at] == alone[at];
      }
  EXPECT_TRUE(same);
  EXPECT_FALSE(IsClear(300, 360));
}

}  // namespace
