#pragma once
// The window sizes the game runs at, from the command line or a scripted resize. Past the top
// the renderer would allocate gigabytes; below the bottom every frame costs far more than it draws.
namespace engine::gfx {

inline constexpr int kMinWindowSide = 64;
inline constexpr int kMaxWindowSide = 16384;

inline constexpr bool WindowSideInRange(long side) {
  return side >= kMinWindowSide && side <= kMaxWindowSide;
}

}  // namespace engine::gfx
