// The camera: the player's wheel zoom and the eased zoom, following the tracker, shakes, the
// cached view, the game bounds and floor grid, the edge decorations and the opening curtain;
// and the tracker's intro and one-player modes.
#include "frame/camera.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "characters/track_ball.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_info.h"
#include "engine/gfx/view.h"
#include "engine/input/input.h"
#include "frame/game.h"
#include "frame/game_object.h"
#include "frame/screen.h"
#include "tests/frame/game_fixture.h"
#include "frame/tiles.h"
#include "game/hooks_frame.h"

namespace {

using ::testing::HasSubstr;

// A bare game room holding the camera and the game object, entered like the real one.
class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetWorld();
    engine::gfx::SpritesLoadManifest(FD_SOURCE_DIR "/assets");
    engine::input::Reset();
    engine::gfx::SetWindowSize(1280, 720);
    engine::gfx::SetWorldView(0, 0, 1280, 720);
    engine::gfx::SetGuiSize(1280, 720);
    engine::SetLogSink([this](std::string_view line) { lines_.emplace_back(line); });
    InstallFrameHooks();
    W().AddRoom({"RoomGame", 5120, 4096, [] {
                   engine::GetWorld().Create<Camera>(0, 0);
                   engine::GetWorld().Create<Game>(0, 0);
                 }});
    W().Start();
    G().context = 2;
    ScaleScreen(1280, 720);
  }
  void TearDown() override {
    engine::gfx::TraceEnable(false);
    engine::SetLogSink(nullptr);
    engine::input::Reset();
    engine::ResetWorld();
  }
  engine::World& W() { return engine::GetWorld(); }
  Camera& Cam() { return *GetCamera(); }
  Game& G() { return *GetGame(); }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      engine::input::BeginFrame();
      W().Step();
    }
  }
  void Wheel(int notches, int delta) {
    for (int i = 0; i < notches; ++i) {
      engine::input::BeginFrame();
      engine::input::InjectWheel(delta);
      W().Step();
    }
  }
  // A stand-in for something the camera follows.
  GameObject* Target(double x, double y) { return W().Create<GameObject>(x, y); }
  std::vector<engine::gfx::TraceEntry> Drawn(const std::string& sprite) {
    std::vector<engine::gfx::TraceEntry> out;
    for (const auto& e : engine::gfx::Trace())
      if (e.sprite == sprite) out.push_back(e);
    return out;
  }
  std::vector<std::string> lines_;
};

TEST_F(CameraTest, WheelMovesThePlayerZoomInStepsWithinItsRange) {
  struct Case {
    double start;
    int notches, delta;  // delta -1 is a wheel-down notch
    double expect;
  };
  const Case cases[] = {
      {0, 3, -1, 0.6}, {0.6, 3, -1, 0.6}, {0.6, 5, 1, -0.4}, {-0.4, 2, 1, -0.4}, {0, 1, 1, -0.2},
  };
  for (const Case& c : cases) {
    Cam().playerZoom = c.start;
    Wheel(c.notches, c.delta);
    EXPECT_DOUBLE_EQ(Cam().playerZoom, c.expect)
        << "from " << c.start << ", " << c.notches << " notches of " << c.delta;
  }
}

TEST_F(CameraTest, ZoomEasesToTheTargetAndIgnoresThePlayerOffsetOutsideTheGame) {
  Cam().zoom = Cam().zoomTo = 1.2;
  Cam().playerZoom = 0.4;
  Step();
  EXPECT_NEAR(Cam().zoom, 1.2 + 0.4 * 0.03, 1e-9);  // 3% of the way
  // The view follows the zoom at once, the GUI does not.
  const double guiW = engine::gfx::View().guiW;
  EXPECT_NEAR(engine::gfx::View().viewW, 1280 * Cam().zoom * Cam().scaleZoom, 1e-6);
  Step(400);
  EXPECT_DOUBLE_EQ(Cam().zoom, 1.6);  // taken exactly once close
  G().context = 3;                    // the shop
  Step(400);
  EXPECT_DOUBLE_EQ(Cam().zoom, 1.2);
  EXPECT_DOUBLE_EQ(Cam().playerZoom, 0.4);  // kept for later
  G().context = 2;
  Step(400);
  EXPECT_DOUBLE_EQ(Cam().zoom, 1.6);
  EXPECT_DOUBLE_EQ(engine::gfx::View().guiW, guiW);
  EXPECT_NEAR(Cam().guiRealScale, guiW / engine::gfx::View().viewW, 1e-12);
}

