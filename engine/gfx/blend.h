#pragma once
// Rows of 32-bit pixels copied and alpha-blended straight into the software renderer's frame,
// with the very arithmetic SDL's own blitter uses for the same copy (so pictures do not
// change): the cheapest way to put most of the game's art on the screen.
#include <cstdint>

namespace engine::gfx::detail {

// Over `n` pixels: alpha 0 leaves the target, 255 replaces it, between the two each colour
// becomes (s * a >> 8) + (d * (255 - a) >> 8) and the alpha (a * 255 >> 8) + (d * (255 - a) >> 8).
// The source's alpha is its top byte; the colour bytes are in the target's order.
void BlendRow(const std::uint32_t* src, std::uint32_t* dst, int n);

}  // namespace engine::gfx::detail
