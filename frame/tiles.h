#pragma once
// The floor: a grid of the camera's bgTile over the game area, and the part of it in view.
// Run with the camera; the no-argument forms use the one camera and do nothing without it.
#include <vector>

#include "engine/gfx/sprite_info.h"
#include "frame/camera.h"

// Rebuilds the grid from the tile sprite's width and the game area.
void TilesRetile(Camera& cam);
void TilesRetile();
// The range of tiles in view; sets checkSides when the view reaches the outer tiles.
void TilesUpdate(Camera& cam);
void TilesUpdate();
// Draws the tiles in view once the grid is built.
void DrawTiles(const Camera& cam);

// A bench for ways of drawing a floor: its own grid of `size` tiles over the game area and a
// loop (`callback`) that draws the range xFrom..xTo, yFrom..yTo of it. Kept for tuning; the
// game makes none.
struct DrawTest {
  using Loop = void (*)(const DrawTest&);
  engine::gfx::SpriteId sprite = engine::gfx::kNoSprite;
  Loop callback = nullptr;
  double size = 160;
  double scale = 1;
  double result = 0;
  int frames = 0;
  bool ready = false;
  int xFrom = 0, yFrom = 0, xTo = 0, yTo = 0;
  int xCount = 0, yCount = 0;
  int xMax = 0, yMax = 0;
  std::vector<std::vector<TilePos>> tiles;  // [column][row]

  // The grid covers whole tiles of the camera's game area (none without a camera).
  DrawTest(engine::gfx::SpriteId sprite, Loop callback, double size = 160, double scale = 1);
  void Draw() const;
};

// The dungeon tile at each tile corner of the test's range.
void DrawTest1(const DrawTest& test);
void DrawTest2(const DrawTest& test);
// The test's own sprite at each tile corner of its range.
void DrawTest4(const DrawTest& test);
