// The game object: pause and context rules, the one-second tick and the boost offer.
#include <gtest/gtest.h>

#include "frame/ads.h"
#include "frame/stats.h"
#include "tests/frame/game_fixture.h"
#include "ui/services.h"

namespace {

class GameObjectTest : public fdtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Boot(3);
    AdsSetRewardedReady(false);
  }
  void TearDown() override {
    AdsSetRewardedReady(false);
    GameTest::TearDown();
  }
};

TEST_F(GameObjectTest, PauseFollowsTheStateTable) {
  struct Case {
    const char* from;
    const char* call;
    bool result;
    const char* to;
  };
  const Case cases[] = {
      {"gameRunning", "pause", true, "gamePaused"},
      {"gamePaused", "pause", true, "gameRunning"},
      {"gameWaiting", "pause", false, "gameWaiting"},
      {"gameOver", "pause", false, "gameOver"},
      {"gameRunning", "silent", true, "gamePaused"},
      {"gamePaused", "silent", false, "gamePaused"},
      {"gamePaused", "unpause", true, "gameRunning"},  // release 6: at once
      {"gameRunning", "unpause", true, "gameRunning"},
      {"gameOver", "unpause", true, "gameOver"},
  };
  for (const Case& c : cases) {
    G().state = c.from;
    bool result = true;
    const std::string call = c.call;
    if (call == "pause") result = GamePause();
    else if (call == "silent") result = GamePauseSilent();
    else GameUnpause();
    EXPECT_EQ(result, c.result) << c.from << " " << c.call;
    EXPECT_EQ(G().state, c.to) << c.from << " " << c.call;
  }
}

TEST_F(GameObjectTest, ContextTests) {
  struct Case {
    int context;
    bool game, shop, select;
  };
  const Case cases[] = {{1, false, false, false}, {2, true, false, false},
                        {3, false, true, false},  {4, false, false, false},
                        {5, false, false, true}};
  for (const Case& c : cases) {
    GameSetContext(c.context);
    EXPECT_EQ(G().context, c.context);
    EXPECT_EQ(IsGameContext(), c.game) << c.context;
    EXPECT_EQ(InShopMode(), c.shop) << c.context;
    EXPECT_EQ(InSelectMode(), c.select) << c.context;
  }
  GameSetState("gamePaused", true);
  EXPECT_EQ(G().context, 5);  // pausing keeps the context
  GameSetState("gameRunning");
  EXPECT_EQ(G().context, 2);
}

TEST_F(GameObjectTest, TheTickCountsOnlyRunningPlayAfterTheFirstInput) {
  const double timePlayed = StatRun("timePlayed");
  Steps(130);
  EXPECT_EQ(G().time, 0);  // no first input yet
  G().isPlaying = true;
  G().needsSaving = true;
  const int before = G().alarm[0];
  Steps(before);
  EXPECT_EQ(G().time, 1);
  EXPECT_EQ(G().timeSinceBoost, 1);
  EXPECT_EQ(StatRun("timePlayed"), timePlayed + 1);
  EXPECT_EQ(*StatTotal("timePlayed"), timePlayed + 1);
  GamePauseSilent();
  Steps(120);
  EXPECT_EQ(G().time, 1);  // paused: frozen
  EXPECT_EQ(G().alarm[0] > 0, true);  // but the alarm keeps re-arming
  GameUnpause();
  Steps(60);
  EXPECT_EQ(G().time, 2);
}

TEST_F(GameObjectTest, BoostOfferRotatesAndWaitsForAFirstPlayToGetGoing) {
  AdsSetRewardedReady(true);
  G().isPlaying = true;
  G().time = 19;
  G().timeSinceBoost = 16;
  // A first play with few orders: no offer yet.
  Steps(G().alarm[0]);
  EXPECT_EQ(G().lastBoostIndex, 0);
  EXPECT_EQ(G().time, 20);

  C().firstPlayEver = false;
  G().time = 29;
  Steps(60);
  EXPECT_EQ(GuiBoostButton().arg, "moveSpeed");
  EXPECT_TRUE(GuiBoostButton().canBeActive);
  EXPECT_DOUBLE_EQ(GuiBoostButton().scale, 0);
  EXPECT_DOUBLE_EQ(GuiBoostButton().bump, 0.3);
  EXPECT_EQ(G().lastBoostIndex, 1);

  // "capacity" already running: the button keeps its offer, the rotation moves on.
  G().boosts["capacity"] = {{"time", 60}};
  G().time = 39;
  Steps(60);
  EXPECT_EQ(GuiBoostButton().arg, "moveSpeed");
  EXPECT_EQ(G().lastBoostIndex, 2);
  G().time = 49;
  Steps(60);
  EXPECT_EQ(GuiBoostButton().arg, "income");
  EXPECT_EQ(G().lastBoostIndex, 0);  // wraps

  // No rewarded advert: the offer is skipped and the rotation does not move.
  AdsSetRewardedReady(false);
  G().time = 59;
  Steps(60);
  EXPECT_EQ(G().lastBoostIndex, 0);
}

TEST_F(GameObjectTest, ModeAndModTables) {
  GameSetMode("sandbox");
  EXPECT_TRUE(Sandbox());
  EXPECT_TRUE(GameMode("sandbox"));
  GameModsReset();
  EXPECT_EQ(Mod("mBiome"), "forest");
  EXPECT_TRUE(ModIs("default"));
  EXPECT_TRUE(Mod("nothing").is_null());
  // The level controller spawned player 0's chef a frame after the game started.
  ASSERT_NE(GameGetPlayer(), nullptr);
  EXPECT_EQ(GameGetPlayer(0), GameGetPlayer());
  EXPECT_EQ(GameGetPlayer(5), nullptr);
}

}  // namespace
