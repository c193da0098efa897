// The room-change wipe: its dot field, its timing, the one room change it makes, and its end.
#include "frame/transition.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "characters/chef.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/view.h"
#include "frame/game_restart.h"
#include "frame/game_start.h"
#include "tests/frame/game_fixture.h"

namespace {

// Notes every room it enters and the frame count at that moment.
class RoomProbe : public engine::Instance {
  FD_KIND(RoomProbe, engine::Instance)

 public:
  std::vector<std::pair<std::string, std::int64_t>> entered;
  void OnCreate() override { persistent = true; }
  void OnRoomStart() override {
    entered.emplace_back(engine::GetWorld().RoomName(), engine::GetWorld().StepCount());
  }
};

class TransitionTest : public fdtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Boot(3);
    for (int i = 0; i < 50 && W().RoomName() != "RoomGame"; ++i) Steps(1);
    ASSERT_EQ(W().RoomName(), "RoomGame");
    probe_ = W().Create<RoomProbe>(0, 0);
  }
  void TearDown() override {
    engine::gfx::TraceEnable(false);
    GameTest::TearDown();
  }
  // Starts a wipe to the menu room; `frame` then counts its own frames from 1.
  Transition& Start(int delay = 0, bool showLogo = true, bool enter = false) {
    Transition* t = RoomTransition("RoomMain", delay, showLogo, enter);
    EXPECT_NE(t, nullptr);
    start_ = W().StepCount();
    ref_ = engine::Ref<Transition>(t);
    return *t;
  }
  // Runs until the wipe's own frame n is over.
  void RunTo(std::int64_t n) {
    while (W().StepCount() - start_ < n) Steps(1);
  }
  std::int64_t Frame() { return W().StepCount() - start_; }
  // The wipe's frames on which a room was entered.
  std::vector<std::int64_t> Changes() const {
    std::vector<std::int64_t> out;
    for (const auto& [room, step] : probe_->entered) out.push_back(step - start_);
    return out;
  }
  // Runs until the wipe is gone (at most `limit` frames); its last frame.
  std::int64_t RunToEnd(int limit = 400) {
    for (int i = 0; i < limit && ref_; ++i) Steps(1);
    EXPECT_FALSE(ref_) << "the wipe never ended";
    return Frame();
  }

  RoomProbe* probe_ = nullptr;
  std::int64_t start_ = 0;
  engine::Ref<Transition> ref_;
};

TEST_F(TransitionTest, RingsHoldFiveMoreDotsEachAndNineHundredSeventyInAll) {
  Transition& t = Start();
  EXPECT_TRUE(t.dots.empty());
  RunTo(1);
  ASSERT_EQ(t.dotCount, 970);
  ASSERT_EQ(t.dots.size(), 970u);
  std::vector<int> perRing(21, 0);
  for (const TransDotCircle& d : t.dots) {
    ASSERT_GE(d.circle, 1);
    ASSERT_LE(d.circle, 20);
    ++perRing[static_cast<std::size_t>(d.circle)];
    EXPECT_DOUBLE_EQ(d.dist, 60.0 * (d.circle - 1));
    EXPECT_EQ(d.color, 4210752);
  }
  for (int ring = 1; ring <= 20; ++ring) EXPECT_EQ(perRing[ring], 5 * (ring - 1) + 1) << ring;
  for (std::size_t i = 0; i < t.dots.size(); ++i) EXPECT_EQ(t.dots[i].index, static_cast<int>(i));

  // Placed around the GUI centre, counterclockwise with y growing downward.
  const double cx = engine::gfx::View().guiW / 2, cy = engine::gfx::View().guiH / 2;
  EXPECT_DOUBLE_EQ(t.dots[0].x, cx);
  EXPECT_DOUBLE_EQ(t.dots[0].y, cy);
  const TransDotCircle& east = t.dots[1];  // ring 2, first of 6
  EXPECT_DOUBLE_EQ(east.angle, 0);
  EXPECT_NEAR(east.x, cx + 60, 1e-9);
  EXPECT_NEAR(east.y, cy, 1e-9);
  // Ring 4 has 16 dots: its fifth points straight up.
  const TransDotCircle& up = t.dots[1 + 6 + 11 + 4];
  ASSERT_EQ(up.circle, 4);
  EXPECT_DOUBLE_EQ(up.angle, 90);
  EXPECT_NEAR(up.x, cx, 1e-9);
  EXPECT_NEAR(up.y, cy - 180, 1e-9);
}

