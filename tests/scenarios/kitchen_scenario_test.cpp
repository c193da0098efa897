// The kitchen played through the real executable: coins collected and spent on a zone, and the
// goods flow from the apple tree through the chef's bag into the juicer.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/scenarios/runner_fixture.h"

namespace {

using fdtest::HeadlessRunner;
using fdtest::ReadDump;
using Dump = nlohmann::ordered_json;
namespace fs = std::filesystem;

const Dump* Find(const Dump& d, const std::string& kind, const std::string& id = "") {
  for (const auto& rec : d["instances"])
    if (rec["kind"] == kind && (id.empty() || rec.value("ID", "") == id)) return &rec;
  return nullptr;
}
const Dump* ZoneAt(const Dump& d, double col, double row) {
  for (const auto& rec : d["instances"])
    if (rec["kind"] == "Zone" && rec["col"] == col && rec["row"] == row) return &rec;
  return nullptr;
}

// A fresh forest: walk down over the starting coins, then onto the first table's plate.
TEST_F(HeadlessRunner, TheStartingCoinsBuyTheFirstTable) {
  std::ofstream(dir_ / "walk.txt") << "30 key down Down\n75 key up Down\n"
                                      "250 key down Right\n290 key up Right\n"
                                      "290 key down Down\n300 key up Down\n";
  struct Case {
    int frames;
    const char* zoneState;  // nullptr: the zone is gone
    bool tablePlaced;
  };
  for (const Case& c : {Case{250, "open", false}, Case{500, nullptr, true}}) {
    const std::string name = fdtest::FrameFile("d", c.frames, ".json");
    ASSERT_EQ(Run("--headless --frames " + std::to_string(c.frames) + " --input " + P("walk.txt") +
                  " --dump-state " + P(name.c_str())),
              0)
        << err_;
    const Dump d = ReadDump(dir_ / name);
    const Dump* game = Find(d, "Game");
    ASSERT_NE(game, nullptr);
    const Dump* zone = ZoneAt(d, 3.5, 5);
    const Dump* table = Find(d, "Station", "guestTable");
    if (c.zoneState) {
      ASSERT_NE(zone, nullptr) << c.frames;
      EXPECT_EQ((*zone)["state"], c.zoneState);
      EXPECT_EQ((*zone)["paid"], 0);
      EXPECT_GE((*game)["coins"].get<double>(), 120);  // every starting coin collected
    } else {
      EXPECT_EQ(zone, nullptr) << c.frames;
      // The 25 paid came out of what was collected (the opened plate drops a coin of 5 too).
      const double collected = (*game)["runStats"]["coinsCollected"].get<double>();
      EXPECT_GE(collected, 120);
      EXPECT_EQ((*game)["coins"].get<double>(), collected - 25);
      EXPECT_EQ((*game)["runStats"]["zonesPurchased"], 1);
    }
    EXPECT_EQ(table != nullptr, c.tablePlaced) << c.frames;
  }
}

// With every zone bought (a developer key), the chef fills its bag at the apple tree and hands
// the apples into the juicer, which cooks juice.
TEST_F(HeadlessRunner, ApplesGoFromTheTreeThroughTheBagIntoTheJuicer) {
  std::ofstream(dir_ / "dev.txt") << "20 key down Left Ctrl\n21 key down U\n22 key up U\n"
                                     "23 key up Left Ctrl\n"
                                     "200 key down Up\n243 key up Up\n"
                                     "700 key down Left\n825 key up Left\n"
                                     "825 key down Down\n910 key up Down\n";
  ASSERT_EQ(Run("--headless --dev --frames 600 --input " + P("dev.txt") + " --dump-state " +
                P("bag.json")),
            0)
      << err_;
  const Dump bag = ReadDump(dir_ / "bag.json");
  const Dump* chef = Find(bag, "PlayerFighter");
  ASSERT_NE(chef, nullptr);
  ASSERT_EQ((*chef)["bag"]["items"].size(), 1u);
  EXPECT_EQ((*chef)["bag"]["items"][0]["ID"], "apple");
  EXPECT_EQ((*chef)["bag"]["items"][0]["count"], 2);
  EXPECT_EQ((*chef)["bag"]["capacity"], 2);

  ASSERT_EQ(Run("--headless --dev --frames 1000 --input " + P("dev.txt") + " --dump-state " +
                P("cook.json") + " --screenshot 999:" + P("cook.png")),
            0)
      << err_;
  const Dump cook = ReadDump(dir_ / "cook.json");
  chef = Find(cook, "PlayerFighter");
  EXPECT_TRUE((*chef)["bag"]["items"].empty());
  const Dump* juicer = Find(cook, "Converter", "juicer");
  ASSERT_NE(juicer, nullptr);
  EXPECT_EQ((*juicer)["cooking"], true);
  EXPECT_EQ((*juicer)["recipe"], "juice");
  EXPECT_GT((*juicer)["progBar"].get<double>(), 0);
  EXPECT_TRUE(fs::exists(dir_ / "cook.png"));
}

}  // namespace
