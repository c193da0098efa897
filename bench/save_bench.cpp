// What a save costs the frame on a late-game forest: the record built and handed to the
// background writer, against the whole write done on the game thread; and the slowest logic
// frame of a minute of play with the autosave ticking.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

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

void EndLateGame() {
  engine::input::InjectKey(SDLK_RIGHT, false);
  engine::FileWritesFlush();
  engine::ResetWorld();
  CacheClear();
}

// The game thread's share of a save: the record, handed over.
void BM_GameSaveOnTheFrame(benchmark::State& state) {
  if (!fdbench::StartLateGame(state, false)) return;
  for (auto _ : state) {
    GameSave();
    state.PauseTiming();
    engine::FileWritesFlush();  // each save measured on an idle writer
    state.ResumeTiming();
  }
  state.counters["bytes"] =
      static_cast<double>(engine::JsonDump(GetGame()->saveData, 2).size());
  EndLateGame();
}

// The same save done whole on the game thread: record, text and the safe write.
void BM_GameSaveAllOnTheGameThread(benchmark::State& state) {
  if (!fdbench::StartLateGame(state, false)) return;
  const std::string path = engine::DataPath(kGameSaveFile);
  for (auto _ : state) {
    Json record = GameData();
    benchmark::DoNotOptimize(engine::FileWriteText(path, engine::JsonDump(record, 2)));
  }
  EndLateGame();
}

// A minute of late-game play with the autosave on (a coin changes every frame, so every
// one-second tick saves): the slowest frame is the figure, with the save ticks' own.
void BM_LateGameMinuteWithAutosave(benchmark::State& state) {
  if (!fdbench::StartLateGame(state, false)) return;
  engine::World& w = engine::GetWorld();
  GetGame()->isPlaying = true;
  std::vector<double> frames;
  frames.reserve(3600);
  double saveTickMax = 0;
  long saves = 0;
  for (auto _ : state) {
    frames.clear();
    saveTickMax = 0;
    for (int i = 0; i < 3600; ++i) {
      CoinsChange(1);
      const bool due = GetGame()->needsSaving;
      const auto t0 = BenchClock::now();
      w.Step();
      const double ms = Ms(BenchClock::now() - t0);
      frames.push_back(ms);
      if (due && !GetGame()->needsSaving) {
        ++saves;
        saveTickMax = std::max(saveTickMax, ms);
      }
    }
  }
  std::sort(frames.begin(), frames.end());
  state.counters["frame_max_ms"] = frames.back();
  state.counters["frame_p99_ms"] = frames[frames.size() * 99 / 100];
  state.counters["frame_median_ms"] = frames[frames.size() / 2];
  state.counters["save_tick_max_ms"] = saveTickMax;
  state.counters["saves"] = static_cast<double>(saves);
  EndLateGame();
}

BENCHMARK(BM_GameSaveOnTheFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameSaveAllOnTheGameThread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LateGameMinuteWithAutosave)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
