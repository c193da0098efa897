#pragma once
// Which SDL renderer a window gets. SDL prefers OpenGL, but on a machine without a GPU its
// OpenGL is Mesa's software rasteriser, far slower than SDL's own software renderer drawing
// into the window's framebuffer: there the software renderer is chosen instead.
#include <string>
#include <string_view>

namespace engine::gfx {

enum class RendererChoice { Accelerated, Software };

// The choice for the accelerated renderer's GL_RENDERER string ("" when none could be read:
// the accelerated renderer is kept).
RendererChoice ChooseRenderer(std::string_view glRenderer);

// GL_RENDERER of a hidden probe window's OpenGL context; "" when there is no OpenGL. Needs
// SDL's video subsystem.
std::string ProbeGlRenderer();
// The same, probed in a child process before this one starts SDL's video (an OpenGL driver,
// once loaded, stays mapped: Mesa's software one is over 50 MiB). Falls back to probing here.
std::string ProbeGlRendererApart();

}  // namespace engine::gfx
