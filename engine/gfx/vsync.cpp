/*
 * Turns on the SDL renderer's vsync when the display's rate suits the caller's, and otherwise
 * gives the reason it did not. VsyncEnable goes through the refusals first, then makes the
 * request, then reads the renderer's flags to see that it took effect. The renderer and window
 * come from the state behind R().
 */
#include "engine/gfx/vsync.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/gfx/render.h"

namespace engine::gfx {

using detail::R;
using detail::RenderState;

bool VsyncEnable(int hz, std::string& why) {
  RenderState& r = R();
  if (!r.renderer || !r.window || r.headless) {
    why = "no window";
    return false;
  }
  if (const char* env = std::getenv("FENNODRIP_VSYNC"); env && std::strcmp(env, "0") == 0) {
    why = "FENNODRIP_VSYNC=0";
    return false;
  }
  SDL_DisplayMode mode{};
  // A rate of 0 is SDL's "unspecified" and passes. For an hz of 60, 59 passes and 75 does not.
  if (SDL_GetWindowDisplayMode(r.window, &mode) == 0 && mode.refresh_rate != 0 &&
      std::abs(mode.refresh_rate - hz) > 1) {
    why = "the display refreshes at " + std::to_string(mode.refresh_rate) + " Hz";
    return false;
  }
  if (SDL_RenderSetVSync(r.renderer, 1) != 0) {
    why = std::string("the renderer offers no vsync: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(r.renderer, &info) != 0 || !(info.flags & SDL_RENDERER_PRESENTVSYNC)) {
    // The call succeeded but the flag is missing, so the request is taken back.
    VsyncDisable();
    why = std::string("the ") + (info.name ? info.name : "current") + " renderer offers no vsync";
    return false;
  }
  return true;
}

std::string RendererName() {
  SDL_RendererInfo info{};
  if (!R().renderer || SDL_GetRendererInfo(R().renderer, &info) != 0 || !info.name) return "";
  return info.name;
}

void VsyncDisable() {
  if (R().renderer) SDL_RenderSetVSync(R().renderer, 0);
}

}  // namespace engine::gfx
