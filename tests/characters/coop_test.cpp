// Local co-op: spawning and removing chefs, setting each up from its stored kind and scheme with
// its stick and hint, and the camera tracker's modes.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "characters/chef.h"
#include "characters/controls.h"
#include "characters/joystick.h"
#include "characters/services.h"
#include "characters/spawn.h"
#include "characters/track_ball.h"
#include "progress/level_control.h"
#include "engine/gfx/sprite_info.h"
#include "engine/gfx/view.h"
#include "engine/input/input.h"
#include "frame/camera.h"
#include "frame/game.h"
#include "frame/game_start.h"
#include "kitchen/bag.h"
#include "tests/frame/game_fixture.h"
#include "tests/scenarios/runner_fixture.h"
#include "wardrobe/inventory.h"

namespace {

std::string SpriteName(engine::gfx::SpriteId id) {
  const engine::gfx::SpriteInfo* info = engine::gfx::SpriteGet(id);
  return info ? info->name : "";
}

class Coop : public fdtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::input::Reset();
    Boot(3);  // the phone build: a touch device
    Steps(120);  // the start hop is over
  }
  void TearDown() override {
    engine::input::Reset();
    GameTest::TearDown();
  }
  void Players(int n) {
    GameSetupPlayerCount(n);
    SpawnPlayers(n);
  }
  Player* Chef(int index) { return static_cast<Player*>(GameGetPlayer(index)); }
  std::vector<Joystick*> Sticks() {
    std::vector<Joystick*> out;
    W().Each<Joystick>([&](Joystick& j) { out.push_back(&j); });
    return out;
  }
  int SticksOf(int index) {
    int n = 0;
    for (Joystick* j : Sticks()) n += j->playerIndex == index;
    return n;
  }
  // Playing: the first input has let go of the level's hold.
  void StartPlaying() {
    GetLevelControl()->firstLevelHold = false;
    CameraTrackPlayer();
  }
};

TEST_F(Coop, SpawnPlayersFillsAndEmptiesTheTwoSlots) {
  struct Case {
    int count;
    int chefs;
  };
  // In this order: each call starts from the chefs the last one left.
  const Case cases[] = {{2, 2}, {3, 2}, {1, 1}, {2, 2}, {2, 2}, {0, 1}};
  Player* first = Chef(0);
  ASSERT_NE(first, nullptr);
  for (const Case& c : cases) {
    const double firstX = first->basex, firstY = first->basey;
    Player* second = W().Count<Player>() > 1 ? Chef(1) : nullptr;
    Players(c.count);
    SCOPED_TRACE(c.count);
    ASSERT_EQ(W().Count<Player>(), c.chefs);
    EXPECT_TRUE(G().player[0] == first) << "player 0 stays";
    EXPECT_EQ(first->index, 0);
    EXPECT_EQ(W().Count<TrackBall>(), 1);
    EXPECT_TRUE(GetTrackBall()->track == first);
    if (c.chefs == 2) {
      Player* p1 = Chef(1);
      ASSERT_NE(p1, nullptr);
      EXPECT_TRUE(G().player[1] == p1);
      EXPECT_EQ(p1->localIndex, 1);
      EXPECT_EQ(p1->controlsDefault, G().defaultScheme[1]);
      if (second) {
        EXPECT_EQ(p1, second) << "an existing player 1 is kept";
      } else {
        EXPECT_DOUBLE_EQ(p1->basex, firstX + 150);
        EXPECT_DOUBLE_EQ(p1->basey, firstY);
      }
    } else {
      EXPECT_TRUE(G().player[1].Empty());
    }
    // One stick per chef, however often the set-up runs.
    EXPECT_EQ(static_cast<int>(Sticks().size()), c.chefs);
    for (int i = 0; i < c.chefs; ++i) EXPECT_EQ(SticksOf(i), 1) << i;
    Steps(1);
  }
}

