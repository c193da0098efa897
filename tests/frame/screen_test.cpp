// Screen scaling: window size to view size, GUI size, orientation and tracking inset; when a
// rescale happens; and the conversions between world and GUI coordinates.
#include "frame/screen.h"

#include <gtest/gtest.h>

#include "characters/track_ball.h"
#include "engine/engine.h"
#include "engine/gfx/view.h"
#include "frame/camera.h"
#include "frame/config.h"
#include "tests/frame/game_fixture.h"
#include "game/hooks_frame.h"

namespace {

// Checks how a window size becomes view and GUI sizes, first with a lone Camera in a fresh world,
// then inside a booted game. ScaleScreen works everything out from the window size, ScaleUpdate
// applies a new camera zoom to the view alone, and ScreenCheckSize compares a size with the last
// one remembered. The results land in the engine's global view state as well as in the camera, so
// set-up starts from known sizes and tear-down puts the window size back.
class ScreenScaling : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetWorld();
    engine::gfx::SpritesLoadManifest(FD_SOURCE_DIR "/assets");
    engine::gfx::SetWindowSize(1280, 720);
    engine::gfx::SetWorldView(0, 0, 1280, 720);
    engine::gfx::SetGuiSize(1280, 720);
    InstallFrameHooks();
    // The camera belongs to the world. cam_ is a borrowed pointer that must not be used after the
    // next ResetWorld.
    cam_ = W().Create<Camera>(0, 0);
    // With a zoom of 1 the view sizes in the tests are the plain scaled ones.
    cam_->zoom = 1;
  }
  void TearDown() override {
    engine::gfx::SetWindowSize(1280, 720);
    engine::ResetWorld();
  }
  engine::World& W() { return engine::GetWorld(); }
  Camera* cam_ = nullptr;
};

TEST_F(ScreenScaling, WindowSizesGiveTheWorkedViewAndGuiSizes) {
  struct Case {
    int w, h;
    bool landscape;
    double scaleZoom, viewW, viewH, guiW, guiH;
  };
  // The view's shorter side is 800: for 1280 x 720 the scale is 800 / 720 = 1.1111, and 1280 *
  // 1.1111 = 1422.2. The GUI's longer side is 1000 unless that would push the shorter one below
  // 500. For 2400 x 1080 it would give 1000 x 450, so the height is held at 500 and the width
  // grows to 500 * 2400 / 1080 = 1111.1.
  const Case cases[] = {
      {1280, 720, true, 1.1111, 1422.2, 800, 1000, 562.5},
      {1920, 1080, true, 0.7407, 1422.2, 800, 1000, 562.5},
      {2400, 1080, true, 0.7407, 1777.8, 800, 1111.1, 500},
      {720, 1280, false, 1.1111, 800, 1422.2, 562.5, 1000},
      {1000, 1000, false, 0.8, 800, 800, 1000, 1000},  // square counts as portrait
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    ASSERT_TRUE(ScaleScreen(c.w, c.h));
    const engine::gfx::ViewState& v = engine::gfx::View();
    EXPECT_EQ(cam_->isLandscape, c.landscape);
    EXPECT_EQ(cam_->isPortrait, !c.landscape);
    EXPECT_EQ(IsLandscape(), c.landscape);
    EXPECT_NEAR(cam_->scaleZoom, c.scaleZoom, 1e-4);
    EXPECT_NEAR(v.viewW, c.viewW, 0.1);
    EXPECT_NEAR(v.viewH, c.viewH, 0.1);
    EXPECT_NEAR(v.guiW, c.guiW, 0.1);
    EXPECT_NEAR(v.guiH, c.guiH, 0.1);
    EXPECT_EQ(v.windowW, c.w);
    EXPECT_EQ(v.windowH, c.h);
    EXPECT_EQ(cam_->trackPaddWidth, c.landscape ? 850 : 450);
    EXPECT_EQ(cam_->trackPaddHeight, 400);
    // This is GUI units per world unit, for example 1000 / 1422.2 = 0.703 in the first row.
    EXPECT_NEAR(cam_->guiRealScale, v.guiW / v.viewW, 1e-12);
  }
}

TEST_F(ScreenScaling, AZoomChangeResizesOnlyTheView) {
  ScaleScreen(1280, 720);
  const double guiW = engine::gfx::View().guiW, guiH = engine::gfx::View().guiH;
  // The view grows to 2133.3 x 1200 while the GUI keeps its size, so guiRealScale has to be worked
  // out again: it drops from 0.703 to 0.469.
  cam_->zoom = 1.5;
  ScaleUpdate();
  EXPECT_NEAR(engine::gfx::View().viewW, 1422.2 * 1.5, 0.2);
  EXPECT_NEAR(engine::gfx::View().viewH, 1200, 1e-6);
  EXPECT_EQ(engine::gfx::View().guiW, guiW);
  EXPECT_EQ(engine::gfx::View().guiH, guiH);
  EXPECT_NEAR(cam_->guiRealScale, guiW / engine::gfx::View().viewW, 1e-12);
}

