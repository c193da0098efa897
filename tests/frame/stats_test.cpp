// The stats store: which operation touches which store, loading, best values, HUD counters.
#include <gtest/gtest.h>

#include "characters/chef.h"
#include "frame/stats.h"
#include "tests/frame/game_fixture.h"
#include "ui/services.h"

namespace {

// Exercises the run, total and best stores in the config, the per-game stats, and the HUD counters
// made from them. StatInc and StatChange write run and total together and raise a notice, while
// the other setters touch a single store. RunStatsLoad replaces the run store, BestStatsCheck
// lifts best values from it, and StatUpdateStrings turns values into counter texts. The notice
// listener is a plain function, so its count lives in this global and has to be zeroed before each
// use.
int gStatNotices = 0;
void CountStatNotices(const Notice& n) {
  if (n.kind == NoticeKind::kStat) ++gStatNotices;
}

class StatsStore : public fdtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Boot(3);
  }
};

TEST_F(StatsStore, RegistrationGivesZeroTotalsFourBestsAndAnOutputsRecord) {
  EXPECT_EQ(C().statsTotal.size(), 28u);  // 27 keys and outputs
  EXPECT_EQ(C().statsTotal.begin().key(), "timePlayed");
  EXPECT_TRUE(C().statsTotal["outputs"].is_object());
  EXPECT_EQ(C().statsBest.size(), 4u);
  // An empty result means that the stat is not registered in that store, which differs from a
  // registered stat whose value is 0. Stat() makes no such difference and reads 0 for an unknown
  // name.
  EXPECT_FALSE(StatTotal("neverRegistered"));
  EXPECT_FALSE(StatBest("coins"));
  EXPECT_EQ(*StatBest("coinsCollected"), 0);
  EXPECT_EQ(Stat("anything"), 0);
}

TEST_F(StatsStore, EachOperationTouchesOnlyItsStores) {
  struct Case {
    const char* op;
    double run, total, best;
    bool saveFlag;
    int hookCalls;
  };
  const Case cases[] = {
      {"StatInc", 1, 1, 0, false, 1},
      {"StatChange", 5, 5, 0, false, 1},
      {"StatRunSet", 7, 0, 0, false, 0},
      {"StatRunChange", 2, 0, 0, false, 0},
      {"StatTotalSet", 0, 9, 0, false, 0},
      {"StatTotalSetSave", 0, 9, 0, true, 0},
      {"StatTotalChangeSave", 0, 1, 0, true, 0},
      {"BestStatSet", 0, 0, 4, false, 0},
  };
  const std::string key = "coinsCollected";
  for (const Case& c : cases) {
    // The run store is emptied rather than set to 0, so rows expecting a run value of 0 also show
    // that StatRun reads 0 for an absent key.
    C().statsRun = Json::object();
    C().statsTotal[key] = 0;
    C().statsBest[key] = 0;
    C().saveNeeded = false;
    gStatNotices = 0;
    NoticeListen(&CountStatNotices, NoticePlace::kReaction);
    const std::string op = c.op;
    if (op == "StatInc") StatInc(key);
    else if (op == "StatChange") StatChange(key, 5);
    else if (op == "StatRunSet") StatRunSet(key, 7);
    else if (op == "StatRunChange") StatRunChange(key, 2);
    else if (op == "StatTotalSet") StatTotalSet(key, 9);
    else if (op == "StatTotalSetSave") StatTotalSet(key, 9, true);
    else if (op == "StatTotalChangeSave") StatTotalChange(key, 1, true);
    else if (op == "BestStatSet") BestStatSet(key, 4);
    // Removed in every round, because the next one registers the same function again.
    NoticeUnlisten(&CountStatNotices);
    EXPECT_EQ(StatRun(key), c.run) << op;
    EXPECT_EQ(*StatTotal(key), c.total) << op;
    EXPECT_EQ(*StatBest(key), c.best) << op;
    EXPECT_EQ(C().saveNeeded, c.saveFlag) << op;
    EXPECT_EQ(gStatNotices, c.hookCalls) << op;
  }
}

