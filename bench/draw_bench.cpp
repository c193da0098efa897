// Headless drawing costs at 1280 x 720: depth-sorted sprites and text.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "bench/headless.h"
#include "engine/gfx/draw.h"

namespace {

namespace gfx = engine::gfx;

bool Ready() { return fdbench::HeadlessRendererReady(); }

// Times whole frames of 2000 sprites, with the depth sort included in each.
void BM_DrawSpritesByDepth(benchmark::State& state) {
  if (!Ready()) {
    state.SkipWithError("no headless renderer");
    return;
  }
  constexpr int kCount = 2000;
  const gfx::SpriteId sprites[] = {gfx::SpriteFind("sprite_test_pig"),
                                   gfx::SpriteFind("sprite_test_box"),
                                   gfx::SpriteFind("sprite_test_ball")};
  // The fixed seed gives the same scene in every run, which keeps timings comparable.
  std::mt19937 rng(1);
  std::vector<double> xs(kCount), ys(kCount), depth(kCount), scale(kCount);
  for (int i = 0; i < kCount; ++i) {
    xs[i] = rng() % 1280;
    ys[i] = rng() % 720;
    // Larger depths are drawn first, so sprites come in order of rising y: one at y 100 (depth
    // -100) is drawn before one at y 500 (depth -500), which may cover it.
    depth[i] = -ys[i];
    scale[i] = (rng() % 2) ? 1 : -1;
  }
  std::vector<int> order(kCount);
  for (auto _ : state) {
    // Restored each time; otherwise every iteration after the first would sort an already sorted
    // list.
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return depth[a] > depth[b]; });
    gfx::BeginFrame(gfx::kBlack);
    gfx::UseWorldView();
    for (int i : order)
      gfx::DrawSpriteExt(sprites[i % 3], i, xs[i], ys[i], scale[i], 1, 0, gfx::kWhite, 1);
    gfx::EndFrame();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
  state.SetLabel("items = sprites");
}
BENCHMARK(BM_DrawSpritesByDepth)->Unit(benchmark::kMillisecond);

void BM_DrawTextCached(benchmark::State& state) {
  if (!Ready()) {
    state.SkipWithError("no headless renderer");
    return;
  }
  std::vector<std::string> lines;
  // Built before the timed loop, so string formatting is not measured and each frame draws the
  // same 20 texts.
  for (int i = 0; i < 20; ++i) lines.push_back("Coins " + std::to_string(i * 37));
  gfx::SetTextOutline(state.range(0), gfx::MakeColor(0x4D, 0x30, 0x1B));
  for (auto _ : state) {
    gfx::BeginFrame(gfx::kBlack);
    gfx::UseGuiLayer();
    for (int i = 0; i < 20; ++i) gfx::DrawText(40, 30 * i, lines[i]);
    gfx::EndFrame();
  }
  // The outline setting outlives this function, so it is cleared for whatever draws text next.
  gfx::SetTextOutline(0, gfx::kBlack);
  state.SetItemsProcessed(state.iterations() * 20);
  state.SetLabel("items = texts, arg = outline px");
}
// Runs twice, without an outline and with one of 4 px.
BENCHMARK(BM_DrawTextCached)->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_TextMeasureWrapped(benchmark::State& state) {
  const std::string text = "Serve the soup before the customer loses patience, then collect.";
  // Measures layout only, with no frame begun. DoNotOptimize keeps the compiler from dropping the
  // unused result.
  for (auto _ : state) benchmark::DoNotOptimize(gfx::TextHeight(text, 0, -1, 400));
}
BENCHMARK(BM_TextMeasureWrapped);

}  // namespace
