// The real game through the headless runner: the chef walks for a while, the developer key
// takes every chef down, the level ends the game and the game-over screen lists the run's
// statistics, with the best so far starred.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/scenarios/runner_fixture.h"

namespace {

using fdtest::HeadlessRunner;
using Dump = nlohmann::ordered_json;

// Walking right from frame 10 starts the play clock; at frame 200 the chefs go down, and the
// level ends the game 150 frames later.
constexpr const char* kScript =
    "10 key down Right\n190 key up Right\n"
    "200 key down End\n201 key up End\n";
constexpr int kFrames = 480;

TEST_F(HeadlessRunner, TheGameOverScreenListsTheRunsStatistics) {
  std::ofstream(dir_ / "script.txt") << kScript;
  ASSERT_EQ(Run("--headless --dev --frames " + std::to_string(kFrames) + " --input " +
                P("script.txt") + " --screenshot " + std::to_string(kFrames - 1) + ":" +
                P("over.png") + " --dump-state " + P("over.json")),
            0)
      << err_;
  const Dump dump = fdtest::ReadDump(dir_ / "over.json");
  const Dump* game = fdtest::FindInstance(dump, "Game");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ((*game)["state"], "gameOver");
  const Dump* panel = fdtest::FindInstance(dump, "MenuStats");
  ASSERT_NE(panel, nullptr) << "no statistics panel";
  EXPECT_EQ((*panel)["title"], "Statistics");
  EXPECT_TRUE((*panel)["didAppear"].get<bool>());
  const Dump& rows = (*panel)["rows"];
  std::vector<std::string> labels;
  for (const auto& r : rows) labels.push_back(r["label"]);
  EXPECT_EQ(labels, (std::vector<std::string>{"TIME PLAYED", "WAVE 10", "WAVES CLEARED",
                                              "ENEMIES DEFEATED", "DAMAGE DEALT", "LEVEL UPS"}));
  ASSERT_EQ(rows.size(), 6u);
  // Some seconds of play (the clock runs on until the game ends), on a clock; no tenth wave in
  // a restaurant.
  const std::string played = rows[0]["value"];
  EXPECT_TRUE(std::regex_match(played, std::regex("00:0[2-6]"))) << played;
  EXPECT_EQ(rows[1]["value"], "???");
  EXPECT_EQ(rows[3]["value"], 0);
  // The first run beats the empty best: its time row earns the star, lit by now.
  EXPECT_TRUE(rows[0]["compared"].get<bool>());
  EXPECT_TRUE(rows[0]["better"].get<bool>());
  EXPECT_TRUE(rows[0]["star"].get<bool>());
  EXPECT_FALSE(rows[3]["compared"].get<bool>());
  bool overMenu = false;
  for (const auto& rec : dump["instances"])
    overMenu = overMenu || (rec["kind"] == "Menu" && rec["ID"] == "menuGameOver");
  EXPECT_TRUE(overMenu) << "the game-over buttons stand below it";
}

}  // namespace

namespace {

// A screen that opens closes the one below: the developer's upgrade dialog, left up when the
// chefs go down, is gone once the game-over menu is up.
TEST_F(HeadlessRunner, TheGameOverMenuClosesAnUpgradeDialogLeftUp) {
  std::ofstream(dir_ / "script.txt")
      << "10 key down Right\n60 key up Right\n"
         "100 key down Left Ctrl\n101 key down E\n102 key up E\n103 key up Left Ctrl\n"
         "200 key down End\n201 key up End\n";
  ASSERT_EQ(Run("--headless --dev --release 6 --frames 520 --input " + P("script.txt") +
                " --dump-state " + P("over.json")),
            0)
      << err_;
  const Dump dump = fdtest::ReadDump(dir_ / "over.json");
  const Dump* game = fdtest::FindInstance(dump, "Game");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ((*game)["state"], "gameOver");
  bool overMenu = false;
  for (const auto& rec : dump["instances"]) {
    overMenu = overMenu || (rec["kind"] == "Menu" && rec["ID"] == "menuGameOver");
    EXPECT_FALSE(rec["kind"] == "MenuPopup" && rec["ID"] == "popupUpgrades")
        << "the upgrade dialog is still over the game-over menu";
    EXPECT_NE(rec["kind"], "UpgradeItem");
  }
  EXPECT_TRUE(overMenu);
}

}  // namespace
