// The ground layer on a late-game forest (every zone bought, full cash stacks, the chef walking):
// its end step (view flags, character pass, coin glints) and its drawing with the headless
// renderer, apart from the rest of the frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "bench/headless.h"
#include "characters/chef.h"
#include "customers/zone_draw.h"
#include "engine/engine.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_info.h"
#include "engine/input/input.h"
#include "game/boot.h"
#include "frame/game.h"
#include "frame/pool.h"
#include "kitchen/coins.h"
#include "kitchen/item.h"
#include "kitchen/map.h"
#include "kitchen/shadows.h"
#include "kitchen/station.h"
#include "kitchen/zones.h"

namespace {

namespace gfx = engine::gfx;

bool LateGame(benchmark::State& state, bool draw) {
  if (!fdbench::StartLateGame(state, draw)) return false;
  if (!GetShadows()) {
    state.SkipWithError("no ground layer");
    return false;
  }
  for (int i = 0; i < 30; ++i) engine::GetWorld().Step();  // walking
  return true;
}

void Counters(benchmark::State& state) {
  int items = 0, zones = 0, objects = 0;
  engine::World& w = engine::GetWorld();
  w.Each<Item>([&](Item&) { ++items; });
  w.Each<Zone>([&](Zone&) { ++zones; });
  w.Each<GameObject>([&](GameObject&) { ++objects; });
  state.counters["objects"] = objects;
  state.counters["items"] = items;
  state.counters["zones"] = zones;
}

void BM_GroundEndStep(benchmark::State& state) {
  if (!LateGame(state, false)) return;
  Shadows& ground = *GetShadows();
  for (auto _ : state) ground.OnEndStep();
  Counters(state);
  fdbench::EndLateGame();
}
BENCHMARK(BM_GroundEndStep)->Unit(benchmark::kMicrosecond);

// The ground layer's draw and draw end, rasterised headless.
void BM_GroundDraw(benchmark::State& state) {
  if (!LateGame(state, true)) return;
  Shadows& ground = *GetShadows();
  for (auto _ : state) {
    gfx::BeginFrame();
    gfx::UseWorldView();
    ground.OnDraw();
    ground.OnDrawEnd();
    gfx::EndFrame();
  }
  state.counters["stationShadows"] = ground.shadowsDrawn;
  Counters(state);
  fdbench::EndLateGame();
}
BENCHMARK(BM_GroundDraw)->Unit(benchmark::kMicrosecond);

// The zones alone, as select mode draws them again over its backdrop.
void BM_DrawZones(benchmark::State& state) {
  if (!LateGame(state, true)) return;
  for (auto _ : state) {
    gfx::BeginFrame();
    gfx::UseWorldView();
    DrawZones();
    gfx::EndFrame();
  }
  Counters(state);
  fdbench::EndLateGame();
}
BENCHMARK(BM_DrawZones)->Unit(benchmark::kMicrosecond);

// An empty headless frame: what the two drawing figures above include besides the ground.
void BM_GroundFrameBaseline(benchmark::State& state) {
  if (!fdbench::HeadlessRendererReady()) {
    state.SkipWithError("no headless renderer");
    return;
  }
  for (auto _ : state) {
    gfx::BeginFrame();
    gfx::UseWorldView();
    gfx::EndFrame();
  }
}
BENCHMARK(BM_GroundFrameBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
