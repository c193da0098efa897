#pragma once
// What the benchmarks share: one headless renderer for the whole program, as in the game, and
// a late-game forest to measure frames on.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "characters/chef.h"
#include "engine/engine.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_info.h"
#include "engine/input/input.h"
#include "frame/boot.h"
#include "frame/game.h"
#include "frame/pool.h"
#include "kitchen/coins.h"
#include "kitchen/map.h"
#include "kitchen/station.h"

namespace fdbench {

inline bool HeadlessRendererReady() {
  static const bool ready = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    engine::gfx::InitOptions o;
    o.headless = true;
    o.assetsDir = FD_SOURCE_DIR "/assets";
    return engine::gfx::Init(o);
  }();
  return ready;
}

// Boots the game, waits for the forest, buys it all, fills every cash stack and lets
// everything land; the chef then walks right. False when the game never reached the forest.
inline bool LateGame(bool draw) {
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

// LateGame for a benchmark: with draw the headless renderer first (the sprite metrics alone
// otherwise); marks the benchmark skipped and answers false when either cannot be had.
inline bool StartLateGame(benchmark::State& state, bool draw) {
  if (draw && !HeadlessRendererReady()) {
    state.SkipWithError("no headless renderer");
    return false;
  }
  if (!draw) engine::gfx::SpritesLoadManifest(FD_SOURCE_DIR "/assets");
  if (!LateGame(draw)) {
    state.SkipWithError("the game did not reach the forest");
    return false;
  }
  return true;
}

}  // namespace fdbench