TEST_F(Coop, TwoPlayersOnATouchScreenGetAHalfEachAndTheirMarkers) {
  Player* p0 = Chef(0);
  CharAddItemToBag(*p0, "apple");
  ASSERT_FALSE(p0->bag.items.empty());
  GetLevelControl()->learnedTheControls = false;
  Players(2);
  Player* p1 = Chef(1);
  ASSERT_NE(p1, nullptr);
  const double w = engine::gfx::View().guiW, h = engine::gfx::View().guiH;
  struct Case {
    Player* chef;
    int side;
    double x;
    const char* marker;
  };
  for (const Case& c : {Case{p0, -1, w * 0.25, "sprite_char_indicator_yellow"},
                        Case{p1, 1, w * 0.75, "sprite_char_indicator_green"}}) {
    Joystick* j = c.chef->joystick.Get();
    ASSERT_NE(j, nullptr) << c.side;
    EXPECT_TRUE(j->isCoop);
    EXPECT_EQ(j->playerSide, c.side);
    EXPECT_DOUBLE_EQ(j->x, c.x);
    EXPECT_DOUBLE_EQ(j->y, h * 0.8);
    EXPECT_FALSE(j->optional);
    EXPECT_TRUE(c.chef->joyControls);
    EXPECT_TRUE(c.chef->isCoop);
    EXPECT_TRUE(c.chef->viewLock);
    EXPECT_FALSE(c.chef->showControlsIcon);
    EXPECT_EQ(SpriteName(c.chef->indicatorSprite), c.marker);
  }
  EXPECT_TRUE(GetLevelControl()->learnedTheControls) << "co-op sticks count as learned";
  EXPECT_TRUE(p0->bag.items.empty()) << "joining empties every bag";

  // Each finger steers only the stick of its own half.
  auto touch = [&](int pointer, int action, double gx, double gy) {
    double wx = 0, wy = 0;
    engine::gfx::GuiToWindow(gx, gy, wx, wy);
    engine::input::InjectTouch(pointer, action, wx, wy);
  };
  engine::input::BeginFrame();
  touch(0, 0, w * 0.8, h * 0.5);
  W().Step();
  EXPECT_EQ(p1->joystick->device, 0);
  EXPECT_EQ(p0->joystick->device, -1);
  EXPECT_TRUE(JoystickTouchedFor(1));
  EXPECT_FALSE(JoystickTouchedFor(0));
}

TEST_F(Coop, LeavingCoopRemovesPlayerOneWithItsStickAndTheCameraFollowsOneChef) {
  Players(2);
  StartPlaying();
  TrackBall* tb = GetTrackBall();
  ASSERT_NE(tb, nullptr);
  EXPECT_EQ(tb->type, 1);
  Joystick* oldStick = Chef(1)->joystick.Get();
  ASSERT_NE(oldStick, nullptr);
  Players(1);
  EXPECT_EQ(W().Count<Player>(), 1);
  EXPECT_EQ(SticksOf(1), 0);
  EXPECT_EQ(SticksOf(0), 1);
  Joystick* j0 = Chef(0)->joystick.Get();
  ASSERT_NE(j0, nullptr);
  EXPECT_FALSE(j0->isCoop);
  EXPECT_DOUBLE_EQ(j0->x, engine::gfx::View().guiW * 0.5);
  EXPECT_FALSE(Chef(0)->viewLock);
  EXPECT_EQ(tb->type, 0);
}

TEST_F(Coop, EachChefTakesItsStoredKindAndScheme) {
  struct Case {
    int player;
    Json kind, controls;
    const char* charId;
    int scheme;
  };
  const Case cases[] = {
      {0, "bear", 1, "bear", 1},
      {1, "bunny", 5, "bunny", 5},
      {0, "itemNone", 7, "pig", 0},  // the touch scheme has no row: arrows
      {1, "wolf", 2, "bunny", 2},    // no such kind: the last one stays
      {1, "bunny", 4, "bunny", 0},   // the pad is never a stored choice
  };
  for (const Case& c : cases) {
    InvSaveItem(c.player, "char", c.kind);
    InvSaveItem(c.player, "controls", c.controls);
    Players(2);
    Player* chef = Chef(c.player);
    ASSERT_NE(chef, nullptr);
    EXPECT_EQ(static_cast<Character&>(*chef).charId, c.charId) << c.player << " " << c.kind;
    EXPECT_EQ(chef->controls, c.scheme) << c.player << " " << c.controls;
  }
  // The dump names each chef's player, scheme and kind.
  const Json dump = W().Dump();
  int seen = 0;
  for (const Json& rec : dump["instances"]) {
    if (rec.value("kind", "") != "PlayerFighter") continue;
    const Json& f = rec.contains("fields") ? rec["fields"] : rec;
    ASSERT_TRUE(f.contains("index") && f.contains("controls") && f.contains("charId"));
    const Player* chef = Chef(f["index"].get<int>());
    ASSERT_NE(chef, nullptr);
    EXPECT_EQ(f["controls"], chef->controls);
    ++seen;
  }
  EXPECT_EQ(seen, 2);
}