TEST_F(CameraTest, AStrongerShakeIsNeverCutShortByAWeakerOne) {
  struct Case {
    double running, runningVert;
    double amount, hor, vert;
    double expectShake, expectVert;
  };
  const Case cases[] = {
      {30, 1, 20, 1, 3, 30, 1},  // weaker: nothing changes, factors included
      {10, 1, 30, 1, 2, 30, 2},  // stronger: replaces, doubled vertical jitter
      {0, 1, 15, 1, 1, 15, 1},
  };
  for (const Case& c : cases) {
    Cam().shake = c.running;
    Cam().shakeVert = c.runningVert;
    EXPECT_TRUE(CameraShake(c.amount, c.hor, c.vert));
    EXPECT_EQ(Cam().shake, c.expectShake);
    EXPECT_EQ(Cam().shakeVert, c.expectVert);
  }
}

TEST_F(CameraTest, ShakeJittersRightAndDownAndEndsOnAStillFrame) {
  Cam().x = 1000;
  Cam().y = 700;
  Cam().zoom = Cam().zoomTo;
  CameraShake(30, 1, 2);
  double maxDy = 0;
  for (int frame = 29; frame >= 1; --frame) {
    Step();
    ASSERT_EQ(Cam().shake, frame);
    const double dx = engine::gfx::View().viewX - 1000, dy = engine::gfx::View().viewY - 700;
    // Whole jitter steps of 0.7 times the factor, below half the frames left.
    EXPECT_GE(dx, 0);
    EXPECT_GE(dy, 0);
    EXPECT_LT(dx, frame * 0.5 * 0.7);
    EXPECT_LT(dy, frame * 0.5 * 2 * 0.7);
    EXPECT_NEAR(std::fmod(dy / (2 * 0.7) + 1e-9, 1.0), 0, 1e-6);
    maxDy = std::max(maxDy, dy);
  }
  EXPECT_GT(maxDy, 0);
  Step();  // the last frame of the shake: 1 -> 0, no offset
  EXPECT_EQ(Cam().shake, 0);
  EXPECT_EQ(engine::gfx::View().viewX, 1000);
  EXPECT_EQ(engine::gfx::View().viewY, 700);
}

TEST_F(CameraTest, FollowsTheTrackedInstanceEasingOnlyAcross) {
  GameObject* t = Target(3000, 2000);
  Cam().track = t;
  Cam().snap = true;
  Step();
  const double w = engine::gfx::View().viewW, h = engine::gfx::View().viewH;
  EXPECT_DOUBLE_EQ(engine::gfx::View().viewX, 3000 - w / 2);  // snapped this frame
  EXPECT_DOUBLE_EQ(engine::gfx::View().viewY, 2000 - h / 2);
  EXPECT_FALSE(Cam().snap);  // cleared
  t->x += 200;
  t->y += 100;
  Step();
  EXPECT_DOUBLE_EQ(engine::gfx::View().viewX, 3000 - w / 2 + 200 * 0.15);
  EXPECT_DOUBLE_EQ(engine::gfx::View().viewY, 2100 - h / 2);  // at once
  EXPECT_DOUBLE_EQ(Cam().x, Cam().left);
  // Once the tracked instance is gone the camera holds its own position.
  W().Destroy(t);
  Step();
  EXPECT_DOUBLE_EQ(engine::gfx::View().viewX, 3000 - w / 2 + 200 * 0.15);
}

TEST_F(CameraTest, TheCacheHoldsTheViewShownLastFrame) {
  Cam().x = 400;
  Cam().y = 300;
  Step();
  const engine::gfx::ViewState shown = engine::gfx::View();
  Cam().x = 900;  // moves the view in this frame's end step only
  Cam().zoomTo = 1.5;
  Step();
  EXPECT_DOUBLE_EQ(Cam().vLeft, shown.viewX);
  EXPECT_DOUBLE_EQ(Cam().vTop, shown.viewY);
  EXPECT_DOUBLE_EQ(Cam().vRight, shown.viewX + shown.viewW);
  EXPECT_DOUBLE_EQ(Cam().vBottom, shown.viewY + shown.viewH);
  EXPECT_DOUBLE_EQ(Cam().vCenter, shown.viewX + shown.viewW / 2);
  EXPECT_DOUBLE_EQ(Cam().vMiddle, shown.viewY + shown.viewH / 2);
  EXPECT_EQ(Cam().pWidth, 1280);
  EXPECT_EQ(Cam().pHeight, 720);
}

