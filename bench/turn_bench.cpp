// Art turned at draw time, at 1280 x 720: the light beams (six long rays turning a degree a
// frame) and small particles spinning, each at a new angle every frame.
#include <benchmark/benchmark.h>

#include "bench/headless.h"
#include "engine/gfx/draw.h"

namespace {

namespace gfx = engine::gfx;

void TurnFrames(benchmark::State& state, const char* sprite, double scale, int count,
                double spread) {
  if (!fdbench::HeadlessRendererReady()) {
    state.SkipWithError("no headless renderer");
    return;
  }
  const gfx::SpriteId s = gfx::SpriteFind(sprite);
  double angle = 0.25;
  for (auto _ : state) {
    gfx::BeginFrame(gfx::kBlack);
    gfx::UseWorldView();
    for (int i = 0; i < count; ++i)
      gfx::DrawSpriteExt(s, 0, 200 + (i * 97) % 900, 200 + (i * 53) % 300, scale, scale,
                         angle + spread * i, gfx::kWhite, 1);
    gfx::EndFrame();
    angle += 1;
  }
}

void BM_DrawBeamsTurning(benchmark::State& state) { TurnFrames(state, "sprite_beam", 1.27, 6, 60); }
void BM_DrawParticlesTurning(benchmark::State& state) {
  TurnFrames(state, "sprite_particle_star", 0.8, 60, 37);
}
BENCHMARK(BM_DrawBeamsTurning)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawParticlesTurning)->Unit(benchmark::kMicrosecond);

}  // namespace
