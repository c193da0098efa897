// Buying upgrades through the real executable: coins earned, then Restart from the pause menu
// carries them over as stocks, and the fresh game offers the restaurant's upgrades for them;
// then the chef walks onto his upgrade zone, buys a tier in select mode for free and walks off
// through the exit zone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/scenarios/runner_fixture.h"

namespace {

using fdtest::HeadlessRunner;
using fdtest::ReadDump;
using Dump = nlohmann::ordered_json;
namespace fs = std::filesystem;

const Dump* Find(const Dump& d, const std::string& kind) { return fdtest::FindInstance(d, kind); }

const Dump* ShownButton(const Dump& d, const std::string& id, const std::string& text = "") {
  return fdtest::FindButton(d, id, text);
}

std::string Window(const Dump& d, const Dump& rec) { return fdtest::WindowPoint(d, rec); }

std::string Click(int frame, const std::string& at) { return fdtest::ClickLine(frame, at); }

std::string Hold(int from, int to, const char* key) {
  return std::to_string(from) + " key down " + key + "\n" + std::to_string(to) + " key up " +
         key + "\n";
}

class UpgradeShopScenario : public HeadlessRunner {
 protected:
  // The game from the start with the script so far, stopped at the frame.
  Dump RunTo(int frames, const std::string& name, const std::string& extra = "") {
    std::ofstream(dir_ / "script.txt") << script_;
    EXPECT_EQ(Run("--headless --dev --seed 1 --frames " + std::to_string(frames) + " --input " +
                  P("script.txt") + " --dump-state " + P(name.c_str()) + extra),
              0)
        << err_;
    return ReadDump(dir_ / name);
  }
  std::string script_;
};

TEST_F(UpgradeShopScenario, ARestartWithStocksBuysForTheRestaurantThenTheChefShopsInSelectMode) {
  // Seven presses of the developer coin key: 700 coins, two stocks' worth; then the pause menu.
  for (int i = 0; i < 7; ++i) script_ += Hold(100 + 4 * i, 101 + 4 * i, "I");
  script_ += Hold(200, 201, "Escape");
  const Dump paused = RunTo(260, "paused.json");
  const Dump* restart = ShownButton(paused, "btnCallback", "RESTART");
  ASSERT_NE(restart, nullptr) << "the pause menu's Restart";
  script_ += Click(260, Window(paused, *restart));
  const Dump asked = RunTo(300, "asked.json");
  const Dump* confirm = ShownButton(asked, "btnCallback", "RESTART");
  ASSERT_NE(confirm, nullptr) << "the restart question";
  EXPECT_EQ((*confirm)["stockBonus"], 2);
  script_ += Click(300, Window(asked, *confirm));

  // The fresh game's alarm opens the dialog with three distinct restaurant upgrades.
  const Dump open = RunTo(400, "open.json");
  const Dump* game = Find(open, "Game");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ((*game)["stats"]["stocks"], 2) << "the coins became stocks";
  EXPECT_EQ((*game)["coins"], 0) << "a fresh run";
  EXPECT_EQ((*game)["state"], "gamePaused");
  const Dump* popup = Find(open, "MenuPopup");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ((*popup)["ID"], "popupUpgrades");
  std::vector<const Dump*> cards;
  std::set<std::string> kinds;
  for (const Dump* c : fdtest::FindAll(open, "UpgradeItem")) {
    EXPECT_EQ((*c)["target"], "Game");
    EXPECT_EQ((*c)["currency"], "stocks");
    EXPECT_LT((*c)["tier"].get<int>(), (*c)["maxTiers"].get<int>()) << "never a maxed kind";
    kinds.insert((*c)["upgrade"].get<std::string>());
    cards.push_back(c);
  }
  ASSERT_EQ(cards.size(), 3u);
  EXPECT_EQ(kinds.size(), 3u) << "distinct kinds";
  std::sort(cards.begin(), cards.end(),
            [](const Dump* a, const Dump* b) { return (*a)["x"] < (*b)["x"]; });
  const Dump middle = *cards[1];
  ASSERT_TRUE(middle["affordable"].get<bool>()) << middle;
  const Dump* done = ShownButton(open, "bgnDialogDone");
  ASSERT_NE(done, nullptr);
  script_ += Click(400, Window(open, middle)) + Click(430, Window(open, *done));

  // Every zone bought, the chef's upgrade zone among them; up to it, then right onto it.
  script_ += "480 key down Left Ctrl\n481 key down U\n482 key up U\n483 key up Left Ctrl\n";
  script_ += Hold(560, 672, "Up") + Hold(672, 734, "Right");
  const Dump shopping = RunTo(840, "shopping.json");
  const Dump* mode = Find(shopping, "SelectMode");
  ASSERT_NE(mode, nullptr) << "the chef's upgrade zone opened select mode";
  EXPECT_EQ((*Find(shopping, "Game"))["context"], 5);
  const Dump& zones = (*mode)["zones"];
  ASSERT_EQ(zones.size(), 3u) << "speed, capacity and the exit";
  EXPECT_EQ(zones[0]["targetId"], "moveSpeed");
  EXPECT_EQ(zones[0]["priceString"], "FREE") << "the chef's first tier of the run";
  EXPECT_EQ(zones[2]["targetId"], "btnExit");
  // Every card inside the view, whole.
  const Dump& view = (*Find(shopping, "Camera"))["view"];
  for (const Dump* c : fdtest::FindAll(shopping, "UpgradeItem")) {
    const Dump& r = (*c)["rect"];
    EXPECT_GE(r[1].get<double>(), view[1].get<double>()) << "card top in view";
    EXPECT_LE(r[3].get<double>(), view[3].get<double>());
  }

  // Onto the speed zone (up and to the left), then down onto the exit zone.
  script_ += Hold(840, 864, "Left") + Hold(864, 895, "Up");
  const Dump bought = RunTo(1000, "bought.json");
  mode = Find(bought, "SelectMode");
  ASSERT_NE(mode, nullptr) << "still shopping";
  EXPECT_EQ((*mode)["zones"][0]["tier"], 1);
  EXPECT_EQ((*mode)["zones"][0]["priceString"], "100") << "the next tier costs coins";
  EXPECT_EQ((*mode)["zones"][1]["priceString"], "50") << "the free tier is spent";
  script_ += Hold(1005, 1031, "Right") + Hold(1031, 1087, "Down");
  const Dump d = RunTo(1170, "after.json",
                       " --screenshot 399:" + P("dialog.png") + " --screenshot 990:" +
                           P("select.png"));
  game = Find(d, "Game");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ((*game)["upgrades"], (Dump{{middle["upgrade"].get<std::string>(), 1}}))
      << "the middle card";
  EXPECT_EQ((*game)["stats"]["stocks"], 2 - middle["price"].get<double>()) << "paid in stocks";
  EXPECT_EQ((*game)["context"], 2) << "back in the game";
  EXPECT_EQ((*game)["state"], "gameRunning");
  const Dump* chef = Find(d, "PlayerFighter");
  ASSERT_NE(chef, nullptr);
  EXPECT_EQ((*chef)["upgrades"], (Dump{{"moveSpeed", 1}}));
  EXPECT_EQ((*chef)["derived"]["mSpeedMax"], 8.5) << "8 + own 1 x 0.5";
  EXPECT_EQ((*chef)["derived"]["bagCapacity"], 2);
  // Coins the chef walks over on the way add to both; none left the purse.
  const Dump& before = *Find(shopping, "Game");
  EXPECT_EQ((*game)["coins"].get<double>() - before["coins"].get<double>(),
            (*game)["runStats"]["coinsCollected"].get<double>() -
                before["runStats"]["coinsCollected"].get<double>())
      << "the free tier took nothing";
  // Set down below the upgrade zone, not where the exit zone was.
  const Dump* upgradeZone = nullptr;
  for (const Dump* z : fdtest::FindAll(d, "Zone"))
    if ((*z)["type"] == 5 && (*z)["targetId"] == 0) upgradeZone = z;
  ASSERT_NE(upgradeZone, nullptr);
  EXPECT_EQ((*chef)["basex"], (*upgradeZone)["x"]);
  EXPECT_EQ((*chef)["basey"], (*upgradeZone)["y"].get<double>() + 200);
  EXPECT_EQ(Find(d, "SelectMode"), nullptr);
  EXPECT_EQ(Find(d, "UpgradeItem"), nullptr);
  EXPECT_EQ(Find(d, "MenuPopup"), nullptr);
  EXPECT_TRUE(fs::file_size(dir_ / "dialog.png") > 0 && fs::file_size(dir_ / "select.png") > 0);
}

}  // namespace