TEST_F(ScreenScaling, RotatingFlipsTheFlagsAndTheTrackerFollows) {
  // The ball holds its own copy of the orientation flag, so it has to be in the world when
  // ScaleScreen runs to be updated.
  TrackBall* tb = W().Create<TrackBall>(0, 0);
  ScaleScreen(720, 1280);
  EXPECT_TRUE(tb->isPortrait);
  EXPECT_EQ(cam_->trackPaddWidth, 450);
  ScaleScreen(1280, 720);
  EXPECT_FALSE(tb->isPortrait);
  EXPECT_TRUE(cam_->isLandscape);
  EXPECT_EQ(cam_->trackPaddWidth, 850);
  EXPECT_NEAR(engine::gfx::View().viewW, 1422.2, 0.1);
  EXPECT_NEAR(engine::gfx::View().guiW, 1000, 1e-6);
}

TEST_F(ScreenScaling, AZeroSizedWindowChangesNothing) {
  ScaleScreen(1280, 720);
  // This must be a copy. A reference to the live view state would be compared with itself and
  // could never differ.
  const engine::gfx::ViewState before = engine::gfx::View();
  EXPECT_FALSE(ScaleScreen(0, 720));
  EXPECT_FALSE(ScaleScreen(1280, 0));
  EXPECT_EQ(engine::gfx::View().viewW, before.viewW);
  EXPECT_EQ(engine::gfx::View().guiW, before.guiW);
  EXPECT_EQ(engine::gfx::View().windowW, 1280);
  EXPECT_TRUE(cam_->isLandscape);
}

TEST_F(ScreenScaling, WorldAndGuiCoordinatesConvertBothWays) {
  ScaleScreen(1280, 720);
  // An origin away from 0,0 makes the offset count: x = 500 has to map to GUI 0. With the view at
  // the origin, a conversion that forgot the offset would pass.
  engine::gfx::SetWorldView(500, 300, engine::gfx::View().viewW, engine::gfx::View().viewH);
  const engine::gfx::ViewState& v = engine::gfx::View();
  // The view's corners are the GUI's corners.
  EXPECT_NEAR(view_x_to_gui(500), 0, 1e-9);
  EXPECT_NEAR(view_x_to_gui(500 + v.viewW), v.guiW, 1e-9);
  EXPECT_NEAR(view_y_to_gui(300 + v.viewH), v.guiH, 1e-9);
  EXPECT_NEAR(gui_x_to_view(v.guiW), 500 + v.viewW, 1e-9);
  EXPECT_NEAR(gui_y_to_view(v.guiH), 300 + v.viewH, 1e-9);
  // Lengths scale the same way as points: the view's width is the GUI's width.
  EXPECT_NEAR(view_to_gui(v.viewW), v.guiW, 1e-9);
  EXPECT_NEAR(gui_to_view(v.guiW), v.viewW, 1e-9);
}

class ScreenInGame : public fdtest::GameTest {};

TEST_F(ScreenInGame, RescalesOnlyWhenTheWindowChangesAndKeepsAZeroSize) {
  Boot(3);
  EXPECT_EQ(C().orientation, 2);
  EXPECT_FALSE(C().isPhone);
  EXPECT_NEAR(engine::gfx::View().guiW, 1000, 1e-6);
  // Same window: no rescale, whatever the layer sizes are now.
  engine::gfx::SetGuiSize(10, 10);
  // The 10 x 10 GUI works as a marker: a rescale would overwrite it, so finding 10 afterwards
  // shows that none ran.
  Steps(1);
  EXPECT_EQ(engine::gfx::View().guiW, 10);
  // A new window size is scaled for in the next begin step.
  engine::gfx::SetWindowSize(2400, 1080);
  Steps(1);
  EXPECT_NEAR(engine::gfx::View().guiW, 1111.1, 0.1);
  EXPECT_EQ(C().lastWidth, 2400);
  // A phone held upright.
  engine::gfx::SetWindowSize(720, 1280);
  Steps(1);
  EXPECT_TRUE(C().isPhone);
  EXPECT_TRUE(IsPortrait());
  EXPECT_TRUE(IsPhone());
  // Minimised: nothing rescales, but the size is remembered so the next real one rescales.
  engine::gfx::SetGuiSize(10, 10);
  // The zero size is stored although nothing is scaled for it. That is why 720 x 1280, the same
  // size as before minimising, counts as a change below and brings the GUI width back to 562.5.
  ScreenCheckSize(0, 0);
  EXPECT_EQ(C().lastWidth, 0);
  EXPECT_EQ(engine::gfx::View().guiW, 10);
  ScreenCheckSize(720, 1280);
  EXPECT_NEAR(engine::gfx::View().guiW, 562.5, 1e-6);
  engine::gfx::SetWindowSize(1280, 720);
}

}  // namespace
