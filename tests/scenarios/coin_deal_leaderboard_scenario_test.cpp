// The fight room's developer keys for the earlier game's coin deal and leaderboard, through the
// real executable: F8 brings the card, a click pays 100 through the advert stand-in and then
// 50, and a failing advert (Shift + F8) keeps the 100 bonus; on the desktop store build F9
// shows the downloaded rows on the player's page and W and S page them.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "tests/scenarios/runner_fixture.h"

namespace {

using fdtest::FindAll;
using fdtest::FindInstance;
using fdtest::HeadlessRunner;
using fdtest::KeyLine;
using fdtest::ReadDump;
using Dump = nlohmann::ordered_json;

constexpr int kAdvert = 120;  // frames the advert stand-in plays

class FightKeys : public HeadlessRunner {
 protected:
  // Runs the fight room with the script for `frames` frames and returns its dump.
  Dump RunRoom(const std::string& script, int frames, const std::string& extra,
               const std::string& data = "") {
    {
      std::ofstream(dir_ / "input.txt") << script;
    }
    const int rc = Run("--headless --dev --room RoomFightTest --frames " + std::to_string(frames) +
                           " --input " + P("input.txt") + " --dump-state " + P("dump.json") +
                           " " + extra,
                       data);
    EXPECT_EQ(rc, 0) << err_;
    return ReadDump(dir_ / "dump.json");
  }
  static double Coins(const Dump& d) {
    return (*FindInstance(d, "Config"))["stats"]["run"].value("coins", 0.0);
  }
  // The coins once the room's own fight is over (its felled enemy's coin picked up), with no
  // advert watched.
  double SettledCoins() { return Coins(RunRoom(KeyLine(10, "F8"), 160, "--release 6")); }
  static const Dump& Deal(const Dump& d) { return (*FindInstance(d, "FightTestRun"))["coinDeal"]; }
  // The middle of the living card's press area, as a window point.
  static std::string CardPoint(const Dump& d) {
    const Dump* card = nullptr;
    for (const Dump* c : FindAll(d, "SpecialRewardButton"))
      if (!(*c)["hide"].get<bool>()) card = c;
    EXPECT_NE(card, nullptr);
    if (!card) return "0 0";
    const auto& a = (*card)["area"];
    Dump at = {{"x", (a[0].get<double>() + a[2].get<double>()) / 2},
               {"y", (a[1].get<double>() + a[3].get<double>()) / 2}};
    return fdtest::WindowPoint(d, at);
  }
  static std::string Click(int frame, const std::string& at) { return fdtest::ClickLine(frame, at); }
  static std::string ShiftF8(int frame) {
    return std::to_string(frame) + " key down Left Shift\n" + KeyLine(frame, "F8") +
           std::to_string(frame + 2) + " key up Left Shift\n";
  }
};

TEST_F(FightKeys, TheCoinDealPaysAHundredThroughTheAdvertThenFifty) {
  // Where the card rests once it has slid in.
  const Dump probe = RunRoom(KeyLine(10, "F8"), 80, "--release 6");
  const auto cards = FindAll(probe, "SpecialRewardButton");
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_TRUE((*cards[0])["isSpecial"]);
  EXPECT_EQ((*cards[0])["adValue"], 100);
  EXPECT_NEAR((*cards[0])["xOff"].get<double>(), -64, 1) << "slid in";
  const std::string at = CardPoint(probe);
  const double start = SettledCoins();

  const std::string first = KeyLine(10, "F8") + Click(80, at);
  // Halfway through the advert nothing is paid and the deal is only pending.
  const Dump during = RunRoom(first, 80 + kAdvert / 2, "--release 6");
  EXPECT_EQ(Coins(during), start);
  EXPECT_TRUE(Deal(during)["pending"]);
  EXPECT_TRUE(Deal(during)["open"]);

  const std::string both = first + KeyLine(240, "F8") + Click(310, at);
  const Dump paidOnce = RunRoom(both, 300, "--release 6");
  EXPECT_EQ(Coins(paidOnce), start + 100);
  EXPECT_FALSE(Deal(paidOnce)["open"]);
  EXPECT_FALSE(Deal(paidOnce)["pending"]);
  EXPECT_EQ((*FindInstance(paidOnce, "Config"))["cfg"]["cfgSpecialUsed"], true);
  const auto second = FindAll(paidOnce, "SpecialRewardButton");
  ASSERT_EQ(second.size(), 1u);
  EXPECT_FALSE((*second[0])["isSpecial"]);
  EXPECT_EQ((*second[0])["adValue"], 50);

  const Dump paidTwice = RunRoom(both, 310 + kAdvert + 40, "--release 6");
  EXPECT_EQ(Coins(paidTwice), start + 150);
  EXPECT_TRUE(FindAll(paidTwice, "SpecialRewardButton").empty()) << "both cards slid away";
}

TEST_F(FightKeys, AFailedAdvertKeepsTheFirstDeal) {
  const Dump probe = RunRoom(KeyLine(10, "F8"), 80, "--release 6");
  const std::string at = CardPoint(probe);
  const double start = SettledCoins();
  // Adverts fail: the click asks for one, it fails, nothing is paid and the deal stays.
  const std::string failed = ShiftF8(4) + KeyLine(10, "F8") + Click(80, at);
  const Dump afterFail = RunRoom(failed, 80 + kAdvert, "--release 6");
  EXPECT_EQ(Coins(afterFail), start);
  EXPECT_TRUE(Deal(afterFail)["open"]);
  EXPECT_FALSE(Deal(afterFail)["pending"]);
  EXPECT_FALSE((*FindInstance(afterFail, "Config"))["cfg"].contains("cfgSpecialUsed"));

  // Adverts work again: the next card still carries the bonus and pays 100.
  const std::string retry = failed + ShiftF8(210) + KeyLine(220, "F8") + Click(290, at);
  const Dump again = RunRoom(retry, 290, "--release 6");
  const auto cards = FindAll(again, "SpecialRewardButton");
  ASSERT_FALSE(cards.empty());
  EXPECT_TRUE((*cards.back())["isSpecial"]);
  EXPECT_EQ((*cards.back())["adValue"], 100);
  const Dump paid = RunRoom(retry, 290 + kAdvert + 40, "--release 6");
  EXPECT_EQ(Coins(paid), start + 100);
  EXPECT_FALSE(Deal(paid)["open"]);
}

TEST_F(FightKeys, OnTheDesktopStoreBuildTheLeaderboardOpensOnThePlayersPageAndPages) {
  Dump board = {{"player", "Pip"}, {"rows", Dump::array()}};
  for (int i = 0; i < 25; ++i)
    board["rows"].push_back({{"name", i == 12 ? "Pip" : "row" + std::to_string(i)},
                             {"points", 5000 - 100 * i}});
  board["rows"].push_back({{"name", "no points"}});  // left out, with a line
  std::ofstream(dir_ / "board.json") << board.dump();
  const std::string opts = "--release 10 --leaderboard " + P("board.json");

  struct Case {
    std::string keys;
    int page;
    int firstRank, lastRank;
  };
  const std::string open = KeyLine(10, "F9");
  const std::vector<Case> cases = {
      {open, 2, 11, 20},
      {open + KeyLine(40, "S"), 3, 21, 25},
      {open + KeyLine(40, "S") + KeyLine(50, "S"), 3, 21, 25},
      {open + KeyLine(40, "W"), 1, 1, 10},
      {open + KeyLine(40, "W") + KeyLine(50, "W") + KeyLine(60, "S"), 2, 11, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const Dump d = RunRoom(c.keys, 100, opts);
    const Dump* panel = FindInstance(d, "WidgetLeaderboard");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ((*panel)["pageCount"], 3);
    EXPECT_EQ((*panel)["page"], c.page);
    const auto& ranks = (*panel)["shownRanks"];
    ASSERT_EQ(ranks.size(), static_cast<std::size_t>(c.lastRank - c.firstRank + 1));
    EXPECT_EQ(ranks.front(), c.firstRank);
    EXPECT_EQ(ranks.back(), c.lastRank);
    int players = 0;
    for (const Dump* row : FindAll(d, "ScoreItem"))
      if (!(*row)["hide"].get<bool>() && (*row)["isPlayer"].get<bool>()) {
        ++players;
        EXPECT_EQ((*row)["text"], "13. Pip (3800)");
      }
    EXPECT_EQ(players, c.page == 2 ? 1 : 0) << "the player's row, on the player's page only";
  }
  EXPECT_NE(err_.find("no points"), std::string::npos) << "the bad row was named: " << err_;
}

TEST_F(FightKeys, ThePhoneBuildHasNoStoreRowsToShow) {
  std::ofstream(dir_ / "board.json") << R"({"player": "Pip", "rows": [{"name": "Ann", "points": 3}]})";
  const Dump d = RunRoom(KeyLine(10, "F9") + KeyLine(30, "S"), 60,
                         "--release 6 --leaderboard " + P("board.json"));
  const Dump* panel = FindInstance(d, "WidgetLeaderboard");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ((*panel)["pageCount"], 0);
  EXPECT_TRUE((*panel)["shownRanks"].empty());
  EXPECT_TRUE(FindAll(d, "ScoreItem").empty());
}

TEST_F(FightKeys, TheLeaderboardOptionBelongsToDeveloperRuns) {
  EXPECT_NE(Run("--headless --frames 5 --leaderboard " + P("none.json")), 0);
  EXPECT_NE(err_.find("--leaderboard belongs to --dev runs"), std::string::npos) << err_;
}

}  // namespace
