// The late-game forest drawn at 1280 x 720 through the software renderer, once the art caches
// are warm: the time of a frame (logic and drawing), the same in larger windows and with a
// screen over it, and the heap allocations per frame, logic alone and drawn, counted over
// 1,000 frames.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "bench/alloc_count.h"
#include "bench/headless.h"
#include "ui/screens/upgrade_dialog.h"
#include "engine/engine.h"
#include "engine/gfx/draw.h"
#include "engine/input/input.h"
#include "frame/game.h"
#include "frame/pool.h"
#include "frame/release.h"
#include "ui/screens/wardrobe_screen.h"

namespace {

// Past the start's curtain and reveals, and every size of art drawn once.
constexpr int kWarmFrames = 600;
// A whole number from the environment, else the default: to look at longer runs by hand.
int FramesFromEnv(const char* name, int otherwise) {
  const char* v = std::getenv(name);
  return v && std::atoi(v) > 0 ? std::atoi(v) : otherwise;
}

// A minute of play: customers of every kind, the usual payments and their pop-ups seen once.
const int kMinuteFrames = FramesFromEnv("FD_WARM_FRAMES", 3600);
// Two minutes: past the first task preview, whose camera zoom shows the map's art once at every
// size in between. What is counted after it is steady play.
constexpr int kTwoMinuteFrames = 7200;
const int kCountedFrames = FramesFromEnv("FD_COUNT_FRAMES", 1000);

bool WarmLateGame(benchmark::State& state, bool draw, int warmFrames = kWarmFrames, int w = 1280,
                  int h = 720, int release = kReleasePhone) {
  if (!fdbench::StartLateGame(state, draw, w, h, release)) return false;
  for (int i = 0; i < warmFrames; ++i) engine::GetWorld().Step();
  return true;
}

// The art made and let go per frame: art that keeps being rasterised again costs more than
// the pixels it shows.
void ArtCounters(benchmark::State& state, const engine::gfx::ArtCacheStats& before) {
  const engine::gfx::ArtCacheStats after = engine::gfx::ArtStats();
  const double frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["rasterised_per_frame"] = static_cast<double>(after.rasterised - before.rasterised) / frames;
  state.counters["evicted_per_frame"] = static_cast<double>(after.evicted - before.evicted) / frames;
  state.counters["held_MiB"] = static_cast<double>(after.heldBytes) / (1 << 20);
}

void BM_LateGameWarmFrameDrawn(benchmark::State& state) {
  if (!WarmLateGame(state, true)) return;
  const engine::gfx::ArtCacheStats before = engine::gfx::ArtStats();
  fdbench::ProfileTimed(true);
  for (auto _ : state) engine::GetWorld().Step();
  fdbench::ProfileTimed(false);
  ArtCounters(state, before);
  fdbench::EndLateGame();
}
BENCHMARK(BM_LateGameWarmFrameDrawn)->Unit(benchmark::kMillisecond);

// The same frame in larger windows: cost should follow the pixels.
void BM_LateGameWarmFrameDrawnAtSize(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  if (!WarmLateGame(state, true, kWarmFrames, w, h)) return;
  const engine::gfx::ArtCacheStats before = engine::gfx::ArtStats();
  fdbench::ProfileTimed(true);
  for (auto _ : state) engine::GetWorld().Step();
  fdbench::ProfileTimed(false);
  ArtCounters(state, before);
  fdbench::EndLateGame();
}
BENCHMARK(BM_LateGameWarmFrameDrawnAtSize)
    ->Args({2560, 1440})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond);

// The desktop store's release at the three sizes, beside the phone's above.
void BM_LateGameWarmFrameDrawnRelease10(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  if (!WarmLateGame(state, true, kWarmFrames, w, h, kReleaseDesktopStore)) return;
  const engine::gfx::ArtCacheStats before = engine::gfx::ArtStats();
  fdbench::ProfileTimed(true);
  for (auto _ : state) engine::GetWorld().Step();
  fdbench::ProfileTimed(false);
  ArtCounters(state, before);
  fdbench::EndLateGame();
}
BENCHMARK(BM_LateGameWarmFrameDrawnRelease10)
    ->Args({1280, 720})
    ->Args({2560, 1440})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond);

