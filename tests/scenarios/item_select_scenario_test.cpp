// The earlier game's dressing overlay in the fight room through the real executable: the
// developer key opens the slot ring, the confirm key opens the outfits' grid, the pager turns
// both ways, and an unowned outfit is bought by its second press and still owned after a
// relaunch.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/scenarios/runner_fixture.h"

namespace {

using fdtest::HeadlessRunner;
using fdtest::KeyLine;
using fdtest::ClickLine;
using fdtest::FindInstance;
using fdtest::ReadDump;
using fdtest::WindowPoint;
using Dump = nlohmann::ordered_json;

// Finds a button that is not hiding, or gives null. The pointer leads into the dump passed in, so
// that dump must outlive it. The kind is tested first because reading a missing key from a const
// json object is undefined, and records of other kinds need not have an ID.
const Dump* GridButton(const Dump& dump, const std::string& id) {
  for (const auto& rec : dump["instances"])
    if (rec["kind"] == "ItemSelectButton" && rec["ID"] == id && !rec.value("hide", false))
      return &rec;
  return nullptr;
}

// The purse here is the run's coins under Config, not the coins of the Game record. A missing
// entry counts as 0, but the Config record itself must be in the dump.
double RunCoins(const Dump& dump) {
  return (*FindInstance(dump, "Config"))["stats"]["run"].value("coins", 0.0);
}

// Into the fight room, the ring at 100, 100 coins, the outfits' grid at 130.
std::string OpenOutfits() {
  // Ctrl goes down a frame before G and is let go after it, so the two act as a chord. The last
  // line is at frame 130, and the clicks the test appends start at 180.
  return "100 key down Left Ctrl\n" + KeyLine(101, "G") + "103 key up Left Ctrl\n" +
         KeyLine(105, "I") + KeyLine(130, "Return");
}

// The fixed seed matters: click positions are read from one run's dump and used in later runs.
const std::string kArgs = " --headless --release 6 --dev --room RoomFightTest --seed 3";

// The first run only opens the grid and measures it. Every later run with clicks starts again from
// frame 0, repeats the opening and adds clicks at the places measured, so a change to the opening
// script affects them all.
TEST_F(HeadlessRunner, TheFightRoomsDressingBuysAnOutfitOnItsSecondPress) {
  std::ofstream(dir_ / "open.txt") << OpenOutfits();
  ASSERT_EQ(Run(kArgs + " --frames 170 --input " + P("open.txt") + " --dump-state " +
                P("open.json") + " --screenshot 169:" + P("grid.png")),
            0)
      << err_;
  const Dump open = ReadDump(dir_ / "open.json");
  int ring = 0;
  for (const char* slot : {"pants", "head", "glasses", "neck"}) {
    const Dump* b = GridButton(open, slot);
    ASSERT_NE(b, nullptr) << slot;
    EXPECT_EQ((*b)["type"], "btnTypeItemSlot");
    ++ring;
  }
  EXPECT_EQ(ring, 4);
  const Dump* pager = FindInstance(open, "ItemSelectPager");
  ASSERT_NE(pager, nullptr);
  const int pages = (*pager)["pageCount"];
  // With a single page both arrows would lead back to "1/1" and the page checks below would show
  // nothing.
  ASSERT_GE(pages, 2);
  EXPECT_EQ((*pager)["pageStr"], "1/" + std::to_string(pages));
  const Dump* dress = GridButton(open, "mummyWrap");
  ASSERT_NE(dress, nullptr);
  // The outfit has to be on the page first shown, since its position is clicked later without
  // turning the pager.
  ASSERT_TRUE((*dress)["visible"]);
  const int price = (*dress)["price"];
  // A price of 0 would make the payment check and the relaunch check at the end meaningless.
  ASSERT_GT(price, 0);
  ASSERT_TRUE((*dress)["available"]) << "100 coins pay for it";
  const double coinsBefore = RunCoins(open);

  // The pager's arrows, then the outfit's two presses.
  const std::string at = WindowPoint(open, *dress);
  // Copies of the pager's record, moved 64 to each side, stand for its two arrows: a pager at x
  // 640 gives 704 and 576. Only x changes, and WindowPoint turns each copy into a place to click.
  Dump right = *pager, left = *pager;
  right["x"] = (*pager)["x"].get<double>() + 64;
  left["x"] = (*pager)["x"].get<double>() - 64;
  std::ofstream(dir_ / "page.txt") << OpenOutfits() << ClickLine(180, WindowPoint(open, right));
  ASSERT_EQ(Run(kArgs + " --frames 200 --input " + P("page.txt") + " --dump-state " +
                P("page.json")),
            0)
      << err_;
  EXPECT_EQ((*FindInstance(ReadDump(dir_ / "page.json"), "ItemSelectPager"))["pageStr"],
            "2/" + std::to_string(pages));
  // Left from the first page wraps round: with 3 pages, "1/3" becomes "3/3".
  std::ofstream(dir_ / "back.txt") << OpenOutfits() << ClickLine(180, WindowPoint(open, left));
  ASSERT_EQ(Run(kArgs + " --frames 200 --input " + P("back.txt") + " --dump-state " +
                P("back.json")),
            0)
      << err_;
  EXPECT_EQ((*FindInstance(ReadDump(dir_ / "back.json"), "ItemSelectPager"))["pageStr"],
            std::to_string(pages) + "/" + std::to_string(pages))
      << "back from the first page is the last";
  // Left and then right, 20 frames apart, crosses the wrap in both directions and ends where it
  // began.
  std::ofstream(dir_ / "round.txt") << OpenOutfits() << ClickLine(180, WindowPoint(open, left))
                                    << ClickLine(200, WindowPoint(open, right));
  ASSERT_EQ(Run(kArgs + " --frames 220 --input " + P("round.txt") + " --dump-state " +
                P("round.json")),
            0)
      << err_;
  EXPECT_EQ((*FindInstance(ReadDump(dir_ / "round.json"), "ItemSelectPager"))["pageStr"],
            "1/" + std::to_string(pages))
      << "on from the last page is the first";

  // The asking run gets the data folder "asked" and the buying run "bought", so the purchase does
  // not start from what the first one saved.
  std::ofstream(dir_ / "buy.txt") << OpenOutfits() << ClickLine(180, at);
  ASSERT_EQ(Run(kArgs + " --frames 200 --input " + P("buy.txt") + " --dump-state " +
                P("ask.json"), "asked"),
            0)
      << err_;
  const Dump asked = ReadDump(dir_ / "ask.json");
  EXPECT_TRUE((*GridButton(asked, "mummyWrap"))["confirmed"]) << "the first press asks";
  EXPECT_DOUBLE_EQ(RunCoins(asked), coinsBefore);

  // Opening the stream replaces the earlier script, so the first press is written again before the
  // second.
  std::ofstream(dir_ / "buy.txt") << OpenOutfits() << ClickLine(180, at) << ClickLine(200, at);
  ASSERT_EQ(Run(kArgs + " --frames 240 --input " + P("buy.txt") + " --dump-state " +
                P("buy.json"), "bought"),
            0)
      << err_;
  const Dump bought = ReadDump(dir_ / "buy.json");
  EXPECT_DOUBLE_EQ(RunCoins(bought), coinsBefore - price) << "the second press pays";
  // Read from the data folder instead of the dump, which shows that the purchase reached the disk
  // and not just the running game.
  const Dump data = Dump::parse(fdtest::ReadAll(dir_ / "bought" / "fennodrip.json"));
  EXPECT_TRUE(data["unlocks"].contains("mummyWrap")) << data["unlocks"].dump();

  // A relaunch on the same data folder: the outfit is owned, so it costs nothing.
  ASSERT_EQ(Run(kArgs + " --frames 170 --input " + P("open.txt") + " --dump-state " +
                P("again.json"), "bought"),
            0)
      << err_;
  const Dump again = ReadDump(dir_ / "again.json");
  const Dump* owned = GridButton(again, "mummyWrap");
  ASSERT_NE(owned, nullptr);
  // The same opening script without clicks gave a price above 0 at the start of the test, so 0
  // here comes from the purchase kept in the "bought" folder.
  EXPECT_EQ((*owned)["price"], 0);
}

}  // namespace
