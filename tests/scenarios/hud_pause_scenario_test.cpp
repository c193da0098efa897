// The HUD and the pause screens played through the real executable: coins come in and the coin
// counter shows them; the HUD's pause button pauses and Enter on the focused Resume resumes;
// Escape pauses and resumes; Restart asks with the stocks the coins buy, and confirming starts a
// fresh map holding them.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/scenarios/runner_fixture.h"

namespace {

using fdtest::HeadlessRunner;
using fdtest::ReadDump;
using Dump = nlohmann::ordered_json;

const Dump* Find(const Dump& d, const std::string& kind) { return fdtest::FindInstance(d, kind); }

using fdtest::ClickLine;
using fdtest::FindButton;
using fdtest::KeyLine;

std::string Window(const Dump& d, const Dump& rec) { return fdtest::WindowPoint(d, rec); }

TEST_F(HeadlessRunner, CoinsShowPauseAndResumeAndARestartCarriesTheStocks) {
  // The developer coin key earns two stocks' worth and more (serving is the customers'
  // scenario).
  std::string script;
  for (int i = 0; i < 7; ++i) script += KeyLine(100 + 4 * i, "I");
  script += ClickLine(160, "1244 48");  // the HUD's pause button, top right
  script += KeyLine(220, "Return");     // Resume has the focus
  script += KeyLine(260, "Escape");
  script += KeyLine(300, "Escape");
  script += KeyLine(340, "Escape");  // paused again, for the restart
  auto run = [&](int frames, const std::string& name) {
    std::ofstream(dir_ / "script.txt") << script;
    EXPECT_EQ(Run("--headless --dev --frames " + std::to_string(frames) + " --input " +
                  P("script.txt") + " --dump-state " + P(name.c_str())),
              0)
        << err_;
    return ReadDump(dir_ / name);
  };

  // Paused, resumed, paused, resumed and paused again: each step that failed would leave
  // the game running at the end.
  const Dump pausedAgain = run(400, "again.json");
  const Dump* game = Find(pausedAgain, "Game");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ((*game)["state"], "gamePaused");
  const double coins = (*game)["coins"].get<double>();
  EXPECT_GE(coins, 700) << "the coin key";
  const Dump& hud = (*Find(pausedAgain, "Camera"))["hud"];
  EXPECT_EQ(hud["coins"]["text"], std::to_string(static_cast<long>(coins)));
  EXPECT_TRUE(hud["coins"]["canBeActive"].get<bool>()) << "coins were collected: it shows";
  const Dump* resume = FindButton(pausedAgain, "btnResume");
  ASSERT_NE(resume, nullptr) << "the pause menu is up";
  EXPECT_TRUE((*resume)["focused"].get<bool>());
  const Dump* restart = FindButton(pausedAgain, "btnCallback", "RESTART");
  ASSERT_NE(restart, nullptr);
  const int bonus = (*restart)["stockBonus"].get<int>();
  EXPECT_EQ(bonus, static_cast<int>(coins) / 300);
  script += ClickLine(410, Window(pausedAgain, *restart));

  const Dump asked = run(470, "asked.json");
  const Dump* question = nullptr;
  for (const auto& rec : asked["instances"])
    if (rec["kind"] == "Menu" && rec["ID"] == "menuRestart") question = &rec;
  ASSERT_NE(question, nullptr) << "the restart question is up";
  const long missing = 300 - static_cast<long>(coins) % 300;
  EXPECT_NE((*question)["info"].get<std::string>().find("Save " + std::to_string(missing)),
            std::string::npos)
      << (*question)["info"];
  const Dump* confirm = FindButton(asked, "btnCallback", "RESTART");
  ASSERT_NE(confirm, nullptr);
  script += ClickLine(480, Window(asked, *confirm));

  const Dump fresh = run(640, "fresh.json");
  game = Find(fresh, "Game");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ((*game)["stats"].value("stocks", 0.0), bonus) << "the stocks the coins bought";
  EXPECT_EQ((*game)["coins"], 0) << "a fresh run";
  if (bonus > 0) {
    // The stocks open the restaurant's upgrade dialog, which pauses the fresh run.
    EXPECT_NE(Find(fresh, "MenuPopup"), nullptr);
    EXPECT_EQ((*game)["state"], "gamePaused");
  } else {
    EXPECT_EQ((*game)["state"], "gameRunning");
  }
}

}  // namespace

namespace {

// Paused among the starting coins as they fly in: while the game stands still nothing is
// picked up and no trigger fires, so the purse the pause menu shows stays as it is.
TEST_F(HeadlessRunner, APausedGamePicksUpNothingAndFiresNoTrigger) {
  std::ofstream(dir_ / "script.txt") << "30 key down Down\n75 key up Down\n"
                                     << KeyLine(55, "Escape");
  auto run = [&](int frames, const std::string& name) {
    EXPECT_EQ(Run("--headless --release 6 --frames " + std::to_string(frames) + " --input " +
                  P("script.txt") + " --dump-state " + P(name.c_str())),
              0)
        << err_;
    return ReadDump(dir_ / name);
  };
  // A coin already flying to the bag when the pause came lands; nothing starts after.
  const Dump early = run(130, "early.json");
  const Dump late = run(300, "late.json");
  for (const Dump* d : {&early, &late}) {
    const Dump* game = Find(*d, "Game");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ((*game)["state"], "gamePaused");
  }
  const Dump& g0 = *Find(early, "Game");
  const Dump& g1 = *Find(late, "Game");
  EXPECT_EQ(g1["coins"], g0["coins"]) << "coins came in while paused";
  EXPECT_EQ(g1["runStats"]["coinsCollected"], g0["runStats"]["coinsCollected"]);
  const Dump* chef0 = Find(early, "PlayerFighter");
  const Dump* chef1 = Find(late, "PlayerFighter");
  ASSERT_NE(chef0, nullptr);
  ASSERT_NE(chef1, nullptr);
  EXPECT_EQ((*chef1)["bag"], (*chef0)["bag"]) << "the bag filled while paused";
}

}  // namespace