TEST_F(StatsStore, RunLoadCopiesOnlyKnownKeysAndOutputs) {
  RunStats() = Json::object();  // a run store never reset (the fresh map resets it)
  StatOutChange("juice");  // before the first reset: nothing to count into
  EXPECT_EQ(StatOut("juice"), 0);
  // "kills" is not a registered stat and is dropped. The loaded count of 3 juices is the base for
  // StatOutInc below, which returns 4.
  RunStatsLoad(Json::parse(R"({"coins":40,"outputs":{"juice":3},"kills":2})"));
  EXPECT_EQ(Stat("coins"), 40);
  EXPECT_EQ(StatOut("juice"), 3);
  EXPECT_FALSE(C().statsRun.contains("kills"));
  EXPECT_EQ(StatOutInc("juice"), 4);
  // Without an argument the run store starts afresh, so coins are 0 again and the first honey
  // counts as 1.
  RunStatsLoad();
  EXPECT_EQ(Stat("coins"), 0);
  EXPECT_EQ(StatOutInc("honey"), 1);
}

TEST_F(StatsStore, BestValuesRiseOnlyAboveTheBest) {
  struct Case {
    double run, best, after;
  };
  // An equal value leaves the best alone: 300 against 300 stays, and only 301 replaces it.
  for (const Case& c : {Case{250, 300, 300}, Case{300, 300, 300}, Case{301, 300, 301}}) {
    StatRunSet("coinsCollected", c.run);
    BestStatSet("coinsCollected", c.best);
    StatRunSet("coins", 1000);  // no best value: never touched
    BestStatsCheck();
    EXPECT_EQ(*StatBest("coinsCollected"), c.after) << c.run;
    EXPECT_FALSE(StatBest("coins"));
  }
}

TEST_F(StatsStore, HudCountersShowPaddedValues) {
  struct Case {
    double coins;
    const char* text;
    bool draw;
  };
  // Coins are padded to three digits but never cut, so 1234 stays whole. At 0 the text is still
  // made, but the counter is not drawn.
  for (const Case& c : {Case{7, "007", true}, Case{50, "050", true}, Case{1234, "1234", true},
                        Case{0, "000", false}}) {
    StatRunSet("coins", c.coins);
    StatUpdateStrings();
    EXPECT_EQ(GuiCounters()[0].text, c.text);
    EXPECT_EQ(GuiCounters()[0].draw, c.draw);
  }
  GameStatSet("stocks", 3);
  StatUpdateStrings();
  EXPECT_EQ(GuiCounters()[1].text, "03");
  GameStatSet("stocks", 0);
  G().canAffordStock = false;
  StatUpdateStrings();
  EXPECT_FALSE(GuiCounters()[1].draw);
  // The coins are still 0 from the last row above, so it is the flag set by hand that brings the
  // empty stock counter on show.
  G().canAffordStock = true;
  StatUpdateStrings();
  EXPECT_EQ(GuiCounters()[1].text, "00");
  EXPECT_TRUE(GuiCounters()[1].draw);
  // The flag follows the coins against the price of a stock (300 with no upgrades).
  StatRunSet("coins", 299);
  StatUpdateStrings();
  EXPECT_FALSE(G().canAffordStock);
  StatRunSet("coins", 300);
  StatUpdateStrings();
  EXPECT_TRUE(G().canAffordStock);
}

TEST_F(StatsStore, GameStatsCountPerGame) {
  EXPECT_EQ(GameStat("stocks"), 0);
  EXPECT_EQ(GameStatChange("stocks"), 1);
  EXPECT_EQ(GameStatChange("stocks", 2), 3);
  // No StatUpdateStrings call comes before this: changing the game stat already renews the
  // counter's text.
  EXPECT_EQ(GuiCounters()[1].text, "03");
}

}  // namespace

namespace {

TEST_F(StatsStore, HpStaysWithinItsRange) {
  auto* chef = static_cast<Player*>(GameGetPlayer(0));
  ASSERT_NE(chef, nullptr);
  chef->hpMax = 100;
  chef->hp = 30;
  // 30 - 50 would be -20 and is held at 0; then 0 + 500 is held at hpMax, 100.
  StatHpChange(*chef, -50);
  EXPECT_EQ(chef->hp, 0);
  StatHpChange(*chef, 500);
  EXPECT_EQ(chef->hp, 100);
}

}  // namespace
