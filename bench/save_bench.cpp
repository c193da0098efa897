// What a save costs the frame on a late-game forest: the record built and handed to the
// background writer, against the whole write done on the game thread; and the slowest logic
// frame of a minute of play with the autosave ticking.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "bench/alloc_count.h"
#include "bench/headless.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"
#include "engine/io/writer.h"
#include "frame/game.h"
#include "frame/game_save.h"
#include "kitchen/coins.h"

namespace {

using BenchClock = std::chrono::steady_clock;

double Ms(BenchClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The game thread's own CPU time: a frame's cost without the time the machine gave to others.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void EndSavedLateGame() {
  engine::FileWritesFlush();
  fdbench::EndLateGame();
}

// The game thread's share of a save: the record, handed over.
void BM_GameSaveOnTheFrame(benchmark::State& state) {
  if (!fdbench::StartLateGame(state, false)) return;
  std::uint64_t allocs = 0, saves = 0;
  for (auto _ : state) {
    const std::uint64_t before = fdbench::AllocCountThisThread();
    GameSave();
    allocs += fdbench::AllocCountThisThread() - before;
    ++saves;
    state.PauseTiming();
    engine::FileWritesFlush();  // each save measured on an idle writer
    state.ResumeTiming();
  }
  state.counters["bytes"] =
      static_cast<double>(engine::JsonDump(*GetGame()->saveData, 2).size());
  // The game thread's allocations per save, once the records have their shape.
  if (fdbench::AllocCountAvailable() && saves)
    state.counters["allocs_per_save"] = static_cast<double>(allocs) / static_cast<double>(saves);
  EndSavedLateGame();
}

// The same save done whole on the game thread: record, text and the safe write.
void BM_GameSaveAllOnTheGameThread(benchmark::State& state) {
  if (!fdbench::StartLateGame(state, false)) return;
  const std::string path = engine::DataPath(kGameSaveFile);
  for (auto _ : state) {
    Json record = GameData();
    benchmark::DoNotOptimize(engine::FileWriteText(path, engine::JsonDump(record, 2)));
  }
  EndSavedLateGame();
}

// A minute of late-game play with the autosave on (a coin changes every frame, so every
// one-second tick saves): the slowest frame is the figure, with the save ticks' own; in wall
// time and in the game thread's CPU time (wall time on a busy machine includes other work).
void BM_LateGameMinuteWithAutosave(benchmark::State& state) {
  if (!fdbench::StartLateGame(state, false)) return;
  engine::World& w = engine::GetWorld();
  GetGame()->isPlaying = true;
  std::vector<double> frames, cpu;
  frames.reserve(3600);
  cpu.reserve(3600);
  double saveTickMax = 0, saveTickCpuMax = 0;
  long saves = 0;
  for (auto _ : state) {
    frames.clear();
    cpu.clear();
    saveTickMax = saveTickCpuMax = 0;
    for (int i = 0; i < 3600; ++i) {
      CoinsChange(1);
      const bool due = GetGame()->needsSaving;
      const double c0 = ThreadCpuMs();
      const auto t0 = BenchClock::now();
      w.Step();
      const double ms = Ms(BenchClock::now() - t0);
      const double cpuMs = ThreadCpuMs() - c0;
      frames.push_back(ms);
      cpu.push_back(cpuMs);
      if (due && !GetGame()->needsSaving) {
        ++saves;
        saveTickMax = std::max(saveTickMax, ms);
        saveTickCpuMax = std::max(saveTickCpuMax, cpuMs);
      }
    }
  }
  std::sort(frames.begin(), frames.end());
  state.counters["frame_max_ms"] = frames.back();
  state.counters["frame_p99_ms"] = frames[frames.size() * 99 / 100];
  state.counters["frame_median_ms"] = frames[frames.size() / 2];
  state.counters["save_tick_max_ms"] = saveTickMax;
  state.counters["frame_cpu_max_ms"] = *std::max_element(cpu.begin(), cpu.end());
  state.counters["save_tick_cpu_max_ms"] = saveTickCpuMax;
  state.counters["saves"] = static_cast<double>(saves);
  EndSavedLateGame();
}

BENCHMARK(BM_GameSaveOnTheFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameSaveAllOnTheGameThread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LateGameMinuteWithAutosave)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace
