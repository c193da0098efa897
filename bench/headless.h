#pragma once
// What the benchmarks share: one headless renderer for the whole program, as in the game, and
// a late-game forest to measure frames on.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "characters/chef.h"
#include "engine/engine.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_info.h"
#include "engine/input/input.h"
#include "engine/io/paths.h"
#include "engine/io/writer.h"
#include "game/boot.h"
#include "frame/game.h"
#include "frame/pool.h"
#include "frame/release.h"
#include "kitchen/coins.h"
#include "kitchen/map.h"
#include "kitchen/station.h"

namespace fdbench {

// The headless renderer at the size, set up again when another size was in use: a frame at a
// window size is drawn by a renderer made at that size, as a window of that size has.
inline bool HeadlessRendererAt(int w, int h) {
  static int readyW = 0, readyH = 0;
  if (readyW == w && readyH == h) return true;
  if (readyW) engine::gfx::Shutdown();
  readyW = readyH = 0;
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  engine::gfx::InitOptions o;
  o.headless = true;
  o.width = w;
  o.height = h;
  o.assetsDir = FD_SOURCE_DIR "/assets";
  if (!engine::gfx::Init(o)) return false;
  readyW = w;
  readyH = h;
  return true;
}

inline bool HeadlessRendererReady() { return HeadlessRendererAt(1280, 720); }

// With FD_PERF_CTL naming perf's control fifo (perf record -D -1 --control fifo:PATH), perf
// samples the timed frames alone, not the boot, the warm-up and the rasterising before them.
inline void ProfileTimed(bool on) {
  const char* fifo = std::getenv("FD_PERF_CTL");
  if (!fifo || !*fifo) return;
  std::ofstream(fifo) << (on ? "enable\n" : "disable\n") << std::flush;
}

// A data folder of the benchmark's own for the saves and the data file, removed at the end
// (never the player's own folder, and no failed writes in the figures). Emptied for every
// late game, so that no benchmark starts from what an earlier one saved: the figures are the
// same whichever benchmarks run before.
inline void UseTempDataDir() {
  struct TempDataDir {
    std::filesystem::path path;
    TempDataDir() {
      std::string name = "fd_bench_";
      name += std::to_string(::getpid());
      path = std::filesystem::temp_directory_path() / name;
      std::filesystem::create_directories(path);
      engine::SetDataDir(path.string());
    }
    ~TempDataDir() {
      engine::FileWritesFlush();
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  static TempDataDir dir;
  engine::FileWritesFlush();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path, ec))
    std::filesystem::remove_all(entry.path(), ec);
  engine::SetDataDir(dir.path.string());
}

// Boots the game as the release (the phone's unless told: it draws the stick, the hint hand and
// the advert buttons), waits for the forest, buys it all, fills every cash stack and lets
// everything land; the chef then walks right. False when the game never reached the forest.
inline bool LateGame(bool draw, int release = kReleasePhone) {
  UseTempDataDir();
  ReleaseChoose(release);
  engine::ResetWorld();
  CacheClear();
  engine::World& w = engine::GetWorld();
  w.SetDrawEnabled(draw);
  GameInstall();
  w.Start();
  for (int i = 0; i < 600 && !(GetGame() && GetGame()->mapId == "forest" && w.First<Player>()); ++i)
    w.Step();
  if (!w.First<Player>()) return false;
  DevPurchaseAllZones();
  w.Each<Station>([](Station& s) {
    if (s.ID == "cashStack") CoinsPlaceToCashZone(450, s.x, s.y);
  });
  for (int i = 0; i < 300; ++i) w.Step();
  engine::input::BeginFrame();
  engine::input::InjectKey(SDLK_RIGHT, true);
  return true;
}

// Undoes LateGame: the chef's key released, the world and the caches emptied.
inline void EndLateGame() {
  engine::input::InjectKey(SDLK_RIGHT, false);
  engine::ResetWorld();
  CacheClear();
}

// LateGame for a benchmark: with draw the headless renderer at w x h first (the sprite metrics
// alone otherwise); marks the benchmark skipped and answers false when either cannot be had.
inline bool StartLateGame(benchmark::State& state, bool draw, int w = 1280, int h = 720,
                          int release = kReleasePhone) {
  if (draw && !HeadlessRendererAt(w, h)) {
    state.SkipWithError("no headless renderer");
    return false;
  }
  if (!draw) engine::gfx::SpritesLoadManifest(FD_SOURCE_DIR "/assets");
  if (!LateGame(draw, release)) {
    state.SkipWithError("the game did not reach the forest");
    return false;
  }
  return true;
}

// Frames drawn in a room the game starts in (the main-menu or the fight room), on a release:
// `reached` says the room is set up, `open` then opens the screen to measure, and the frames are
// timed once it has settled.
inline void RoomFrames(benchmark::State& state, int release, const std::string& room,
                       const std::function<bool()>& reached, const std::function<void()>& open) {
  constexpr int kSettleFrames = 120;
  if (!HeadlessRendererReady()) {
    state.SkipWithError("no headless renderer");
    return;
  }
  UseTempDataDir();
  ReleaseChoose(release);
  engine::ResetWorld();
  CacheClear();
  engine::World& w = engine::GetWorld();
  w.SetDrawEnabled(true);
  GameSetStartRoom(room);
  GameInstall();
  w.Start();
  for (int i = 0; i < 300 && !(w.RoomName() == room && reached()); ++i) w.Step();
  if (!reached()) {
    state.SkipWithError(("the game did not reach " + room).c_str());
  } else {
    if (open) open();
    for (int i = 0; i < kSettleFrames; ++i) w.Step();
    for (auto _ : state) w.Step();
  }
  GameSetStartRoom("");
  ReleaseChoose(kReleasePhone);
  engine::ResetWorld();
  CacheClear();
}

}  // namespace fdbench
