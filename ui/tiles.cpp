/*
 * Lays a grid of floor tiles over the game area and draws just the part that the view touches.
 * TilesRetile fills the camera's grid and its counts, TilesUpdate turns the view's rectangle into
 * index ranges, and DrawTiles reads both, so they have to run in that order. All the state lives
 * in the camera, and a changed tile sprite or game area needs another TilesRetile before the
 * ranges fit again.
 */
#include "ui/tiles.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_info.h"
#include "engine/gfx/view.h"
#include "frame/camera.h"
#include "frame/log.h"

namespace {
// Floor division of a world coordinate into a tile index.
int TileIndex(double v, double size) { return static_cast<int>(std::floor(v / size)); }
}  // namespace

void TilesRetile(Camera& cam) {
  const engine::gfx::SpriteInfo* info = engine::gfx::SpriteGet(cam.bgTile);
  if (info && info->width > 0) {
    cam.tileSize = info->width;
  } else {
    Log("TILES: no tile sprite, keeping tile size " + std::to_string(cam.tileSize));
  }
  // A size of zero or less would break the divisions below, so 1024 is used instead.
  if (cam.tileSize <= 0) cam.tileSize = 1024;
  // One spare tile past the edge: a width of 2000 with 512-pixel tiles gives ceil(3.9) + 1 = 5
  // columns.
  cam.xTileCount = static_cast<int>(std::ceil(cam.gameRight / cam.tileSize)) + 1;
  cam.yTileCount = static_cast<int>(std::ceil(cam.gameBottom / cam.tileSize)) + 1;
  // A negative count would become a huge size in the casts below; zero just leaves an empty grid.
  cam.xTileCount = std::max(cam.xTileCount, 0);
  cam.yTileCount = std::max(cam.yTileCount, 0);
  cam.tiles.assign(static_cast<std::size_t>(cam.xTileCount), {});
  for (int i = 0; i < cam.xTileCount; ++i) {
    auto& column = cam.tiles[static_cast<std::size_t>(i)];
    column.resize(static_cast<std::size_t>(cam.yTileCount));
    for (int j = 0; j < cam.yTileCount; ++j)
      column[static_cast<std::size_t>(j)] = {i * cam.tileSize, j * cam.tileSize};
  }
  cam.tilesReady = true;
}

void TilesRetile() {
  if (Camera* cam = GetCamera()) TilesRetile(*cam);
}

void TilesUpdate(Camera& cam) {
  if (cam.tileSize <= 0) return;
  const engine::gfx::ViewState& v = engine::gfx::View();
  const double right = v.viewX + v.viewW, bottom = v.viewY + v.viewH;
  cam.xTileFrom = TileIndex(std::max(v.viewX, 0.0), cam.tileSize);
  // The end is exclusive: a right edge at 1000 with 512-pixel tiles has index 1, so the range ends
  // at 2 and columns 0 and 1 are drawn.
  cam.xTileTo =
      std::min(TileIndex(std::min(right, cam.gameRight), cam.tileSize), cam.xTileCount) + 1;
  cam.yTileFrom = TileIndex(std::max(v.viewY, 0.0), cam.tileSize);
  cam.yTileTo =
      std::min(TileIndex(std::min(bottom, cam.gameBottom), cam.tileSize), cam.yTileCount) + 1;
  cam.checkSides = cam.xTileFrom == 0 || cam.yTileFrom == 0 || cam.xTileTo >= cam.xTileCount - 1 ||
                   cam.yTileTo >= cam.yTileCount - 1;
}

void TilesUpdate() {
  if (Camera* cam = GetCamera()) TilesUpdate(*cam);
}

void DrawTiles(const Camera& cam) {
  if (!cam.tilesReady) return;
  // Tiles overlap by a pixel or two: at fractional view scales the edges otherwise round apart
  // and leave seams.
  const double size = cam.tileSize > 0 ? cam.tileSize : 1;
  const double scale = (size + 2) / size;
  // The upper ends may pass the grid by one: keep inside it.
  const int xTo = std::min(cam.xTileTo, static_cast<int>(cam.tiles.size()));
  for (int i = std::max(cam.xTileFrom, 0); i < xTo; ++i) {
    const auto& column = cam.tiles[static_cast<std::size_t>(i)];
    const int yTo = std::min(cam.yTileTo, static_cast<int>(column.size()));
    for (int j = std::max(cam.yTileFrom, 0); j < yTo; ++j) {
      const TilePos& p = column[static_cast<std::size_t>(j)];
      engine::gfx::DrawSpriteExt(cam.bgTile, 0, p.x, p.y, scale, scale, 0, engine::gfx::kWhite, 1);
    }
  }
}