TEST_F(TransitionTest, CoverStartsClosedInsideOutAndEnterStartsOpenOutsideIn) {
  for (bool enter : {false, true}) {
    Transition& t = Start(0, true, enter);
    // The fields before the first frame.
    EXPECT_EQ(t.roomFrom, "RoomGame");
    EXPECT_EQ(t.roomTo, "RoomMain");
    EXPECT_EQ(t.enter, enter);
    EXPECT_EQ(t.dotWait, 99999);
    EXPECT_EQ(t.logoAngle, 260);
    EXPECT_EQ(t.logoScale, 0);
    EXPECT_DOUBLE_EQ(t.scaleBounce, 0.1);
    EXPECT_EQ(t.circleCount, 20);
    EXPECT_FALSE(t.hide || t.canDestroy || t.canTransition || t.transitioned);
    EXPECT_TRUE(t.persistent);
    RunTo(1);
    for (const TransDotCircle& d : t.dots) {
      const int i = d.circle - 1;
      if (enter) {
        EXPECT_EQ(d.scale, 0) << i;
        EXPECT_EQ(d.value, 20 - i) << i;
      } else {
        EXPECT_DOUBLE_EQ(d.scale, 0.92) << i;
        EXPECT_EQ(d.value, i + 1) << i;
      }
    }
    W().Destroy(&t);
    Steps(1);
  }
}

TEST_F(TransitionTest, TheLogoFreezesForFiveFramesWhileOnlyItsScaleGrows) {
  Transition& t = Start();
  RunTo(1);
  // The first frame starts the wipe at once: the logo pops and freezes.
  EXPECT_TRUE(t.hide);
  EXPECT_EQ(t.freezeFor, 5);
  EXPECT_EQ(t.dotWait, 1);
  EXPECT_NEAR(t.logoScale, 0.2, 1e-9);
  EXPECT_NEAR(t.logoAngle, 221, 1e-9);
  const std::vector<TransDotCircle> dotsBefore = t.dots;
  for (int k = 1; k <= 5; ++k) {
    RunTo(1 + k);
    EXPECT_EQ(t.freezeFor, 5 - k);
    EXPECT_NEAR(t.logoScale, 0.2 + 0.075 * k, 1e-9);
    EXPECT_NEAR(t.logoAngle, 221, 1e-9);
    EXPECT_EQ(t.dotWait, 1);
    EXPECT_EQ(t.dots[t.dots.size() - 1].value, dotsBefore.back().value);
    EXPECT_TRUE(Changes().empty()) << "frame " << Frame();
  }
  // Then the logo shrinks away.
  RunTo(7);
  EXPECT_NEAR(t.logoScale, 0.575 - 0.1, 1e-9);
  EXPECT_EQ(t.dotWait, 0);
}

TEST_F(TransitionTest, TheRoomChangesOnceOnTheFrameAfterTheFreezeOrOnTheSecondWithADelay) {
  struct Case {
    int delay;
    std::int64_t changeFrame;
  };
  for (const Case c : {Case{0, 7}, Case{30, 2}, Case{1, 2}}) {
    TearDown();
    SetUp();
    Transition& t = Start(c.delay);
    RunTo(c.changeFrame - 1);
    EXPECT_TRUE(Changes().empty()) << c.delay;
    EXPECT_FALSE(t.transitioned) << c.delay;
    RunTo(c.changeFrame);
    EXPECT_TRUE(t.transitioned) << c.delay;
    ASSERT_EQ(Changes(), std::vector<std::int64_t>{c.changeFrame}) << c.delay;
    EXPECT_EQ(W().RoomName(), "RoomMain") << c.delay;
    // The same wipe lives on in the new room.
    EXPECT_TRUE(ref_) << c.delay;
    RunToEnd();
    EXPECT_EQ(Changes().size(), 1u) << c.delay << ": never a second room change";
    EXPECT_EQ(W().RoomName(), "RoomMain") << c.delay;
  }
}

TEST_F(TransitionTest, ADelayedWipeKeepsGrowingItsLogoOverTheNewRoomUntilTheDelayRunsOut) {
  Transition& t = Start(30);
  RunTo(30);
  EXPECT_FALSE(t.hide);
  EXPECT_EQ(t.delayFfs, 0);
  EXPECT_EQ(t.logoScale, 1.5);
  EXPECT_LE(t.scaleBounce, 0.05);
  EXPECT_EQ(t.dotWait, 99999 - 30) << "the dots wait for the logo";
  RunTo(31);
  EXPECT_TRUE(t.hide);
  EXPECT_EQ(t.freezeFor, 5);
  EXPECT_NEAR(t.logoScale, 1.6, 1e-9);
}

TEST_F(TransitionTest, TheCoverOpensRingByRingFromTheCentreAndEndsAfterTheOuterRing) {
  Transition& t = Start();
  // The dots start moving on frame 8; ring i shrinks from 2 (i + 1) frames later.
  const std::size_t ring0 = 0, ring1 = 1;
  RunTo(9);
  EXPECT_EQ(t.dots[ring0].value, 0);
  EXPECT_DOUBLE_EQ(t.dots[ring0].scale, 0.92);
  RunTo(10);
  EXPECT_NEAR(t.dots[ring0].scale, 0.87, 1e-9);
  RunTo(11);
  EXPECT_DOUBLE_EQ(t.dots[ring1].scale, 0.92);
  RunTo(12);
  EXPECT_NEAR(t.dots[ring1].scale, 0.87, 1e-9);
  // The outer ring's count reaches 0 on frame 47; the wipe is allowed to end on 48 and
  // destroys itself on the next frame's logo step.
  RunTo(47);
  EXPECT_EQ(t.dots.back().value, 0);
  EXPECT_FALSE(t.canDestroy);
  RunTo(48);
  ASSERT_TRUE(ref_);
  EXPECT_TRUE(t.canDestroy);
  EXPECT_EQ(RunToEnd(), 49);
  EXPECT_EQ(W().Count<Transition>(), 0);
  EXPECT_EQ(Changes(), std::vector<std::int64_t>{7});
}

TEST_F(TransitionTest, EnterModeCoversFirstThenChangesRoomAndSwitchesToReveal) {
  Transition& t = Start(0, true, true);
  // The centre ring counts down 40 frames from frame 8 and grows for 7 more; only then is
  // every dot at full size.
  RunTo(54);
  EXPECT_TRUE(Changes().empty());
  bool allCovered = true;
  for (const TransDotCircle& d : t.dots) allCovered = allCovered && d.scale >= 0.92;
  EXPECT_TRUE(allCovered);
  EXPECT_FALSE(t.canTransition) << "the last growth step still counts as moving";
  RunTo(55);
  ASSERT_EQ(Changes(), std::vector<std::int64_t>{55});
  EXPECT_TRUE(t.canDestroy);
  RunTo(56);
  // Not destroyed: the same wipe now reveals the new room from the centre outwards.
  ASSERT_TRUE(ref_);
  EXPECT_FALSE(t.enter);
  EXPECT_TRUE(t.hide);
  EXPECT_EQ(t.freezeFor, 5);
  for (const TransDotCircle& d : t.dots) ASSERT_EQ(d.value, d.circle - 0.5) << d.index;
  RunToEnd();
  EXPECT_EQ(Changes(), std::vector<std::int64_t>{55}) << "never a second room change";
}

TEST_F(TransitionTest, TheGuiEndLayerDrawsTheVisibleDotsAndTheSpinningLogo) {
  for (bool showLogo : {true, false}) {
    Transition& t = Start(0, showLogo);
    RunTo(1);
    engine::gfx::TraceEnable(true);
    engine::gfx::TraceClear();
    RunTo(2);
    int dots = 0, logos = 0;
    const double w = engine::gfx::View().guiW, h = engine::gfx::View().guiH;
    for (const auto& e : engine::gfx::Trace()) {
      if (e.sprite == "sprite_button_circles" && e.gui) {
        ++dots;
        EXPECT_GE(e.x, -20);
        EXPECT_LE(e.x, w + 20);
        EXPECT_GE(e.y, -20);
        EXPECT_LE(e.y, h + 20);
      }
      if (e.sprite == "sprite_splash_logo" && e.gui) ++logos;
    }
    engine::gfx::TraceEnable(false);
    EXPECT_EQ(dots, t.drawn);
    EXPECT_GT(t.drawn, 100) << "the screen is covered";
    EXPECT_LT(t.drawn, 970) << "dots off the screen are not drawn";
    EXPECT_TRUE(TransitionIsActive());
    EXPECT_EQ(logos, showLogo ? 1 : 0);
    W().Destroy(&t);
    Steps(1);
    EXPECT_FALSE(TransitionIsActive());
  }
}

TEST_F(TransitionTest, AnUnknownRoomStartsNoWipe) {
  EXPECT_EQ(RoomTransition("RoomNowhere"), nullptr);
  EXPECT_EQ(W().Count<Transition>(), 0);
  // A wipe made without a target covers and opens again without leaving the room.
  auto* bare = W().Create<Transition>(0, 0);
  engine::Ref<Transition> ref(bare);
  for (int i = 0; i < 200 && ref; ++i) Steps(1);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(probe_->entered.empty());
  EXPECT_EQ(W().RoomName(), "RoomGame");
}

TEST_F(TransitionTest, TheStateDumpCarriesTheWipesFields) {
  Start(3);
  RunTo(2);
  bool found = false;
  const auto dump = W().Dump();
  for (const auto& rec : dump["instances"]) {
    if (rec["kind"] != "Transition") continue;
    found = true;
    EXPECT_EQ(rec["roomFrom"], "RoomGame");
    EXPECT_EQ(rec["roomTo"], "RoomMain");
    EXPECT_EQ(rec["delayFfs"], 1);
    EXPECT_EQ(rec["transitioned"], true);
    EXPECT_EQ(rec["dotCount"], 970);
    EXPECT_EQ(rec["enter"], false);
  }
  EXPECT_TRUE(found);
}

TEST_F(TransitionTest, TheEarlierGamesStartAndExitWipeButRestartGoesStraightIn) {
  GameStartDefault();
  ASSERT_EQ(W().Count<Transition>(), 1);
  EXPECT_EQ(W().First<Transition>()->roomTo, "RoomGame");
  for (int i = 0; i < 200 && W().Count<Transition>() > 0; ++i) Steps(1);
  EXPECT_EQ(W().RoomName(), "RoomGame");

  GameExitPressed();
  ASSERT_EQ(W().Count<Transition>(), 1);
  EXPECT_EQ(W().First<Transition>()->roomTo, "RoomMain");
  for (int i = 0; i < 200 && W().Count<Transition>() > 0; ++i) Steps(1);
  EXPECT_EQ(W().RoomName(), "RoomMain");

  GameRestart();
  EXPECT_EQ(W().Count<Transition>(), 0);
  Steps(1);
  EXPECT_EQ(W().RoomName(), "RoomGame");
  GameReset();
  EXPECT_EQ(W().Count<Transition>(), 0);
}

TEST_F(TransitionTest, TheTestObjectFacesTheChefAndMarksItsColumn) {
  for (int i = 0; i < 100 && !W().First<Player>(); ++i) Steps(1);
  Player* chef = W().First<Player>();
  ASSERT_NE(chef, nullptr);
  auto* mark = W().Create<TestObject>(chef->x - 100, chef->y + 100);
  EXPECT_EQ(mark->text, "");
  mark->text = "here";
  engine::gfx::TraceEnable(true);
  engine::gfx::TraceClear();
  Steps(1);
  EXPECT_EQ(mark->depth, -100);
  // Placed down and to the left of the chef, it turns up and to the right.
  EXPECT_NEAR(mark->angle, 45, 1e-9);
  bool text = false, line = false;
  for (const auto& e : engine::gfx::Trace()) {
    if (e.kind == "text" && e.text == "here") {
      text = true;
      EXPECT_NEAR(e.y, mark->y + 64, 1e-9);
    }
    if (e.kind == "line" && e.x == mark->x) line = true;
  }
  engine::gfx::TraceEnable(false);
  EXPECT_TRUE(text);
  EXPECT_TRUE(line);
}

TEST(TransDotTest, GridDotsSitSixtyFourApartAroundTheGuiCentre) {
  const double cx = engine::gfx::View().guiW / 2, cy = engine::gfx::View().guiH / 2;
  struct Case {
    int i, j, ring;
  };
  for (const Case c : {Case{0, 0, 0}, Case{2, -1, 2}, Case{-3, 1, 3}, Case{1, -4, 4}}) {
    const TransDot d(c.i, c.j);
    EXPECT_EQ(d.circle, c.ring) << c.i << "," << c.j;
    EXPECT_DOUBLE_EQ(d.x, cx + c.i * 64);
    EXPECT_DOUBLE_EQ(d.y, cy + c.j * 64);
    EXPECT_DOUBLE_EQ(d.scale, 0.5);
    EXPECT_DOUBLE_EQ(d.size, 64);
  }
}

}  // namespace
