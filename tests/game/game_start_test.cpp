// Game start, the confirmed restart with its stock bonus, the Back action and game over.
#include "frame/game_start.h"

#include <gtest/gtest.h>

#include <string>

#include "characters/chef.h"
#include "progress/level_control.h"
#include "engine/io/files.h"
#include "frame/game_save.h"
#include "frame/stats.h"
#include "kitchen/coins.h"
#include "kitchen/map.h"
#include "kitchen/map_save.h"
#include "kitchen/station.h"
#include "tests/frame/game_fixture.h"

namespace {

// Boots the game to a map with stations, then calls the start, restart, Back and game over
// routines directly and checks what they leave behind. Results are read from the shared game
// state, the statistics, the level control and the files on disk. SavePath names the game's save,
// while DataFile() without a name is the separate file that game over writes.
class GameStartTest : public fdtest::GameTest {
 protected:
  void Start() {
    Boot(3);
    for (int i = 0; i < 100 && W().Count<Station>() == 0; ++i) Steps(1);
  }
  std::string SavePath() const { return DataFile(kGameSaveFile); }
};

TEST_F(GameStartTest, EveryStartRunsTheGameHoldingForTheFirstInput) {
  Start();
  EXPECT_EQ(G().state, "gameRunning");
  EXPECT_EQ(G().context, 2);
  EXPECT_FALSE(G().isPlaying);
  ASSERT_NE(GetLevelControl(), nullptr);
  EXPECT_TRUE(GetLevelControl()->firstLevelHold);
  ASSERT_EQ(G().xpLevels.size(), 30u);
  const double start[] = {0, 50, 152, 290, 460, 657, 880, 1125};
  // Checks the first eight thresholds one by one; the last two of the 30 are checked below, so a
  // change to the curve shows at either end.
  for (std::size_t i = 0; i < std::size(start); ++i) EXPECT_EQ(G().xpLevels[i], start[i]) << i;
  EXPECT_EQ(G().xpLevels[28], 10338);
  EXPECT_EQ(G().xpLevels[29], 10935);
  // A fresh map starts the run from zero and counts the goods of a first play.
  EXPECT_TRUE(RunStats()["outputs"].is_object());
  EXPECT_EQ(StatOutInc("apple"), 1);
}

TEST_F(GameStartTest, ARestartCarriesTheStocksTheCoinsBuyIntoAFreshGame) {
  struct Case {
    double coins;
    double held;
    double gameUpgrades;
    int stocks;
  };
  // The rows fit one stock for each full 300 coins, added to those held: 650 buys 2, 899 buys 2
  // and joins the 1 held to make 3, 400 buys 1 whatever the upgrades, and 299 buys none.
  for (const Case c :
       {Case{650, 0, 0, 2}, Case{899, 1, 0, 3}, Case{400, 0, 4, 1}, Case{299, 0, 0, 0}}) {
    const std::string name = std::to_string(static_cast<int>(c.coins));
    TearDown();
    SetUp();
    Start();
    G().playerCount = 2;
    CoinsChange(c.coins);
    GameStatSet("stocks", c.held);
    StatRunSet("gameUpgrades", c.gameUpgrades);
    ASSERT_TRUE(GameSave());
    const int stationsBefore = W().Count<Station>();
    // Placed after the count was taken, so the old map has one station more than stationsBefore.
    // The count can only match again once the map has been rebuilt.
    SpawnStation(2, 2, "juicer");

    GameRestartConfirmed();
    EXPECT_FALSE(C().firstPlayEver) << name;
    for (int i = 0; i < 10 && W().Count<Station>() != stationsBefore; ++i) Steps(1);
    Steps(2);
    EXPECT_EQ(W().Count<Station>(), stationsBefore) << name << ": a fresh forest";
    EXPECT_EQ(G().playerCount, 1) << name;
    EXPECT_EQ(GameStat("stocks"), c.stocks) << name;
    EXPECT_EQ(StatRun("coins"), 0) << name << ": the coins went into the stocks";
    EXPECT_EQ(StatRun("gameUpgrades"), 0) << name;
    EXPECT_EQ(G().stockBonus, 0) << name;
    EXPECT_FALSE(G().isPlaying) << name;
    if (c.stocks > 0) {
      EXPECT_FALSE(G().justRestarted) << name;
      EXPECT_GT(G().alarm[1], 0) << name << ": the upgrade choice follows";
      // A range and not an exact value, because frames have already run since the restart.
      EXPECT_LE(G().alarm[1], 45) << name;
      // Written at once, before any input: a quit now keeps the bonus.
      auto text = engine::FileReadText(SavePath());
      ASSERT_TRUE(text) << name;
      const Json save = Json::parse(*text);
      EXPECT_EQ(save["stats"]["stocks"], c.stocks) << name;
      EXPECT_EQ(save["maps"]["forest"]["stations"].size(), static_cast<std::size_t>(stationsBefore))
          << name;
      EXPECT_FALSE(G().needsSaving) << name;
    } else {
      EXPECT_TRUE(G().justRestarted) << name;
      EXPECT_FALSE(engine::FileExists(SavePath())) << name << ": the old game's save is gone";
    }
  }
}

TEST_F(GameStartTest, BackPausesAndResumesButNotDuringAnAdvert) {
  Start();
  // With an advert up, Back must leave the state alone; the same call pauses once the flag is
  // cleared.
  C().showingAd = true;
  GameEscPressed();
  EXPECT_EQ(G().state, "gameRunning");
  C().showingAd = false;
  GameEscPressed();
  EXPECT_EQ(G().state, "gamePaused");
  GameEscPressed();  // release 6 resumes at once
  EXPECT_EQ(G().state, "gameRunning");
  // Select mode takes Back before the pause does.
  GameSetContext(5);
  GameEscPressed();
  EXPECT_EQ(G().state, "gameRunning");
  GameSetContext(2);
  GameEscPressed();
  EXPECT_EQ(G().state, "gamePaused");
}

TEST_F(GameStartTest, GameEndRaisesTheBestsAndWritesTheDataFile) {
  Start();
  for (bool coop : {false, true}) {
    // Set again on each pass, since the solo pass raises the best to 99. The co-op pass must then
    // leave it at 5.
    BestStatSet("timePlayed", 5);
    StatRunSet("timePlayed", 99);
    G().isCoop = coop;
    C().showingAd = true;
    // Deleted first, so finding the file afterwards proves that this call to GameEnd wrote it.
    engine::FileDelete(DataFile());
    GameEnd("gameOver", true);
    EXPECT_EQ(G().state, "gameOver") << coop;
    EXPECT_FALSE(C().showingAd) << coop;
    EXPECT_EQ(*StatBest("timePlayed"), coop ? 5 : 99) << coop;
    EXPECT_TRUE(engine::FileExists(DataFile())) << coop;
  }
  EXPECT_STREQ(bool_word(true), "yes");
  EXPECT_STREQ(bool_word(false, "on", "off"), "off");
}

}  // namespace
