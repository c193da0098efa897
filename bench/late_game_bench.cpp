// One frame of the real game on a late-game forest: every zone bought, full cash stacks, the
// workers placed and the chef walking. Logic alone, and logic with the headless renderer.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "bench/alloc_count.h"
#include "bench/headless.h"
#include "characters/chef.h"
#include "customers/guest_control.h"
#include "engine/engine.h"
#include "engine/gfx/sprite_info.h"
#include "engine/input/input.h"
#include "game/boot.h"
#include "frame/game.h"
#include "frame/pool.h"
#include "kitchen/coins.h"
#include "kitchen/map.h"
#include "kitchen/station.h"
#include "progress/tasks.h"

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

// One stat change handed through the late game's missions, as the stats store hands every
// change on: the stat of the onboarding's active task by no amount (it counts, tells the
// panel and checks the task without moving the game on), or a stat no task counts.
void StatChanges(benchmark::State& state, bool ownKey) {
  if (!fdbench::StartLateGame(state, false)) return;
  for (int i = 0; i < 120; ++i) engine::GetWorld().Step();  // the onboarding's first ticks
  std::string key = "benchNoSuchStat";
  if (ownKey) {
    Json dump;
    if (GuestControl* gc = GetGuestControl()) gc->DumpFields(dump);
    const Json* task = engine::JsonFind(dump, "activeTask");
    const Json* k = task ? engine::JsonFind(*task, "key") : nullptr;
    if (!k || !k->is_string()) {
      state.SkipWithError("the onboarding has no active task counting a stat");
      engine::ResetWorld();
      CacheClear();
      return;
    }
    key = k->get<std::string>();
  }
  state.SetLabel(key);
  std::uint64_t allocs = 0, changes = 0;
  for (auto _ : state) {
    const std::uint64_t before = fdbench::AllocCount();
    MissionsUpdateWithChange(key, 0);
    allocs += fdbench::AllocCount() - before;
    ++changes;
  }
  if (fdbench::AllocCountAvailable())
    state.counters["allocs_per_change"] =
        static_cast<double>(allocs) / static_cast<double>(changes);
  engine::input::InjectKey(SDLK_RIGHT, false);
  engine::ResetWorld();
  CacheClear();
}

void BM_LateGameStatChangeOfTheActiveTask(benchmark::State& state) { StatChanges(state, true); }
void BM_LateGameStatChangeOfNoTask(benchmark::State& state) { StatChanges(state, false); }
BENCHMARK(BM_LateGameStatChangeOfTheActiveTask)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_LateGameStatChangeOfNoTask)->Unit(benchmark::kNanosecond);

}  // namespace
