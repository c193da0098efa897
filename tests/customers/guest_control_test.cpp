// The customer controller: when customers and shoppers are sent in, the station reveal running
// its course, and the task bar ending when the mission has no task left.
#include "customers/guest_control.h"

#include <gtest/gtest.h>

#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_handle.h"
#include "engine/gfx/sprite_info.h"
#include "engine/gfx/view.h"
#include "frame/screen.h"
#include "frame/game.h"
#include "progress/onboarding.h"
#include "tests/customers/customers_fixture.h"

namespace {

class GuestControlTest : public fdtest::CustomersTest {
 protected:
  GuestControl& Control() { return *W().Create<GuestControl>(0, 0); }
  static int Shoppers() {
    int n = 0;
    for (Guest* g : Guests()) n += g->goalIndex == 8 ? 1 : 0;
    return n;
  }
};

TEST_F(GuestControlTest, TheFirstCustomerComesSixtyFramesAfterTheStartThenEveryFourToEightSeconds) {
  Station& entrance = Place("entrance", 0, 8);
  GuestControl& gc = Control();
  Steps(59);
  EXPECT_EQ(GuestsCount(), 0);
  Steps(1);
  ASSERT_EQ(GuestsCount(), 1);
  const Guest& g = *Guests()[0];
  EXPECT_EQ(std::abs(g.basex - entrance.x), 200);
  EXPECT_EQ(g.basey, GetCamera()->gameBottom);
  EXPECT_TRUE(gc.alarm[1] == 240 || gc.alarm[1] == 360 || gc.alarm[1] == 480) << gc.alarm[1];
}

TEST_F(GuestControlTest, NothingComesWhileTheGameIsPausedButTheTimerRunsOn) {
  Place("entrance", 0, 8);
  GuestControl& gc = Control();
  GameSetState("gamePaused", true);
  Steps(60);
  EXPECT_EQ(GuestsCount(), 0);
  EXPECT_GT(gc.alarm[1], 200);
}

TEST_F(GuestControlTest, AFullQueueLetsOnlyShoppersInAndAFreeOneOnlyCustomers) {
  struct Case {
    int queued;     // customers heading for the only entrance
    bool stand;
    int regulars;   // new customers heading for the entrance
    bool shoppers;  // some spawn rounds bring a shopper
  };
  for (const Case& c : {Case{4, true, 0, true}, Case{4, false, 0, false}, Case{0, true, 1, false},
                        Case{1, true, 1, false}}) {
    int regulars = 0, shoppers = 0;
    for (int round = 0; round < 30; ++round) {
      SetUp();
      engine::Rng().SetSeed(static_cast<std::uint64_t>(round));
      Station& entrance = Place("entrance", 0, 8);
      if (c.stand) Place("stand", -8, 8);
      for (int i = 0; i < c.queued; ++i) {
        Guest* g = W().Create<Guest>(100, 100);
        CharSetGoal(*g, Goal(&entrance, 2, 2));
      }
      const int before = GuestsCount();
      SpawnGuestIfNeeded();
      for (Guest* g : Guests()) {
        if (g->goalIndex == 8) ++shoppers;
        if (g->goalIndex == 2) ++regulars;
      }
      EXPECT_LE(GuestsCount() - before, c.regulars + (c.shoppers ? 1 : 0));
    }
    EXPECT_EQ(regulars, 30 * c.regulars) << c.queued << c.stand;
    EXPECT_EQ(shoppers > 0, c.shoppers) << c.queued << c.stand;
    if (c.shoppers) {
      EXPECT_LT(shoppers, 20);
    }
  }
}

TEST_F(GuestControlTest, WithMoreThanTwoCustomersAShopperMayJoinARegularOne) {
  int shoppers = 0;
  for (int round = 0; round < 30; ++round) {
    SetUp();
    engine::Rng().SetSeed(static_cast<std::uint64_t>(round));
    Place("entrance", 0, 8);
    Place("stand", -8, 8);
    Spawn();
    Spawn();
    SpawnGuestIfNeeded();
    shoppers += Shoppers();
  }
  EXPECT_GT(shoppers, 0);
  EXPECT_LT(shoppers, 20);
}

TEST_F(GuestControlTest, AStationRevealShowsItsTimeAndEnds) {
  GuestControl& gc = Control();
  GuestControlDiscovery() = DiscoveryInfo{};
  ASSERT_TRUE(gc.discovery.has_value());
  Steps(60);
  EXPECT_EQ(gc.discovery->hideTime, 0);
  EXPECT_EQ(gc.discovery->bgScale, 1);
  Steps(180);
  EXPECT_EQ(gc.discovery->time, 0);
  Steps(6);
  EXPECT_FALSE(gc.discovery.has_value());
}

TEST_F(GuestControlTest, AMissionWithNoTaskLeftEndsTheOnboarding) {
  GuestControl& gc = Control();
  Chef(1000, 1000);
  StatRunSet("timePlayed", 5);
  Steps(60);  // the first tick builds the mission
  MissionRecord* mission = GuestControlMission(gc);
  ASSERT_NE(mission, nullptr);
  EXPECT_TRUE(gc.isOnboarding);
  for (TaskRecord& t : mission->tasks) t.state.SetWhole(1);  // the last task just done
  for (int i = 0; i < 200 && gc.isOnboarding; ++i) Steps(1);
  EXPECT_FALSE(gc.isOnboarding);
  EXPECT_TRUE(gc.taskHidden);
}

TEST_F(GuestControlTest, EveryBoostTimerStaysInsideTheBottomEdge) {
  namespace gfx = engine::gfx;
  GuestControl& gc = Control();
  // Text state left behind by an earlier draw.
  gfx::SetTextOutline(0, gfx::kWhite);
  gfx::SetVAlign(gfx::VAlign::Bottom);
  const double lineH = gfx::TextHeight("00:00");
  struct Case {
    double w, h;
  };
  for (const Case& c : {Case{1280, 720}, Case{1280, 960}, Case{1280, 2276}, Case{1920, 1080}}) {
    gfx::SetGuiSize(c.w, c.h);
    gc.boosts.clear();
    for (const char* t : {"01:59", "00:42", "120"})
      gc.boosts.push_back({"moveSpeed", engine::gfx::SpriteHandle("sprite_boost_speed"), t});
    gfx::TraceEnable(true);
    gfx::TraceClear();
    gc.OnDrawGui();
    int texts = 0;
    for (const gfx::TraceEntry& e : gfx::Trace()) {
      if (e.kind != "text") continue;
      ++texts;
      // Top-aligned at a third of the size, with the four-pixel outline around it.
      EXPECT_LE(e.y + (lineH + 8) * 0.3, c.h) << e.text << " at " << c.w << "x" << c.h;
    }
    gfx::TraceEnable(false);
    EXPECT_EQ(texts, 3) << c.w << "x" << c.h;
  }
  gfx::SetVAlign(gfx::VAlign::Top);
}

// The running boosts stand in a column at the left edge, above the task bar wherever the bar
// reaches: their discs and times stay clear of it, outline and a small gap included, in every
// window shape and for the widest task labels.
TEST_F(GuestControlTest, TheBoostTimersStayClearOfTheTaskBar) {
  namespace gfx = engine::gfx;
  GuestControl& gc = Control();
  gfx::SetVAlign(gfx::VAlign::Top);
  const double lineH = gfx::TextHeight("00:00");
  const gfx::SpriteInfo* disc = gfx::SpriteGet(gfx::SpriteFind("sprite_boost_bg"));
  ASSERT_NE(disc, nullptr);
  constexpr double kGap = 4;
  struct Case {
    double w, h;  // the GUI layer: 1280 x 720, 1024 x 768, a 2:1 window, phones
  };
  for (const Case& c : {Case{1000, 562.5}, Case{1000, 750}, Case{1000, 500}, Case{562.5, 1000},
                        Case{550, 1191.7}}) {
    const bool portrait = c.h > c.w;
    OrientationUpdate(portrait ? 1 : 2);
    gfx::SetGuiSize(c.w, c.h);
    for (const char* label : {"PURCHASE A WHEAT FIELD", "GET A SHOPPING STAND", "HIRE A WORKER"}) {
      const std::string at = std::string(label) + " at " + std::to_string(int(c.w)) + "x" +
                             std::to_string(int(c.h));
      gc.isOnboarding = true;
      gc.taskHidden = false;
      gc.yOffTask = 0;
      gc.taskLabel = label;
      gc.taskLabelWidth = std::max(150.0, gfx::TextWidth(label));
      gc.boosts.clear();
      for (const char* t : {"01:59", "00:42", "00:05"})
        gc.boosts.push_back({"moveSpeed", gfx::SpriteHandle("sprite_boost_speed"), t});
      gfx::TraceEnable(true);
      gfx::TraceClear();
      gc.OnDrawGui();
      gfx::TraceEnable(false);
      // The bar's panel is the first box drawn; it runs to the right and down from its corner.
      double barX = -1, barY = -1;
      struct Box {
        double x1, y1, x2, y2;
        std::string what;
      };
      std::vector<Box> boosts;
      for (const gfx::TraceEntry& e : gfx::Trace()) {
        if (e.kind == "rect" && barX < 0) {
          barX = e.x;
          barY = e.y;
        } else if (e.kind == "sprite" && e.sprite == "sprite_boost_bg") {
          boosts.push_back({e.x - disc->xorigin, e.y - disc->yorigin,
                            e.x - disc->xorigin + disc->width, e.y - disc->yorigin + disc->height,
                            "disc"});
        } else if (e.kind == "text" && e.text.size() == 5 && e.text[2] == ':') {
          const double half = (gfx::TextWidth(e.text) + 8) * e.xscale / 2;
          boosts.push_back({e.x - half, e.y, e.x + half, e.y + (lineH + 8) * e.yscale, e.text});
        }
      }
      ASSERT_GE(barX, 0) << at;
      ASSERT_EQ(boosts.size(), 6u) << at;
      for (const Box& b : boosts) {
        EXPECT_TRUE(b.x2 + kGap <= barX || b.y2 + kGap <= barY)
            << b.what << " reaches " << b.x2 << "," << b.y2 << " over the bar from " << barX << ","
            << barY << ": " << at;
        EXPECT_GE(b.y1, 0) << b.what << ": " << at;
      }
    }
  }
  OrientationUpdate(2);
}

// Each task of the tutorial in turn comes up on the bar; most waits between tasks carry no
// label and switch in hidden (one once threw and ended the game after "Hire a worker").
TEST_F(GuestControlTest, EveryTutorialTaskSwitchesInAndTheWaitsStayHidden) {
  GuestControl& gc = Control();
  Chef(1000, 1000);
  StatRunSet("timePlayed", 5);
  Steps(60);
  MissionRecord* mission = GuestControlMission(gc);
  ASSERT_NE(mission, nullptr);
  const int count = static_cast<int>(mission->tasks.size());
  int waits = 0;
  for (int at = 0; at < count; ++at) {
    mission = GuestControlMission(gc);
    ASSERT_NE(mission, nullptr) << at;
    int i = 0;  // done before it, running, waiting after it
    for (TaskRecord& t : mission->tasks) {
      t.state.SetWhole(i < at ? kTaskCompleted : i == at ? kTaskActive : kTaskWaiting);
      ++i;
    }
    for (int f = 0; f < 300 && gc.task.index != at; ++f) Steps(1);
    ASSERT_EQ(gc.task.index, at);
    EXPECT_TRUE(gc.isOnboarding) << at;
    if (gc.task.label.empty()) {
      ++waits;
      EXPECT_TRUE(gc.taskHidden) << at;
    }
  }
  EXPECT_GT(waits, 0);
}

}  // namespace