TEST_F(CameraTest, TheGameRoomSetsTheBoundsTrackingRectangleAndFloorGrid) {
  EXPECT_EQ(Cam().gameRight, 5120);
  EXPECT_EQ(Cam().gameBottom, 4096);
  EXPECT_EQ(Cam().sideCount, 27);  // ceil(5120 / 190)
  // The start tile is sprite_fg_test; its width is the tile size.
  const int size = engine::gfx::SpriteGet(Cam().bgTile)->width;
  EXPECT_EQ(Cam().tileSize, size);
  EXPECT_EQ(Cam().xTileCount, static_cast<int>(std::ceil(5120.0 / size)) + 1);
  EXPECT_EQ(Cam().yTileCount, static_cast<int>(std::ceil(4096.0 / size)) + 1);
  EXPECT_TRUE(Cam().tilesReady);
  const TilePos& corner = Cam().tiles[3][2];
  EXPECT_EQ(corner.x, 3 * size);
  EXPECT_EQ(corner.y, 2 * size);
  bool logged = false;
  for (const auto& l : lines_) logged |= l.find("TILE: 32 x 26") != std::string::npos;
  EXPECT_TRUE(logged);
  Step();  // landscape inset 850 / 400
  EXPECT_EQ(Cam().trackLeft, 850);
  EXPECT_EQ(Cam().trackRight, 5120 - 850);
  EXPECT_EQ(Cam().trackTop, 400);
  EXPECT_EQ(Cam().trackkBottom, 4096 - 400);
}

TEST_F(CameraTest, EveryTileInViewIsDrawnAndTheGridIsNeverOverrun) {
  struct Case {
    double x, y;
    bool sides;
  };
  const Case cases[] = {
      {1000, 1000, false}, {-300, 500, true}, {4500, 3800, true}, {9000, 9000, true}};
  Cam().bgTile = engine::gfx::SpriteFind("sprite_bg_desert");
  TilesRetile(Cam());
  const double size = Cam().tileSize;
  const int nx = Cam().xTileCount, ny = Cam().yTileCount;
  engine::gfx::TraceEnable(true);
  for (const Case& c : cases) {
    Cam().x = c.x;
    Cam().y = c.y;
    Step();  // places the view and finds its tiles
    engine::gfx::TraceClear();
    Step();  // draws them
    const engine::gfx::ViewState& v = engine::gfx::View();
    EXPECT_EQ(Cam().checkSides, c.sides) << c.x << ", " << c.y;
    std::vector<std::vector<int>> drawn(static_cast<std::size_t>(nx),
                                        std::vector<int>(static_cast<std::size_t>(ny), 0));
    for (const auto& e : Drawn("sprite_bg_desert")) {
      const int i = static_cast<int>(e.x / size), j = static_cast<int>(e.y / size);
      ASSERT_TRUE(i >= 0 && i < nx && j >= 0 && j < ny) << e.x << ", " << e.y;
      ++drawn[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    }
    for (int i = 0; i < nx; ++i)
      for (int j = 0; j < ny; ++j) {
        const bool inView = (i + 1) * size > v.viewX && i * size < v.viewX + v.viewW &&
                            (j + 1) * size > v.viewY && j * size < v.viewY + v.viewH &&
                            i * size < Cam().gameRight && j * size < Cam().gameBottom;
        if (inView) {
          EXPECT_EQ(drawn[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)], 1)
              << "tile " << i << ", " << j << " at view " << c.x << ", " << c.y;
        }
      }
  }
}

TEST_F(CameraTest, EdgeFrillsAndFillsShowWhereTheViewPassesTheMap) {
  Cam().bgTile = engine::gfx::SpriteFind("sprite_bg_desert");  // fills alone use fg_test
  TilesRetile(Cam());
  engine::gfx::TraceEnable(true);
  Cam().x = -200;  // top-left corner of the map
  Cam().y = -150;
  Step(2);  // the cache catches up with the placed view
  engine::gfx::TraceClear();
  Step();
  ASSERT_TRUE(Cam().checkSides);
  int top = 0, left = 0, other = 0;
  for (const auto& e : Drawn("sprite_fg_bubbles")) {
    if (e.y == 0) {
      ++top;
      EXPECT_GT(e.x + 100, Cam().vLeft);
      EXPECT_LT(e.x - 100, Cam().vRight);
    } else if (e.x == 0) {
      ++left;
      EXPECT_GT(e.y + 100, Cam().vTop);
      EXPECT_LT(e.y - 100, Cam().vBottom);
    } else {
      ++other;
    }
  }
  // Frills every 190 px along the top edge and from 133 px down the left edge, culled by view.
  int wantTop = 0, wantLeft = 0;
  for (int i = 0; i < 27; ++i) {
    const double x = 190.0 * i, y = 190 * 0.7 + 190.0 * i;
    wantTop += x + 100 > Cam().vLeft && x - 100 < Cam().vRight;
    wantLeft += y + 100 > Cam().vTop && y - 100 < Cam().vBottom;
  }
  EXPECT_EQ(top, wantTop);
  EXPECT_EQ(left, wantLeft);
  EXPECT_EQ(other, 0);
  // The outside is filled from the view's corner, only on the two edges passed.
  int fills = 0, wrongFills = 0;
  for (const auto& e : Drawn("sprite_fg_test")) {
    if (e.x == engine::gfx::View().viewX && e.y == engine::gfx::View().viewY)
      ++fills;
    else
      ++wrongFills;
  }
  EXPECT_EQ(fills, 2);  // each edge's fill once, however many frills it has
  EXPECT_EQ(wrongFills, 0);
  // In the middle of the map nothing of the edges is drawn.
  Cam().x = 2000;
  Cam().y = 2000;
  Step(2);
  engine::gfx::TraceClear();
  Step();
  EXPECT_TRUE(Drawn("sprite_fg_bubbles").empty());
}

