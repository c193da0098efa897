#include "frame/tiles.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_info.h"
#include "engine/gfx/view.h"
#include "frame/camera.h"
#include "frame/log.h"
#include "engine/gfx/sprite_handle.h"

namespace {
// Window pixels by which neighbouring floor tiles overlap.
constexpr double kTileOverlapPx = 4;

// Floor division of a world coordinate into a tile index.
int TileIndex(double v, double size) { return static_cast<int>(std::floor(v / size)); }

engine::gfx::SpriteId DungeonTile() {
  static const engine::gfx::SpriteHandle sprite("sprite_bg_dungeon");
  return sprite;
}

// Each tile corner of the test's range, kept inside its grid.
template <typename F>
void ForTestRange(const DrawTest& test, F&& f) {
  const int xTo = std::min(test.xTo, static_cast<int>(test.tiles.size()));
  for (int i = std::max(test.xFrom, 0); i < xTo; ++i) {
    const auto& column = test.tiles[static_cast<std::size_t>(i)];
    const int yTo = std::min(test.yTo, static_cast<int>(column.size()));
    for (int j = std::max(test.yFrom, 0); j < yTo; ++j) f(column[static_cast<std::size_t>(j)]);
  }
}
}  // namespace

void TilesRetile(Camera& cam) {
  const engine::gfx::SpriteInfo* info = engine::gfx::SpriteGet(cam.bgTile);
  if (info && info->width > 0) {
    cam.tileSize = info->width;
  } else {
    Log("TILES: no tile sprite, keeping tile size " + std::to_string(cam.tileSize));
  }
  if (cam.tileSize <= 0) cam.tileSize = 1024;
  cam.xTileCount = static_cast<int>(std::ceil(cam.gameRight / cam.tileSize)) + 1;
  cam.yTileCount = static_cast<int>(std::ceil(cam.gameBottom / cam.tileSize)) + 1;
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
  // Tiles overlap, so that their edges never round apart into a seam. The overlap is counted
  // in window pixels: art may be drawn up to two pixels smaller than asked (its size steps) and
  // each edge rounds to a whole pixel, so two world pixels are not enough once the view shows
  // more world than the window has pixels.
  const double size = cam.tileSize > 0 ? cam.tileSize : 1;
  const engine::gfx::ViewState& v = engine::gfx::View();
  const double pixelsPerUnit = v.viewW > 0 ? v.windowW / v.viewW : 1;
  const double overlap = std::max(2.0, kTileOverlapPx / std::max(pixelsPerUnit, 1e-3));
  const double scale = (size + overlap) / size;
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

DrawTest::DrawTest(engine::gfx::SpriteId sprite_, Loop callback_, double size_, double scale_)
    : sprite(sprite_), callback(callback_), size(size_ > 0 ? size_ : 160), scale(scale_) {
  if (const Camera* cam = GetCamera()) {
    xMax = std::max(0, TileIndex(cam->gameRight, size));
    yMax = std::max(0, TileIndex(cam->gameBottom, size));
  }
  tiles.assign(static_cast<std::size_t>(xMax),
               std::vector<TilePos>(static_cast<std::size_t>(yMax)));
  for (int i = 0; i < xMax; ++i)
    for (int j = 0; j < yMax; ++j)
      tiles[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = {i * size, j * size};
}

void DrawTest::Draw() const {
  if (callback) callback(*this);
}

void DrawTest1(const DrawTest& test) {
  const engine::gfx::SpriteId tile = DungeonTile();
  ForTestRange(test, [&](const TilePos& p) { engine::gfx::DrawSprite(tile, 0, p.x, p.y); });
}

void DrawTest2(const DrawTest& test) { DrawTest1(test); }

void DrawTest4(const DrawTest& test) {
  ForTestRange(test, [&](const TilePos& p) { engine::gfx::DrawSprite(test.sprite, 0, p.x, p.y); });
}
