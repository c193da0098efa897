// A large frame's bands are drawn by several threads: the frame must come out byte for byte as
// one thread draws it, through every kind of copy, the waiting clear and the flushes text makes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/gfx/render.h"
#include "tests/engine/gfx_headless_fixture.h"

namespace {

namespace gfx = engine::gfx;
using fdtest::GfxHeadless;

// A busy frame at 2560 x 1440: floor tiles that cover only part of it (the rest is cleared
// late), art blended, tinted, faded, turned and mirrored, panels, text drawn between them, and
// a small flush of its own.
void BusyFrame(int t) {
  const gfx::SpriteId floor = gfx::SpriteFind("sprite_fg_test");
  const gfx::SpriteId stick = gfx::SpriteFind("sprite_joystick");
  const gfx::SpriteId rect = gfx::SpriteFind("sprite_rect_32");
  const gfx::SpriteId ball = gfx::SpriteFind("sprite_test_ball");
  gfx::BeginFrame(fdtest::kClear);
  gfx::UseWorldView();
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j)
      gfx::DrawSpriteExt(floor, 0, i * 700.0 - 30 + t, j * 700.0 + 40, 0.7, 0.7, 0, gfx::kWhite,
                         1);
  for (int k = 0; k < 40; ++k) {
    const double x = 60 + (k * 137) % 2400, y = 30 + (k * 89 + 13 * t) % 1380;
    gfx::DrawSpriteExt(stick, k % 2, x, y, 1 + (k % 3) * 0.4, k % 4 == 0 ? -1.3 : 1.3, 0,
                       k % 5 == 0 ? gfx::MakeColor(230, 120, 40) : gfx::kWhite,
                       k % 3 == 0 ? 0.6 : 1);
    gfx::DrawSpriteExt(ball, 0, x + 40, y + 20, 1.5, 1.5, 9.0 * k + t, gfx::kWhite, 0.9);
    if (k % 10 == 5) gfx::DrawText(x, y, "Coins " + std::to_string(k * 25 + t));
  }
  gfx::DrawSpriteStretched(rect, 0, -10, -10, 2600, 1500, gfx::kBlack, 0.4);
  gfx::DrawSpriteStretched(rect, 0, 400.5, 300.25, 1500, 800, gfx::MakeColor(250, 240, 220), 1);
  gfx::DrawSpriteExt(stick, 1, 1280, 720, 3, 3, 0, gfx::kWhite, 1);
  gfx::DrawText(500, 400, "Kitchen closed");
  gfx::DrawSpriteExt(ball, 0, 2500, 1400, 1, 1, 0, gfx::kWhite, 1);
  gfx::EndFrame();
}

// Art sizes look back a few frames: both runs start after the same ones.
void Settle() {
  for (int i = 0; i <= gfx::kFramesArtLooksBack; ++i) BusyFrame(0);
}

TEST_F(GfxHeadless, ALargeFrameDrawnByManyThreadsIsTheFrameOneThreadDraws) {
  SDL_FreeSurface(shot_);
  shot_ = nullptr;
  ASSERT_TRUE(RestartAt(2560, 1440, 2560, 1440));
  std::vector<std::vector<Uint8>> alone;
  gfx::detail::R().drawWorkers = 0;
  Settle();
  for (int t = 0; t < 3; ++t) {
    BusyFrame(t);
    alone.push_back(FramePixels());
  }
  EXPECT_EQ(gfx::detail::R().pool, nullptr);
  gfx::detail::R().drawWorkers = 3;
  Settle();
  for (int t = 0; t < 3; ++t) {
    SCOPED_TRACE(t);
    BusyFrame(t);
    const std::vector<Uint8> shared = FramePixels();
    ASSERT_EQ(shared.size(), alone[static_cast<std::size_t>(t)].size());
    std::size_t differ = 0, first = 0;
    for (std::size_t i = 0; i < shared.size(); ++i)
      if (shared[i] != alone[static_cast<std::size_t>(t)][i] && differ++ == 0) first = i;
    EXPECT_EQ(differ, 0u) << "first at pixel " << first / 4 % 2560 << "," << first / 4 / 2560;
  }
  ASSERT_NE(gfx::detail::R().pool, nullptr);
  EXPECT_EQ(gfx::detail::R().pool->Workers(), 3);
  gfx::detail::R().drawWorkers = -1;
}

TEST(GfxDrawThreads, TheSettingCountsEveryThreadAndABadOneKeepsTheMachinesShare) {
  const struct {
    const char* setting;
    int workers;
  } cases[] = {{nullptr, 3}, {"", 3},   {"1", 0},    {"4", 3},  {"16", 15},
               {"0", 3},     {"17", 3}, {"-2", 3}, {"two", 3}, {"2x", 3}};
  for (const auto& c : cases)
    EXPECT_EQ(gfx::detail::DrawWorkersFor(c.setting, 3), c.workers)
        << (c.setting ? c.setting : "(unset)");
}

}  // namespace