TEST_F(CameraTest, TheCurtainOpensOnceOverFiftyFrames) {
  engine::gfx::TraceEnable(true);
  for (int frame = 1; frame <= 49; ++frame) {
    engine::gfx::TraceClear();
    Step();
    const auto panels = Drawn("sprite_rect_32");
    ASSERT_EQ(panels.size(), 2u) << "frame " << frame;
    EXPECT_TRUE(panels[0].gui);
    EXPECT_EQ(panels[0].x, 0);
    EXPECT_EQ(panels[1].x, engine::gfx::View().guiW);
    EXPECT_NEAR(Cam().transRatio, 1 - 0.02 * frame, 1e-9);
  }
  EXPECT_TRUE(Cam().isTrans);
  engine::gfx::TraceClear();
  Step(3);
  EXPECT_TRUE(Drawn("sprite_rect_32").empty());
  EXPECT_FALSE(Cam().isTrans);
}

// The tracker stand-in on a chef-like object.
TEST_F(CameraTest, TrackerIntroPlacesTheViewAtOnceThenFollowsTheChef) {
  GameObject* chef = Target(2560, 2048);
  TrackBall* tb = TrackBallCreate(*chef);
  ASSERT_NE(tb, nullptr);
  EXPECT_EQ(Cam().track, tb);
  Step();
  // Intro: 90 px below the chef, zoom 0.9 at once, the view placed on it this frame.
  EXPECT_DOUBLE_EQ(tb->x, 2560);
  EXPECT_DOUBLE_EQ(tb->y, 2048 + 90);
  EXPECT_DOUBLE_EQ(Cam().zoom, 0.9);
  const engine::gfx::ViewState& v = engine::gfx::View();
  EXPECT_DOUBLE_EQ(v.viewW, 1280 * 0.9 * Cam().scaleZoom);
  EXPECT_DOUBLE_EQ(v.viewX + v.viewW / 2, 2560);
  // Playing: eases a tenth of the way to the chef's logic position, zoom target 1.5.
  tb->type = 0;
  chef->basex = 2660;
  Step();
  EXPECT_DOUBLE_EQ(tb->x, 2560 + 100 * 0.1);
  EXPECT_DOUBLE_EQ(Cam().zoomTo, 1.5);
  // A temporary target holds for its frames at zoom 1.3, then the chef again.
  GameObject* station = Target(3000, 2048);
  tb->tempTrack = station;
  tb->tempTime = 90;
  Step(90);
  EXPECT_DOUBLE_EQ(Cam().zoomTo, 1.3);
  EXPECT_TRUE(tb->tempTrack.Empty());
  Step();
  EXPECT_DOUBLE_EQ(Cam().zoomTo, 1.5);
  // Clamped to the tracking rectangle.
  chef->basex = 10;
  chef->basey = 10;
  Step(300);
  EXPECT_NEAR(tb->x, Cam().trackLeft, 1e-6);
  EXPECT_NEAR(tb->y, Cam().trackTop, 1e-6);
  // The chef gone: the tracker settles on its last point, nothing follows the dead chef.
  const double keepX = tb->x, keepY = tb->y;
  W().Destroy(chef);
  Step(5);
  EXPECT_NEAR(tb->x, keepX, 1e-6);
  EXPECT_NEAR(tb->y, keepY, 1e-6);
  EXPECT_EQ(Cam().track, tb);
}

class CameraInGame : public fdtest::GameTest {};

TEST_F(CameraInGame, ShakesAreOffWithTheSettingAndTheFloorIsTheLevelsTile) {
  Boot(3);
  Camera& cam = *GetCamera();
  EXPECT_EQ(W().RoomName(), "RoomGame");
  EXPECT_EQ(cam.tileSize,
            engine::gfx::SpriteGet(engine::gfx::SpriteFind("sprite_bg_desert"))->width);
  EXPECT_TRUE(cam.isLandscape);
  C().cfg["cfgScreenShake"] = false;
  EXPECT_FALSE(CameraShake(30));
  EXPECT_EQ(cam.shake, 0);
  C().cfg["cfgScreenShake"] = true;
  EXPECT_TRUE(CameraShake(30));
  EXPECT_EQ(cam.shake, 30);
  const Json dump = W().Dump();
  EXPECT_THAT(dump.dump(), HasSubstr("\"zoom\""));
}

}  // namespace