TEST_F(Coop, OffTouchScreensEachChefShowsItsSchemeAndOnlyPointerPlayersGetAStick) {
  C().release = 0;
  C().fakeMobile = false;
  JoystickDestroyAll();
  struct Case {
    int players;
    int player;
    int stored;
    const char* icon;
    bool stick;
  };
  const Case cases[] = {
      {1, 0, 1, "sprite_scheme_arrows_main", true},  // alone: the generic hint, an optional stick
      {2, 0, 0, "sprite_scheme_arrows", false},
      {2, 1, 1, "sprite_scheme_wasd", false},
      {2, 1, 5, "sprite_scheme_mouse", true},
  };
  for (const Case& c : cases) {
    InvSaveItem(c.player, "controls", c.stored);
    Players(c.players);
    Player* chef = Chef(c.player);
    ASSERT_NE(chef, nullptr);
    SCOPED_TRACE(std::to_string(c.players) + " players, player " + std::to_string(c.player));
    EXPECT_TRUE(chef->showControlsIcon);
    EXPECT_EQ(SpriteName(chef->controlsIcon), c.icon);
    Joystick* j = chef->joystick.Get();
    EXPECT_EQ(j != nullptr, c.stick);
    if (j) {
      EXPECT_TRUE(j->optional);
      EXPECT_TRUE(chef->joyOptional);
      EXPECT_FALSE(j->isCoop) << "halves are for touch screens";
    }
    JoystickDestroyAll();
  }
}

// The tracker in its modes, with two chefs standing still.
class Tracker : public Coop {
 protected:
  void SetUp() override {
    Coop::SetUp();
    Players(2);
    StartPlaying();
    tb_ = GetTrackBall();
    ASSERT_NE(tb_, nullptr);
    cam_ = GetCamera();
    // Free to stand anywhere: the co-op view lock would pull them into the view.
    Chef(0)->viewLock = Chef(1)->viewLock = false;
  }
  // Both chefs at logic positions; a frame places their drawn positions.
  void Place(double x0, double y0, double x1, double y1) {
    Chef(0)->basex = x0;
    Chef(0)->basey = y0;
    Chef(1)->basex = x1;
    Chef(1)->basey = y1;
    Steps(2);
  }
  // One frame in the mode; checks that the tracker moved the smoothing fraction.
  void StepIn(int type, double smooth) {
    tb_->type = type;
    const double x = tb_->x, y = tb_->y;
    Steps(1);
    if (tb_->type == type && smooth > 0) {
      EXPECT_NEAR(tb_->x, x + (tb_->px - x) * smooth, 1e-6) << type;
      EXPECT_NEAR(tb_->y, y + (tb_->py - y) * smooth, 1e-6) << type;
    }
  }
  TrackBall* tb_ = nullptr;
  Camera* cam_ = nullptr;
};

TEST_F(Tracker, TwoChefsShareTheMiddleAndTheZoomOpensAsTheySpread) {
  Place(2400, 2000, 2500, 2100);
  StepIn(1, 0.04);
  // Drawn positions: the chefs bob a little between the tracker's pass and now.
  EXPECT_NEAR(tb_->px, (Chef(0)->x + Chef(1)->x) / 2, 1);
  EXPECT_NEAR(tb_->py, (Chef(0)->y + Chef(1)->y) / 2, 1);
  EXPECT_DOUBLE_EQ(cam_->zoomTo, 1.5) << "close together";
  Place(1000, 2000, 1000 + cam_->vWidth * 2, 2000);
  StepIn(1, 0.04);
  EXPECT_DOUBLE_EQ(cam_->zoomTo, 2.0) << "far apart: the widest";
  // A temporary target does not pull the co-op camera.
  CameraTrackPreview(Chef(0), 90);
  StepIn(1, 0.04);
  EXPECT_NEAR(tb_->px, (Chef(0)->x + Chef(1)->x) / 2, 1);
}

