// The earlier game's shop counters, cards and widget grid in the fight room through the real
// executable: their developer keys show them; a counter sells its item once the coins cover it
// and the item is still owned after a relaunch; a grid flips one entry per press.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/scenarios/runner_fixture.h"

namespace {

using fdtest::ClickLine;
using fdtest::FindAll;
using fdtest::FindInstance;
using fdtest::HeadlessRunner;
using fdtest::KeyLine;
using fdtest::ReadDump;
using fdtest::WindowPoint;
using Dump = nlohmann::ordered_json;

// The tests read a place from one run's dump and press it in a later run, so both runs must lay
// the room out alike: keep the seed, the release and the room the same for every run of a test.
const std::string kArgs = " --headless --release 6 --dev --room RoomFightTest --seed 3";

// 100 coins at 90 (I), then Ctrl and the key at 100.
std::string Show(const char* key) {
  // The frames climb from 90 to 103, so the key at 101 falls while Ctrl, down since 100, is still
  // held. Lines a test appends must come later still, as its presses at 130 to 150 do.
  return KeyLine(90, "I") + "100 key down Left Ctrl\n" + KeyLine(101, key) +
         "103 key up Left Ctrl\n";
}

// The dump must hold a Config record, since the pointer is used unchecked. A run without a coins
// entry counts as 0.
double RunCoins(const Dump& dump) {
  return (*FindInstance(dump, "Config"))["stats"]["run"].value("coins", 0.0);
}

// A point at (dx, dy) from the instance's place, as window pixels.
std::string PointFrom(const Dump& dump, const Dump& rec, double dx, double dy) {
  // The record is copied because the dump is const and WindowPoint takes a whole record. The
  // offsets are in the record's own x and y units and become window pixels only afterwards.
  Dump at = rec;
  at["x"] = rec["x"].get<double>() + dx;
  at["y"] = rec["y"].get<double>() + dy;
  return WindowPoint(dump, at);
}

// Three runs: the first only finds a counter and its place, the second replays the same keys and
// presses it, and the third starts again on the second run's folder without pressing anything.
TEST_F(HeadlessRunner, AShopCounterSellsItsItemAndItIsStillOwnedAfterARelaunch) {
  std::ofstream(dir_ / "show.txt") << Show("H");
  ASSERT_EQ(Run(kArgs + " --frames 130 --input " + P("show.txt") + " --dump-state " +
                    P("show.json"), "d"),
            0)
      << err_;
  const Dump shown = ReadDump(dir_ / "show.json");
  const auto counters = FindAll(shown, "ShopItem");
  ASSERT_EQ(counters.size(), 3u);
  const Dump* counter = nullptr;
  for (const Dump* c : counters) {
    EXPECT_EQ((*c)["type"], "shopButton");
    EXPECT_FALSE((*c)["owned"]);
    EXPECT_TRUE((*c)["active"]);
    // The first counter at 100 or less is taken, but the loop goes on so that the checks above
    // cover all three.
    if (!counter && (*c)["price"].get<int>() <= 100) counter = c;  // the coins below cover it
  }
  ASSERT_NE(counter, nullptr);
  const std::string id = (*counter)["item"];
  const int price = (*counter)["price"];
  const Dump* stand = FindInstance(shown, "ShopStand");
  ASSERT_NE(stand, nullptr);
  EXPECT_TRUE((*stand)["itemsDisplayed"]);
  const double coins = RunCoins(shown);
  // With at least 100 coins and a price of at most 100, the purchase cannot fail for want of
  // money.
  ASSERT_GE(coins, 100);

  // A fresh folder: the same counters, and a press on the chosen one.
  std::ofstream(dir_ / "buy.txt") << Show("H") << ClickLine(140, WindowPoint(shown, *counter));
  ASSERT_EQ(Run(kArgs + " --frames 170 --input " + P("buy.txt") + " --dump-state " +
                    P("buy.json"), "bought"),
            0)
      << err_;
  const Dump bought = ReadDump(dir_ / "buy.json");
  // Both runs get their coins from the same keys, so only the price separates them: 100 coins and
  // a price of 60 would leave 40.
  EXPECT_DOUBLE_EQ(RunCoins(bought), coins - price);
  EXPECT_EQ((*FindInstance(bought, "Config"))["unlocks"].value(id, 0), 3);
  EXPECT_FALSE((*FindInstance(bought, "ShopStand"))["active"]) << "buying closes the shop";
  // The run's second argument names its folder under the scratch folder, so this reads what was
  // saved to disk, where the dump above shows only the state in memory.
  const Dump data = Dump::parse(fdtest::ReadAll(dir_ / "bought" / "fennodrip.json"));
  EXPECT_EQ(data["unlocks"].value(id, 0), 3) << data["unlocks"].dump();

  // The relaunch on that folder still owns it, and its counters no longer offer it.
  ASSERT_EQ(Run(kArgs + " --frames 130 --input " + P("show.txt") + " --dump-state " +
                    P("again.json"), "bought"),
            0)
      << err_;
  const Dump again = ReadDump(dir_ / "again.json");
  EXPECT_EQ((*FindInstance(again, "Config"))["unlocks"].value(id, 0), 3);
  const auto offered = FindAll(again, "ShopItem");
  // Without this count the loop below would also pass on an empty list.
  EXPECT_EQ(offered.size(), 3u);
  for (const Dump* c : offered) EXPECT_NE((*c)["item"], id);
}

TEST_F(HeadlessRunner, ACounterTheCoinsDoNotCoverRefusesThePress) {
  // No coins this time: Ctrl + H alone.
  const std::string show = "100 key down Left Ctrl\n" + KeyLine(101, "H") + "103 key up Left Ctrl\n";
  std::ofstream(dir_ / "show.txt") << show;
  ASSERT_EQ(Run(kArgs + " --frames 130 --input " + P("show.txt") + " --dump-state " +
                    P("show.json"), "d"),
            0)
      << err_;
  const Dump shown = ReadDump(dir_ / "show.json");
  const Dump* counter = FindInstance(shown, "ShopItem");
  ASSERT_NE(counter, nullptr);
  // The same opening keys come first, so the counter stands where the first run showed it when the
  // press lands at 140.
  std::ofstream(dir_ / "press.txt") << show << ClickLine(140, WindowPoint(shown, *counter));
  ASSERT_EQ(Run(kArgs + " --frames 170 --input " + P("press.txt") + " --dump-state " +
                    P("press.json"), "d2"),
            0)
      << err_;
  const Dump pressed = ReadDump(dir_ / "press.json");
  const Dump* refused = FindInstance(pressed, "ShopItem");
  ASSERT_NE(refused, nullptr);
  EXPECT_EQ((*refused)["refused"], 1);
  EXPECT_TRUE((*refused)["active"]);
  EXPECT_DOUBLE_EQ(RunCoins(pressed), RunCoins(shown));
  // Stricter than comparing with 0: a refused press must leave no entry for the item at all.
  EXPECT_FALSE((*FindInstance(pressed, "Config"))["unlocks"].contains((*counter)["item"]));
}

TEST_F(HeadlessRunner, TheCardsShowPistolsAndWeaponOffersByWhatTheCoinsCover) {
  std::ofstream(dir_ / "cards.txt") << Show("K");
  ASSERT_EQ(Run(kArgs + " --frames 130 --input " + P("cards.txt") + " --dump-state " +
                P("cards.json") + " --screenshot 129:" + P("cards.png")),
            0)
      << err_;
  const Dump dump = ReadDump(dir_ / "cards.json");
  const auto pistols = FindAll(dump, "CharacterPistolItem");
  // Stops the test here on a wrong count, because a card is picked by index below.
  ASSERT_EQ(pistols.size(), 3u);
  for (const Dump* p : pistols) {
    EXPECT_EQ((*p)["ID"], "btnCharacter");
    EXPECT_EQ((*p)["pistolSprite"], "sprite_weapon_sword");
    EXPECT_TRUE((*p)["pistol"].is_null());
  }
  EXPECT_EQ((*pistols[1])["charId"], "bunny");
  const auto offers = FindAll(dump, "WeaponItem");
  ASSERT_EQ(offers.size(), 3u);
  EXPECT_FALSE((*offers[0])["wpnLocked"]);
  EXPECT_FALSE((*offers[0])["interactive"]) << "an owned weapon's card takes no press";
  // The offers are checked by position: the first is owned, the second locked but within reach,
  // the third too dear.
  EXPECT_TRUE((*offers[1])["wpnLocked"]);
  EXPECT_TRUE((*offers[1])["affordable"]) << "100 coins cover 80";
  EXPECT_FALSE((*offers[2])["affordable"]);
  EXPECT_GT((*offers[1])["beamAngle"].get<double>(), 0) << "the rays turn";
  EXPECT_TRUE(std::filesystem::exists(dir_ / "cards.png"));
}

TEST_F(HeadlessRunner, AWidgetGridFlipsOneEntryPerPress) {
  std::ofstream(dir_ / "grid.txt") << Show("T");
  ASSERT_EQ(Run(kArgs + " --frames 120 --input " + P("grid.txt") + " --dump-state " +
                P("grid.json")),
            0)
      << err_;
  const Dump shown = ReadDump(dir_ / "grid.json");
  const Dump* grid = FindInstance(shown, "WidgetGrid");
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE((*grid)["visible"]);
  EXPECT_EQ((*grid)["count"], 6);
  EXPECT_EQ((*grid)["rows"], 2);
  EXPECT_EQ((*grid)["selectedIds"].size(), 6u);
  // The column width also serves as the cell height when the first press is aimed.
  const double cell = (*grid)["colWidth"];
  // The hat's cell, then the label strip over the first column.
  std::ofstream(dir_ / "press.txt") << Show("T")
                                    << ClickLine(130, PointFrom(shown, *grid, 1.5 * cell, 48 + cell / 2))
                                    << ClickLine(150, PointFrom(shown, *grid, cell / 2, 10));
  ASSERT_EQ(Run(kArgs + " --frames 170 --input " + P("press.txt") + " --dump-state " +
                P("press.json")),
            0)
      << err_;
  const Dump after = ReadDump(dir_ / "press.json");
  const Dump* pressed = FindInstance(after, "WidgetGrid");
  ASSERT_NE(pressed, nullptr);
  EXPECT_EQ((*pressed)["presses"], 2);
  // All 6 entries start chosen and each press takes one out, the one on the label strip included:
  // 6 - 2 = 4.
  EXPECT_EQ((*pressed)["value"], 4) << "the callback counted the chosen slots once a press";
  const Dump want = Dump::array({"neck", "glasses", "weapon1", "nade"});
  // Arrays compare in order, so the remaining entries must also keep their sequence.
  EXPECT_EQ((*pressed)["selectedIds"], want);
}

}  // namespace
