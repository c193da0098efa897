// The floor tiles: the grid per tile sprite and game area, the range under the view, what is
// drawn of it, the floor of each level, and the draw-test bench.
#include "frame/tiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "customers/services.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/view.h"
#include "frame/camera.h"
#include "tests/frame/game_fixture.h"

namespace {

namespace gfx = engine::gfx;

class TilesTest : public fdtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Boot(3);
    ASSERT_NE(GetCamera(), nullptr);
  }
  void TearDown() override {
    gfx::TraceEnable(false);
    gfx::TraceClear();
    GameTest::TearDown();
  }
  Camera& Cam() { return *GetCamera(); }
  // A square tile sprite of that edge, made at run time.
  static gfx::SpriteId Tile(int edge) {
    gfx::SpriteInfo info;
    info.name = "test_tile_" + std::to_string(edge);
    info.width = info.height = edge;
    return gfx::SpriteAdd(info);
  }
  // A game area of w x h floored with the sprite, and the range under the view.
  void Floor(gfx::SpriteId sprite, double w, double h) {
    Cam().bgTile = sprite;
    Cam().gameRight = w;
    Cam().gameBottom = h;
    TilesRetile(Cam());
  }
  void ViewAt(double x, double y, double w, double h) {
    gfx::SetWorldView(x, y, w, h);
    TilesUpdate(Cam());
  }
  // The corners drawn by one DrawTiles, with the sprite's name.
  std::vector<gfx::TraceEntry> Drawn() {
    gfx::TraceClear();
    gfx::TraceEnable(true);
    DrawTiles(Cam());
    gfx::TraceEnable(false);
    std::vector<gfx::TraceEntry> out;
    for (const gfx::TraceEntry& e : gfx::Trace())
      if (e.kind == "sprite") out.push_back(e);
    return out;
  }
};

TEST_F(TilesTest, TheRangeUnderTheViewStaysInsideTheGrid) {
  struct Case {
    const char* why;
    double roomW, roomH;
    double vx, vy, vw, vh;
    int xCount, yCount;
    int xFrom, xTo, yFrom, yTo;
    bool checkSides;
  };
  const Case cases[] = {
      {"top-left corner", 2000, 2000, 0, 0, 1280, 720, 3, 3, 0, 2, 0, 1, true},
      {"partly left of and above the room", 2000, 2000, -300, -200, 1280, 720, 3, 3, 0, 1, 0, 1,
       true},
      {"wider than the room", 2000, 1500, -100, -100, 2500, 1800, 3, 3, 0, 2, 0, 2, true},
      {"wider than a room of whole tiles reaches the spare column", 2048, 2048, -100, -100, 3000,
       3000, 3, 3, 0, 3, 0, 3, true},
      {"inside, away from every edge", 5120, 4096, 1500, 1100, 1280, 720, 6, 5, 1, 3, 1, 2, false},
      {"at the far corner", 5120, 4096, 3840, 3376, 1280, 720, 6, 5, 3, 6, 3, 5, true},
  };
  const gfx::SpriteId tile = Tile(1024);
  for (const Case& c : cases) {
    Floor(tile, c.roomW, c.roomH);
    ViewAt(c.vx, c.vy, c.vw, c.vh);
    EXPECT_EQ(Cam().tileSize, 1024) << c.why;
    EXPECT_EQ(Cam().xTileCount, c.xCount) << c.why;
    EXPECT_EQ(Cam().yTileCount, c.yCount) << c.why;
    EXPECT_EQ(Cam().xTileFrom, c.xFrom) << c.why;
    EXPECT_EQ(Cam().xTileTo, c.xTo) << c.why;
    EXPECT_EQ(Cam().yTileFrom, c.yFrom) << c.why;
    EXPECT_EQ(Cam().yTileTo, c.yTo) << c.why;
    EXPECT_EQ(Cam().checkSides, c.checkSides) << c.why;
    EXPECT_LE(Cam().xTileTo, Cam().xTileCount) << c.why;
    EXPECT_LE(Cam().yTileTo, Cam().yTileCount) << c.why;
  }
}

