// One frame of the real game on a late-game forest: every zone bought, full cash stacks, the
// workers placed and the chef walking. Logic alone, and logic with the headless renderer.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "bench/headless.h"
#include "characters/chef.h"
#include "engine/engine.h"
#include "engine/gfx/sprite_info.h"
#include "engine/input/input.h"
#include "game/boot.h"
#include "frame/game.h"
#include "frame/pool.h"
#include "kitchen/coins.h"
#include "kitchen/map.h"
#include "kitchen/station.h"

namespace {

int Instances() {
  int n = 0;
  engine::GetWorld().Each<engine::Instance>([&](engine::Instance&) { ++n; });
  return n;
}

void Frames(benchmark::State& state, bool draw) {
  if (!fdbench::StartLateGame(state, draw)) return;
  for (auto _ : state) engine::GetWorld().Step();
  state.counters["instances"] = Instances();
  engine::input::InjectKey(SDLK_RIGHT, false);
  engine::ResetWorld();
  CacheClear();
}

void BM_LateGameFrameLogic(benchmark::State& state) { Frames(state, false); }
void BM_LateGameFrameDrawn(benchmark::State& state) { Frames(state, true); }

BENCHMARK(BM_LateGameFrameLogic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LateGameFrameDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
