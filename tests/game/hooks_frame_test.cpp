// The base floor's hooks: installed, the HUD and the trackers follow a rotation and the shadows
// layer counts each new instance once, however often the hooks are installed; left empty, the
// screen and the pool do their own part and tell nobody.
#include "game/hooks_frame.h"

#include <gtest/gtest.h>

#include "characters/track_ball.h"
#include "engine/gfx/view.h"
#include "frame/camera.h"
#include "frame/game_object.h"
#include "frame/pool.h"
#include "frame/screen.h"
#include "kitchen/shadows.h"
#include "tests/frame/game_fixture.h"
#include "ui/hud.h"

namespace {

class HooksFrameGood : public GameObject {
  FD_KIND(HooksFrameGood, GameObject)
};

class HooksFrame : public fdtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Boot(3);
    Steps(120);  // in the game room, the tracker made
    ObjectMakeCacheable("HooksFrameGood");
  }
  void TearDown() override {
    InstallFrameHooks();  // whatever a test left, the next one finds them set
    engine::gfx::SetWindowSize(1280, 720);
    GameTest::TearDown();
  }
  int Trackers(bool portrait) {
    int n = 0;
    W().Each<TrackBall>([&](TrackBall& t) { n += t.isPortrait == portrait ? 1 : 0; });
    return n;
  }
};

TEST_F(HooksFrame, InstalledAgainTheyStillRunOnceAndTheHudAndTrackersFollowARotation) {
  InstallFrameHooks();
  InstallFrameHooks();
  ASSERT_GT(W().Count<TrackBall>(), 0);
  ScaleScreen(720, 1280);
  EXPECT_TRUE(Hud().isPortrait);
  EXPECT_EQ(Trackers(true), W().Count<TrackBall>());
  EXPECT_EQ(Hud().width, engine::gfx::View().guiW);

  const int made = GetShadows()->createCount;
  HooksFrameGood* a = InstanceCreate<HooksFrameGood>(10, 10);
  EXPECT_EQ(GetShadows()->createCount, made + 1);
  InstanceRemove(a);
  EXPECT_EQ(InstanceCreate<HooksFrameGood>(20, 20), a);  // parked and back: no creation
  EXPECT_EQ(GetShadows()->createCount, made + 1);
}

TEST_F(HooksFrame, LeftEmptyTheScreenAndThePoolDoTheirOwnPartAndTellNobody) {
  SetScreenHooks({});
  SetPoolHooks({});
  ScaleScreen(720, 1280);
  EXPECT_TRUE(GetCamera()->isPortrait);
  EXPECT_FALSE(Hud().isPortrait);
  EXPECT_EQ(Trackers(false), W().Count<TrackBall>());

  const int made = GetShadows()->createCount;
  HooksFrameGood* a = InstanceCreate<HooksFrameGood>(10, 10);
  ASSERT_NE(a, nullptr);
  InstanceRemove(a);
  EXPECT_TRUE(a->destroyed);
  EXPECT_EQ(InstanceCreate<HooksFrameGood>(20, 20), a);
  EXPECT_EQ(GetShadows()->createCount, made);
  Steps(5);  // the game runs on with nobody told
}

}  // namespace