TEST_F(Tracker, WithOneLivingChefCoopFallsBackToOnePlayer) {
  Place(2400, 2000, 2800, 2000);
  StepIn(1, 0.04);
  const double px = tb_->px, py = tb_->py;
  PlayerDie(*Chef(1));
  Steps(1);
  EXPECT_EQ(tb_->type, 0);
  EXPECT_TRUE(tb_->isOneAlive);
  EXPECT_DOUBLE_EQ(tb_->px, px) << "last frame's point this frame";
  EXPECT_DOUBLE_EQ(tb_->py, py);
  StepIn(0, 0.1);
  EXPECT_EQ(tb_->type, 0);
  EXPECT_DOUBLE_EQ(tb_->px, Chef(0)->basex);
}

TEST_F(Tracker, ATrackerMadeInCoopReturnsToBothChefs) {
  tb_->isCoop = true;
  StepIn(0, 0.1);
  EXPECT_EQ(tb_->type, 1) << "for the next frame";
  tb_->isCoop = false;
  StepIn(0, 0.1);
  EXPECT_EQ(tb_->type, 0);
}

TEST_F(Tracker, EachModeAimsZoomsAndEasesItsOwnWay) {
  Place(2400, 2000, 2600, 2000);
  struct Case {
    int type;
    double dx, dy;   // target from player 0's drawn position; in view widths / heights for 3
    double zoom;
    double smooth;   // 0: placed at once
  };
  const Case cases[] = {
      {5, 0, 0, 1.4, 0.04},
      {7, 0, 0, 1.2, 0},
      {3, 0.25, 0, 1.1, 0.05},  // landscape: the chef left of the middle
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    StepIn(c.type, c.smooth);
    const Player* chef = Chef(0);
    const double dx = c.type == 3 ? c.dx * cam_->vWidth : c.dx;
    EXPECT_NEAR(tb_->px, chef->x + dx, c.type == 3 ? 5 : 1);
    EXPECT_NEAR(tb_->py, chef->y + c.dy, 1);
    EXPECT_DOUBLE_EQ(cam_->zoomTo, c.zoom);
    if (c.smooth == 0) {
      EXPECT_DOUBLE_EQ(tb_->x, tb_->px);
      EXPECT_DOUBLE_EQ(tb_->y, tb_->py);
    }
  }
  EXPECT_EQ(tb_->event, "shop");
  // The shop view is not held inside the tracking rectangle.
  Place(cam_->trackRight, 2000, 2600, 2000);
  StepIn(3, 0.05);
  EXPECT_GT(tb_->px, cam_->trackRight);
  // Select mode without its overlay, and a mode that does not exist, hand back to the chefs.
  for (int type : {8, 4}) {
    tb_->type = type;
    Steps(1);
    EXPECT_EQ(tb_->type, 1) << type;
  }
  // The intro view gives way to the chef once the game pauses.
  GamePauseSilent();
  tb_->type = 6;
  Steps(1);
  EXPECT_EQ(tb_->type, 0);
}

// A finger drags the stick in a headless run and the chef walks up the screen.
class TouchRun : public fdtest::HeadlessRunner {};

TEST_F(TouchRun, AScriptedTouchSteersTheChef) {
  std::ofstream(dir_ / "touch.txt") << "30 touch 0 down 640 500\n"
                                       "32 touch 0 move 640 420\n"
                                       "34 touch 0 move 640 300\n"
                                       "90 touch 0 up 640 300\n";
  double startY = 0;
  for (int frames : {25, 100}) {
    std::string name = "d";  // appended: GCC 12 misreads `"d" + string` at -O2
    name += std::to_string(frames);
    name += ".json";
    ASSERT_EQ(Run("--headless --frames " + std::to_string(frames) + " --input " + P("touch.txt") +
                  " --dump-state " + P(name.c_str())),
              0)
        << err_;
    const auto d = fdtest::ReadDump(dir_ / name);
    double chefY = 0;
    int sticks = 0;
    for (const auto& rec : d["instances"]) {
      if (rec["kind"] == "PlayerFighter") {
        chefY = rec["basey"];
        EXPECT_EQ(rec["index"], 0);
        EXPECT_EQ(rec["charId"], "pig");
      }
      if (rec["kind"] == "Joystick") {
        ++sticks;
        EXPECT_EQ(rec["playerIndex"], 0);
        EXPECT_EQ(rec["touching"], false) << "the finger lifted at frame 90";
      }
    }
    EXPECT_EQ(sticks, 1) << frames;
    if (frames == 25) startY = chefY;
    else EXPECT_LT(chefY, startY - 200);
  }
}

}  // namespace
