#pragma once
// One headless renderer for the whole benchmark program, as in the game.
#include <cstdlib>

#include "engine/gfx/draw.h"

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

}  // namespace fdbench