TEST_F(TilesTest, OnlyTheTilesUnderTheViewAreDrawnAndNothingBeforeAGrid) {
  Cam().tilesReady = false;
  Cam().tiles.clear();
  Cam().xTileFrom = Cam().yTileFrom = 0;
  Cam().xTileTo = Cam().yTileTo = 3;
  EXPECT_TRUE(Drawn().empty()) << "no grid, whatever the range says";

  Floor(Tile(1024), 5120, 4096);
  ViewAt(1500, 1100, 1280, 720);
  const std::vector<gfx::TraceEntry> drawn = Drawn();
  ASSERT_EQ(drawn.size(), 2u);  // columns 1 and 2 of row 1
  EXPECT_EQ(drawn[0].sprite, "test_tile_1024");
  EXPECT_DOUBLE_EQ(drawn[0].x, 1024);
  EXPECT_DOUBLE_EQ(drawn[0].y, 1024);
  EXPECT_DOUBLE_EQ(drawn[1].x, 2048);
  EXPECT_DOUBLE_EQ(drawn[1].y, 1024);

  // A range left past the grid by an older, larger floor stays inside the new one.
  Cam().xTileTo = 50;
  Cam().yTileTo = 50;
  EXPECT_EQ(Drawn().size(), static_cast<std::size_t>((6 - 1) * (5 - 1)));
}

TEST_F(TilesTest, EachLevelFloorsTheGameRoomWithItsOwnTile) {
  // The start-up chain chose the desert before the game room was laid out.
  EXPECT_EQ(Cam().bgTile, gfx::SpriteFind("sprite_bg_desert"));
  struct Case {
    const char* level;
    const char* sprite;
    int edge;
  };
  for (const Case c :
       {Case{"dungeon", "sprite_fg_test", 128}, Case{"desert", "sprite_bg_desert", 256}}) {
    GameSetLevel(c.level);
    EXPECT_EQ(Cam().bgTile, gfx::SpriteFind(c.sprite)) << c.level;
    EXPECT_TRUE(Cam().tilesReady) << c.level;
    EXPECT_EQ(Cam().tileSize, c.edge) << c.level;
    // 5120 x 4096 of whole tiles: one spare column and row.
    EXPECT_EQ(Cam().xTileCount, 5120 / c.edge + 1) << c.level;
    EXPECT_EQ(Cam().yTileCount, 4096 / c.edge + 1) << c.level;
    ASSERT_EQ(Cam().tiles.size(), static_cast<std::size_t>(Cam().xTileCount)) << c.level;
    ASSERT_EQ(Cam().tiles.back().size(), static_cast<std::size_t>(Cam().yTileCount)) << c.level;
    EXPECT_DOUBLE_EQ(Cam().tiles[3][2].x, 3.0 * c.edge) << c.level;
    EXPECT_DOUBLE_EQ(Cam().tiles[3][2].y, 2.0 * c.edge) << c.level;
    ViewAt(0, 0, 1280, 720);
    const std::vector<gfx::TraceEntry> drawn = Drawn();
    EXPECT_EQ(drawn.size(), static_cast<std::size_t>((1280 / c.edge + 1) * (720 / c.edge + 1)))
        << c.level;
    for (const gfx::TraceEntry& e : drawn) EXPECT_EQ(e.sprite, c.sprite) << c.level;
  }
}

TEST_F(TilesTest, TheDrawTestBenchDrawsItsRangeOfItsOwnGrid) {
  Cam().gameRight = 5120;
  Cam().gameBottom = 4096;
  const gfx::SpriteId own = gfx::SpriteFind("sprite_bg_desert");
  struct Case {
    DrawTest::Loop loop;
    const char* sprite;
  };
  for (const Case c : {Case{&DrawTest1, "sprite_bg_dungeon"}, Case{&DrawTest2, "sprite_bg_dungeon"},
                       Case{&DrawTest4, "sprite_bg_desert"}}) {
    DrawTest test(own, c.loop);
    EXPECT_EQ(test.xMax, 32);  // 5120 / 160
    EXPECT_EQ(test.yMax, 25);  // 4096 / 160, rounded down
    EXPECT_FALSE(test.ready);
    test.xFrom = 30;
    test.xTo = 40;  // past the grid: kept inside
    test.yFrom = 1;
    test.yTo = 3;
    gfx::TraceClear();
    gfx::TraceEnable(true);
    test.Draw();
    gfx::TraceEnable(false);
    const std::vector<gfx::TraceEntry>& drawn = gfx::Trace();
    ASSERT_EQ(drawn.size(), 4u) << c.sprite;
    EXPECT_EQ(drawn[0].sprite, c.sprite);
    EXPECT_DOUBLE_EQ(drawn[0].x, 30 * 160);
    EXPECT_DOUBLE_EQ(drawn[0].y, 160);
    EXPECT_DOUBLE_EQ(drawn[3].x, 31 * 160);
    EXPECT_DOUBLE_EQ(drawn[3].y, 2 * 160);
  }
}

}  // namespace
