// One frame of the real game on a late-game forest: every zone bought, full cash stacks, the
// workers placed and the chef walking. Logic alone, and logic with the headless renderer.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "bench/alloc_count.h"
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
#include "progress/onboarding.h"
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
  fdbench::EndLateGame();
}

void BM_LateGameFrameLogic(benchmark::State& state) { Frames(state, false); }
void BM_LateGameFrameDrawn(benchmark::State& state) { Frames(state, true); }

BENCHMARK(BM_LateGameFrameLogic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LateGameFrameDrawn)->Unit(benchmark::kMillisecond);

// One stat change handed through the late game's missions, as the stats store hands every
// change on: a stat the onboarding's active task (or its alternative) counts, by no amount (it
// counts, tells the listeners and checks the task without moving the game on), or a stat no
// task counts.
std::string CountedStat() {
  const MissionRecord* m = MissionById("tutorial");
  const TaskRecord* task = m ? MissionGetActiveTask(*m) : nullptr;
  if (!task) return {};
  auto counts = [](const TaskRecord& t) {
    const int type = t.type.getInt(-1);
    return (type == kTaskStat || type == kTaskStatOnly) && t.key.text.has;
  };
  if (counts(*task)) return task->key.text.value;
  if (!task->alt.empty() && counts(task->alt.front())) return task->alt.front().key.text.value;
  return {};
}

void StatChanges(benchmark::State& state, bool counted) {
  if (!fdbench::StartLateGame(state, false)) return;
  for (int i = 0; i < 120; ++i) engine::GetWorld().Step();  // the onboarding's first ticks
  const std::string key = counted ? CountedStat() : "benchNoSuchStat";
  if (key.empty()) {
    state.SkipWithError("the onboarding's active task counts no stat");
    fdbench::EndLateGame();
    return;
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
  fdbench::EndLateGame();
}

void BM_LateGameStatChangeCounted(benchmark::State& state) { StatChanges(state, true); }
void BM_LateGameStatChangeOfNoTask(benchmark::State& state) { StatChanges(state, false); }
BENCHMARK(BM_LateGameStatChangeCounted)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_LateGameStatChangeOfNoTask)->Unit(benchmark::kNanosecond);

}  // namespace