// The late game with a screen over it, once the screen has come in and settled: translucent
// blackouts and panels over the map.
constexpr int kScreenSettleFrames = 120;
template <typename Open>
void ScreenFrames(benchmark::State& state, Open open) {
  if (!WarmLateGame(state, true)) return;
  open();
  for (int i = 0; i < kScreenSettleFrames; ++i) engine::GetWorld().Step();
  fdbench::ProfileTimed(true);
  for (auto _ : state) engine::GetWorld().Step();
  fdbench::ProfileTimed(false);
  fdbench::EndLateGame();
}
void BM_LateGameWardrobeDrawn(benchmark::State& state) {
  ScreenFrames(state, [] { OutfitButtonClicked(); });
}
void BM_LateGamePauseMenuDrawn(benchmark::State& state) {
  ScreenFrames(state, [] { GamePause(); });
}
void BM_LateGameUpgradeDialogDrawn(benchmark::State& state) {
  ScreenFrames(state, [] { DialogShowUpgrades("Game"); });
}
BENCHMARK(BM_LateGameWardrobeDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LateGamePauseMenuDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LateGameUpgradeDialogDrawn)->Unit(benchmark::kMillisecond);

void Allocations(benchmark::State& state, bool draw, int warmFrames = kWarmFrames) {
  if (!fdbench::AllocCountAvailable()) {
    state.SkipWithError("a sanitized build: no allocation counter");
    return;
  }
  if (!WarmLateGame(state, draw, warmFrames)) return;
  std::uint64_t allocs = 0, mine = 0, frames = 0;
  for (auto _ : state) {
    fdbench::AllocTraceBegin();
    const std::uint64_t before = fdbench::AllocCount(), beforeMine = fdbench::AllocCountThisThread();
    for (int i = 0; i < kCountedFrames; ++i) engine::GetWorld().Step();
    allocs += fdbench::AllocCount() - before;
    mine += fdbench::AllocCountThisThread() - beforeMine;
    fdbench::AllocTraceEnd(draw ? "drawn frames" : "logic frames");
    frames += kCountedFrames;
  }
  // Every thread's (the file writer's too), and the game thread's alone: the frame's own.
  state.counters["allocs"] = static_cast<double>(allocs);
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
  state.counters["game_thread_allocs_per_frame"] =
      static_cast<double>(mine) / static_cast<double>(frames);
  fdbench::EndLateGame();
}

void BM_LateGameAllocsLogic(benchmark::State& state) { Allocations(state, false); }
void BM_LateGameAllocsDrawn(benchmark::State& state) { Allocations(state, true); }
BENCHMARK(BM_LateGameAllocsLogic)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LateGameAllocsDrawn)->Iterations(1)->Unit(benchmark::kMillisecond);
// The same 1,000 frames after a minute of play, when what is left is what every frame costs
// rather than the first sight of a size or a text.
void BM_LateGameAllocsLogicAfterAMinute(benchmark::State& state) {
  Allocations(state, false, kMinuteFrames);
}
void BM_LateGameAllocsDrawnAfterAMinute(benchmark::State& state) {
  Allocations(state, true, kMinuteFrames);
}
BENCHMARK(BM_LateGameAllocsLogicAfterAMinute)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LateGameAllocsDrawnAfterAMinute)->Iterations(1)->Unit(benchmark::kMillisecond);
void BM_LateGameAllocsLogicAfterTwoMinutes(benchmark::State& state) {
  Allocations(state, false, kTwoMinuteFrames);
}
void BM_LateGameAllocsDrawnAfterTwoMinutes(benchmark::State& state) {
  Allocations(state, true, kTwoMinuteFrames);
}
BENCHMARK(BM_LateGameAllocsLogicAfterTwoMinutes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LateGameAllocsDrawnAfterTwoMinutes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
