// Buying upgrades through the real executable: stocks bought in the restaurant dialog, then the
// chef walks onto his upgrade zone, buys a tier in select mode for free and leaves with Escape.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <fstream>
#include <string>

#include "tests/scenarios/runner_fixture.h"

namespace {

using fdtest::HeadlessRunner;
using fdtest::ReadDump;
using Dump = nlohmann::ordered_json;
namespace fs = std::filesystem;

const Dump* Find(const Dump& d, const std::string& kind) {
  for (const auto& rec : d["instances"])
    if (rec["kind"] == kind) return &rec;
  return nullptr;
}

class UpgradeShopScenario : public HeadlessRunner {
 protected:
  void Script(const char* name, const std::string& lines) { std::ofstream(dir_ / name) << lines; }
};

TEST_F(UpgradeShopScenario, TheDialogSellsForStocksAndSelectModeForCoins) {
  // A first game with every zone bought, saved.
  Script("first.txt",
         "20 key down Left Ctrl\n21 key down U\n22 key up U\n23 key up Left Ctrl\n"
         "40 key down Down\n41 key up Down\n");
  ASSERT_EQ(Run("--headless --dev --frames 150 --seed 1 --input " + P("first.txt"), "data"), 0)
      << err_;
  // The stocks a restart would have brought.
  const fs::path save = dir_ / "data" / "fennodrip-save1.json";
  Dump saved = ReadDump(save);
  saved["stats"]["stocks"] = 5;
  std::ofstream(save) << saved.dump();
  fs::copy(dir_ / "data", dir_ / "data_open", fs::copy_options::recursive);

  Script("shop.txt",
         // The dialog (developer key), a press on its middle card, then its check mark.
         "60 key down Left Ctrl\n61 key down E\n62 key up E\n63 key up Left Ctrl\n"
         "140 mouse move 640 400\n141 mouse down left 640 400\n142 mouse up left 640 400\n"
         "170 mouse move 640 610\n171 mouse down left 640 610\n172 mouse up left 640 610\n"
         // To the chef's upgrade zone, then onto the speed zone, then Escape.
         "240 key down Up\n325 key up Up\n325 key down Right\n383 key up Right\n"
         "600 key down Left\n624 key up Left\n624 key down Up\n655 key up Up\n"
         "760 key down Escape\n761 key up Escape\n");
  ASSERT_EQ(Run("--headless --dev --frames 800 --seed 1 --input " + P("shop.txt") +
                    " --dump-state " + P("dialog.json") + " --screenshot 139:" + P("dialog.png") +
                    " --screenshot 740:" + P("select.png"),
                "data"),
            0)
      << err_;
  // The same run stopped while the dialog is up names the middle card (the kinds are drawn at
  // random, so the test reads which one it got).
  ASSERT_EQ(Run("--headless --dev --frames 140 --seed 1 --input " + P("shop.txt") +
                    " --dump-state " + P("open.json"),
                "data_open"),
            0)
      << err_;
  std::vector<const Dump*> cards;
  const Dump open = ReadDump(dir_ / "open.json");
  for (const auto& rec : open["instances"])
    if (rec["kind"] == "UpgradeItem" && rec["target"] == "Game") cards.push_back(&rec);
  ASSERT_EQ(cards.size(), 3u) << "three distinct restaurant upgrades";
  std::sort(cards.begin(), cards.end(),
            [](const Dump* a, const Dump* b) { return (*a)["x"] < (*b)["x"]; });
  const Dump& middle = *cards[1];
  ASSERT_EQ(middle["currency"], "stocks");

  const Dump d = ReadDump(dir_ / "dialog.json");
  const Dump* game = Find(d, "Game");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ((*game)["upgrades"], (Dump{{middle["upgrade"].get<std::string>(), 1}}))
      << "the middle card";
  EXPECT_EQ((*game)["stats"]["stocks"], 5 - middle["price"].get<double>()) << "paid in stocks";
  EXPECT_EQ((*game)["context"], 2) << "back in the game";
  EXPECT_EQ((*game)["state"], "gameRunning");
  const Dump* chef = Find(d, "PlayerFighter");
  ASSERT_NE(chef, nullptr);
  EXPECT_EQ((*chef)["upgrades"], (Dump{{"moveSpeed", 1}}));
  EXPECT_EQ((*chef)["derived"]["mSpeedMax"], 8.5) << "8 + own 1 x 0.5";
  EXPECT_EQ((*chef)["basey"], 1548) << "put below the upgrade zone";
  EXPECT_EQ(Find(d, "SelectMode"), nullptr);
  EXPECT_EQ(Find(d, "UpgradeItem"), nullptr);
  EXPECT_EQ(Find(d, "MenuPopup"), nullptr);
  EXPECT_TRUE(fs::file_size(dir_ / "dialog.png") > 0 && fs::file_size(dir_ / "select.png") > 0);
}

}  // namespace