namespace {

// Back on the plate within the re-entry rest, standing still: the plate opens select mode once
// the rest is over, without a step off and on again.
TEST_F(UpgradeShopScenario, BackOnThePlateDuringItsRestOpensSelectModeWhenTheRestEnds) {
  // Every zone bought, the chef's upgrade zone among them; up to it, then right onto it.
  script_ += "100 key down Left Ctrl\n101 key down U\n102 key up U\n103 key up Left Ctrl\n";
  script_ += Hold(180, 292, "Up") + Hold(292, 354, "Right");
  const Dump shopping = RunTo(470, "shopping.json", " --release 6");
  ASSERT_NE(Find(shopping, "SelectMode"), nullptr) << "the plate opened select mode";
  // Escape leaves; the chef is set down 200 px below the plate and walks straight back up.
  script_ += Hold(480, 481, "Escape") + Hold(490, 512, "Up");
  const Dump back = RunTo(560, "back.json", " --release 6");
  EXPECT_EQ(Find(back, "SelectMode"), nullptr) << "the plate rests";
  const Dump* zone = nullptr;
  for (const Dump* z : fdtest::FindAll(back, "Zone"))
    if ((*z)["type"] == 5 && (*z)["targetId"] == 0) zone = z;
  ASSERT_NE(zone, nullptr);
  const Dump* chef = Find(back, "PlayerFighter");
  ASSERT_NE(chef, nullptr);
  EXPECT_NEAR((*chef)["basey"].get<double>(), (*zone)["y"].get<double>(), 60) << "back on it";
  EXPECT_NEAR((*chef)["basex"].get<double>(), (*zone)["x"].get<double>(), 1);
  const Dump again = RunTo(760, "again.json", " --release 6");
  EXPECT_NE(Find(again, "SelectMode"), nullptr) << "standing on the plate after its rest";
}

}  // namespace
