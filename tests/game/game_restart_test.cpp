// The earlier game's start routines: unreached by this game, still sound.
#include "frame/game_restart.h"

#include "progress/level_control.h"
#include "engine/services/analytics.h"
#include "frame/stats.h"
#include "legacy/tutorial.h"
#include "tests/frame/game_fixture.h"

namespace {

// Calls the start, endless and exit routines on a booted game and reads the outcome from the game
// state, the room name, the run statistics and the sent analytics events. Each test goes through
// Play first, which steps until both the game and its level control exist.
class GameRestartTest : public fdtest::GameTest {
 protected:
  void Play() {
    Boot(3);
    for (int i = 0; i < 200 && !(GetGame() && GetLevelControl()); ++i) Steps(1);
    ASSERT_NE(GetLevelControl(), nullptr);
  }
};

TEST_F(GameRestartTest, StartingAModeResetsTheGameAndEntersTheGameRoom) {
  Play();
  GameStartDefault();
  EXPECT_EQ(G().playerCount, 1);
  Steps(3);
  EXPECT_EQ(W().RoomName(), "RoomGame");
  struct Case {
    int month, day;
    const char* biome;
  };
  for (const Case& c : {Case{1, 1, "snow"}, Case{7, 1, "forest"}, Case{11, 25, "snow"}}) {
    engine::DateTime d;
    d.month = c.month;
    d.day = c.day;
    // Fixing the clock makes the biome depend on the row's date and not on the day the test runs:
    // January 1 and November 25 give snow, July 1 gives forest.
    engine::GameClock().UseFixed(d);
    EXPECT_EQ(GetStartBiome(), c.biome) << c.month << "/" << c.day;
  }
  GameModeItemClicked(Json{{"value", "tutorial"}});
  GameModeItemClicked(Json("not a card"));  // nothing breaks
  Steps(3);
  EXPECT_EQ(W().RoomName(), "RoomGame");
}

TEST_F(GameRestartTest, EndlessPlayGoesOnRunning) {
  Play();
  GameSetState("gameOver");
  GameEndless();
  EXPECT_EQ(G().state, "gameRunning");
  EXPECT_EQ(G().context, 2);
  EXPECT_TRUE(GetLevelControl()->endless);
  GameRestart();
  EXPECT_TRUE(G().isRestart);
}

TEST_F(GameRestartTest, LeavingTheTutorialIsReportedAndClearsTheRun) {
  Play();
  GameSetMode("tutorial");
  StatRunSet("coins", 40);
  // Each lesson on screen reports, unless it was finished.
  W().Create<Tutorial>(0, 0);
  W().Create<Tutorial>(0, 0)->logEnd = false;
  // Counting starts at this index, so events sent while booting are not taken for reports of the
  // exit. Of the two tutorials only the one with logEnd still set may add one.
  const std::size_t before = engine::analytics::SentEvents().size();
  GameExitPressed();
  EXPECT_EQ(StatRun("coins"), 0);
  const auto& sent = engine::analytics::SentEvents();
  ASSERT_GE(sent.size(), before);
  int reported = 0;
  for (std::size_t i = before; i < sent.size(); ++i)
    reported += sent[i].text == "Left the tutorial (0.0.2)" ? 1 : 0;
  EXPECT_EQ(reported, 1);
}

}  // namespace
