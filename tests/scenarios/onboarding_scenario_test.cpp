// The start of a first game through the real executable: the onboarding tasks go by in order as
// the chef collects the starting coins, buys the first table, picks an apple and serves it, and
// at each step the dump shows the active task and where the chef is pointed.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/scenarios/runner_fixture.h"

namespace {

using fdtest::HeadlessRunner;
using fdtest::ReadDump;
using Dump = nlohmann::ordered_json;

const Dump* Find(const Dump& d, const std::string& kind) {
  for (const auto& rec : d["instances"])
    if (rec["kind"] == kind) return &rec;
  return nullptr;
}

TEST_F(HeadlessRunner, TheFirstTasksGoByInOrderWithThePointerAtEachStep) {
  std::ofstream(dir_ / "opening.txt")
      // Down onto the cash stack, then over to the first table's zone.
      << "30 key down Down\n75 key up Down\n250 key down Right\n290 key up Right\n"
         "290 key down Down\n300 key up Down\n"
      // Up to the apple tree; a rest there while the next task comes up; then to the table.
      << "500 key down Left\n545 key up Left\n545 key down Up\n635 key up Up\n"
         "780 key down Down\n855 key up Down\n780 key down Right\n825 key up Right\n";
  struct Step {
    int frame;
    const char* task;
    int index;
    const char* pointedKind;  // nullptr: no pointer yet
    const char* pointedId;
  };
  const Step steps[] = {
      {90, "coin-start", 0, nullptr, nullptr},
      {200, "first-table", 1, "Zone", "purchaseZone"},
      {560, "pick-apple", 2, "Item", "apple"},
      {770, "serve-apple", 3, "Station", "guestTable"},
      {1100, "second-table", 4, "Zone", "purchaseZone"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.task);
    const std::string name = fdtest::FrameFile("o", s.frame, ".json");
    std::string args = "--headless --frames " + std::to_string(s.frame) + " --input " +
                       P("opening.txt") + " --dump-state " + P(name.c_str());
    if (s.index == 4) args += " --screenshot 1000:" + P("bar.png");
    ASSERT_EQ(Run(args), 0) << err_;
    const Dump d = ReadDump(dir_ / name);
    const Dump* control = Find(d, "GuestControl");
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE((*control)["activeTask"].is_object());
    EXPECT_EQ((*control)["mission"]["ID"], "tutorial");
    EXPECT_EQ((*control)["mission"]["total"], 31);
    EXPECT_EQ((*control)["activeTask"]["ID"], s.task);
    EXPECT_EQ((*control)["activeTask"]["index"], s.index);
    // The fighting game's objects stay out of the restaurant.
    for (const char* kind : {"Weapon", "Projectile", "LevelObject", "Decoration", "Obstacle",
                             "Target", "Exit", "FollowerBase", "Follower", "SpellAura",
                             "SpellBlast", "SpellEffect", "Throwable", "Hitbox", "FightTestRun",
                             "Box", "Drop", "Coin", "Pickup"})
      EXPECT_EQ(Find(d, kind), nullptr) << kind;
    const Dump& poi = (*control)["pointOfInterest"];
    const Dump* chef = Find(d, "PlayerFighter");
    ASSERT_NE(chef, nullptr);
    EXPECT_EQ((*chef)["pointOfInterest"], poi) << "the chef's own dump agrees";
    if (!s.pointedKind) {
      EXPECT_TRUE(poi.is_null());
      EXPECT_GT((*control)["activeTask"]["value"].get<double>(), 0) << "coins are being counted";
      continue;
    }
    ASSERT_TRUE(poi.is_object());
    EXPECT_EQ(poi["kind"], s.pointedKind);
    EXPECT_EQ(poi["ID"], s.pointedId);
    if (s.index == 1 || s.index == 4) {
      EXPECT_EQ(poi["targetId"], "guestTable");
    }
    const Dump* ground = Find(d, "Shadows");
    ASSERT_NE(ground, nullptr);
    ASSERT_TRUE((*ground)["arrowPath"].is_object()) << "a path was laid towards it";
    EXPECT_GT((*ground)["arrowPath"]["arrows"].get<int>(), 0);
    if (s.index == 4) {
      EXPECT_FALSE((*control)["taskHidden"]) << "its bar is on screen";
      EXPECT_EQ((*control)["taskLabel"], "GET ANOTHER TABLE");
      EXPECT_TRUE(std::filesystem::exists(dir_ / "bar.png"));
      // The completions came in list order.
      std::size_t at = 0;
      for (const char* label : {"Collect your coins!", "Purchase a table", "Pick up an apple",
                                "Serve an apple"}) {
        const std::size_t found = err_.find(std::string("TASK COMPLETED! ") + label, at);
        ASSERT_NE(found, std::string::npos) << label;
        at = found;
      }
    }
  }
}

// The same opening, with the payment collected so the save holds the served dish; a second
// launch on that data folder picks the list up at the second table, gift not given again.
TEST_F(HeadlessRunner, ALoadedGameResumesAtTheRightTask) {
  std::ofstream(dir_ / "opening.txt")
      << "30 key down Down\n75 key up Down\n250 key down Right\n290 key up Right\n"
         "290 key down Down\n300 key up Down\n"
         "500 key down Left\n545 key up Left\n545 key down Up\n635 key up Up\n"
         "780 key down Down\n855 key up Down\n780 key down Right\n825 key up Right\n"
         "1180 key down Left\n1216 key up Left\n";
  ASSERT_EQ(Run("--headless --frames 1300 --input " + P("opening.txt"), "data"), 0) << err_;
  std::ofstream(dir_ / "nudge.txt") << "30 key down Up\n40 key up Up\n";
  ASSERT_EQ(Run("--headless --frames 200 --input " + P("nudge.txt") + " --dump-state " +
                    P("resumed.json"),
                "data"),
            0)
      << err_;
  const Dump d = ReadDump(dir_ / "resumed.json");
  const Dump* game = Find(d, "Game");
  ASSERT_NE(game, nullptr);
  ASSERT_EQ((*game)["runStats"]["dishesServed"], 1) << "the save held the served dish";
  const Dump* control = Find(d, "GuestControl");
  ASSERT_NE(control, nullptr);
  ASSERT_TRUE((*control)["activeTask"].is_object());
  EXPECT_EQ((*control)["activeTask"]["ID"], "second-table");
  EXPECT_EQ((*control)["pointOfInterest"]["targetId"], "guestTable");
  for (const auto& rec : d["instances"]) EXPECT_NE(rec.value("ID", ""), "gift");
  EXPECT_EQ(err_.find("EVENT: task"), std::string::npos) << "a loaded game is no first play";
}

}  // namespace
