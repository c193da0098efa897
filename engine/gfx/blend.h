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

// The same copy tinted and faded: each source byte is first multiplied by `mod` (its bytes in
// the pixels' order, alpha last) over 255, the colours then by the alpha over 255, and the
// target becomes s + d * (255 - a) / 255, alpha included; divisions round down.
void BlendRowModulated(const std::uint32_t* src, std::uint32_t* dst, int n, const std::uint8_t mod[4]);

// One colour (its alpha in the top byte) over `n` pixels, exactly as BlendRow would blend a
// source row of that colour: SDL's blend of a filled triangle, made through its blitter.
void BlendRowColor(std::uint32_t color, std::uint32_t* dst, int n);

// One colour over `n` pixels with the arithmetic of SDL's blended rectangle fill: each colour
// byte becomes c * a / 255 + d * (255 - a) / 255 and the alpha a + d * (255 - a) / 255, each
// division rounding down.
void FillRowBlended(std::uint32_t color, std::uint32_t* dst, int n);

}  // namespace engine::gfx::detail
