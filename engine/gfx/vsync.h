#pragma once
// Vsync on the window's renderer, for the window loop's pacing.
#include <string>

namespace engine::gfx {

// Asks the renderer to wait for the display at each present. True when it does and the
// display refreshes at about `hz` (or does not say); false with the reason otherwise, and
// vsync is then left off. FENNODRIP_VSYNC=0 in the environment keeps it off.
bool VsyncEnable(int hz, std::string& why);
void VsyncDisable();
// SDL's name of the renderer in use ("software", "opengl", ...); "" without one.
std::string RendererName();

}  // namespace engine::gfx
