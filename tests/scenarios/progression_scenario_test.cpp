// Upgrades and boosts through the real executable: tiers bought in a first game come back with
// their derived values after a save, a relaunch and a restart; a boost ends after 120 seconds
// of play and paused time does not count.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/scenarios/runner_fixture.h"

namespace {

using fdtest::HeadlessRunner;
using fdtest::ReadDump;
using Dump = nlohmann::ordered_json;

// Returns the first match as a pointer into `d`, so the dump must outlive it; callers keep the
// dump in a named variable or finish with the pointer in the same expression. A "Minion" counts
// only once hired, because an unhired one could come first in the list and show tiers nobody
// bought.
const Dump* Find(const Dump& d, const std::string& kind) {
  for (const auto& rec : d["instances"])
    if (rec["kind"] == kind && (kind != "Minion" || rec["isHired"] == true)) return &rec;
  return nullptr;
}

// What a reload must give back.
struct Progress {
  Dump chefTiers, chefDerived, workerTiers, workerDerived, gameTiers;
  // Copies the values out, so a Progress stays valid after its dump is gone. The checks are EXPECT
  // because ASSERT cannot be used in a function that returns a value; the null guards then leave a
  // missing record's fields as JSON null while the test is already marked failed.
  static Progress From(const Dump& d) {
    Progress p;
    const Dump* chef = Find(d, "PlayerFighter");
    const Dump* worker = Find(d, "Minion");
    const Dump* game = Find(d, "Game");
    EXPECT_NE(chef, nullptr);
    EXPECT_NE(worker, nullptr);
    EXPECT_NE(game, nullptr);
    if (chef) {
      p.chefTiers = (*chef)["upgrades"];
      p.chefDerived = (*chef)["derived"];
    }
    if (worker) {
      p.workerTiers = (*worker)["upgrades"];
      p.workerDerived = (*worker)["derived"];
    }
    if (game) p.gameTiers = (*game)["upgrades"];
    return p;
  }
};

// The chef's derived values are compared whole, the worker's only by the three that its tiers are
// checked against; a difference in another derived value of the worker passes unnoticed.
void ExpectSame(const Progress& a, const Progress& b, const char* what) {
  EXPECT_EQ(a.chefTiers, b.chefTiers) << what;
  EXPECT_EQ(a.chefDerived, b.chefDerived) << what;
  EXPECT_EQ(a.workerTiers, b.workerTiers) << what;
  EXPECT_EQ(a.workerDerived["mSpeedMax"], b.workerDerived["mSpeedMax"]) << what;
  EXPECT_EQ(a.workerDerived["bagCapacity"], b.workerDerived["bagCapacity"]) << what;
  EXPECT_EQ(a.workerDerived["energyMax"], b.workerDerived["energyMax"]) << what;
  EXPECT_EQ(a.gameTiers, b.gameTiers) << what;
}

class ProgressionScenario : public HeadlessRunner {
 protected:
  // The temporary stream closes at the end of the statement, so the script is fully on disk before
  // a Run reads it. Reusing a name replaces the earlier script.
  void Script(const char* name, const std::string& lines) { std::ofstream(dir_ / name) << lines; }
};

// The three launches share the "data" folder and depend on their order: the first writes the save,
// the other two start from it.
TEST_F(ProgressionScenario, TiersAndDerivedValuesSurviveASaveAReloadAndARestart) {
  // Walk a little, hire a worker (a developer key), then buy a tier of everything.
  Script("buy.txt",
         "30 key down Down\n75 key up Down\n"
         "150 key down F1\n151 key up F1\n"
         "200 key down B\n201 key up B\n");
  ASSERT_EQ(Run("--headless --dev --frames 330 --input " + P("buy.txt") + " --dump-state " +
                    P("first.json"),
                "data"),
            0)
      << err_;
  const Dump first = ReadDump(dir_ / "first.json");
  const Progress bought = Progress::From(first);
  // ordered_json compares objects as ordered lists, so the keys here must stand in the order the
  // dump writes them, not just hold the same values.
  EXPECT_EQ(bought.chefTiers, (Dump{{"moveSpeed", 1}, {"bagSize", 1}}));
  EXPECT_EQ(bought.chefDerived["mSpeedMax"], 9) << "8 + (own 1 + cook speed 1) x 0.5";
  EXPECT_EQ(bought.chefDerived["bagCapacity"], 4) << "2 + own 1 + cook grip 1";
  EXPECT_EQ(bought.workerTiers, (Dump{{"moveSpeed", 1}, {"bagSize", 1}, {"energy", 1}}));
  EXPECT_EQ(bought.workerDerived["mSpeedMax"], 3);
  EXPECT_EQ(bought.workerDerived["bagCapacity"], 3);
  EXPECT_EQ(bought.workerDerived["energyMax"], 13);
  EXPECT_EQ(bought.gameTiers, (Dump{{"income", 1},
                                    {"playerSpeed", 1},
                                    {"minionBag", 1},
                                    {"playerBag", 1},
                                    {"minionSpeed", 1}}));
  const Dump* game = Find(first, "Game");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ((*game)["needsSaving"], false) << "the purchase was written";
  // The counts agree with the tiers above: five restaurant upgrades at tier 1, and the chef's two.
  EXPECT_EQ((*game)["runStats"]["gameUpgrades"], 5);
  EXPECT_EQ((*game)["runStats"]["cookUpgrades"], 2);

  // A second launch on the same data folder.
  ASSERT_EQ(Run("--headless --frames 150 --dump-state " + P("reloaded.json"), "data"), 0) << err_;
  // This launch had no input and no developer keys, so the tiers can only have come from the save.
  const Dump reloaded = ReadDump(dir_ / "reloaded.json");
  ExpectSame(Progress::From(reloaded), bought, "reloaded");
  EXPECT_EQ((*Find(reloaded, "Game"))["runStats"]["gameUpgrades"], 5);

  // A restart from the splash room in a third launch.
  Script("restart.txt", "60 key down R\n61 key up R\n");
  ASSERT_EQ(Run("--headless --dev --frames 260 --input " + P("restart.txt") + " --dump-state " +
                    P("restarted.json"),
                "data"),
            0)
      << err_;
  // One entry comes from the launch and one from the restart. Without this count a restart key
  // that did nothing would still pass the comparison below.
  std::size_t rooms = 0;
  for (std::size_t at = err_.find("ROOM START: RoomGame"); at != std::string::npos;
       at = err_.find("ROOM START: RoomGame", at + 1))
    ++rooms;
  EXPECT_EQ(rooms, 2u) << "the game room was entered again";
  ExpectSame(Progress::From(ReadDump(dir_ / "restarted.json")), bought, "restarted");
}

class BoostScenario : public ProgressionScenario {
 protected:
  // Every boost at frame 100 (a developer key); `extra` adds lines.
  Dump Play(const char* name, int frames, const std::string& extra = "") {
    const std::string script = std::string(name) + ".txt";
    const std::string dump = std::string(name) + ".json";
    // Left Ctrl goes down a frame before B and up a frame after it, since B alone is the key that
    // buys tiers in the test above.
    Script(script.c_str(),
           "30 key down Down\n75 key up Down\n"
           "100 key down Left Ctrl\n101 key down B\n102 key up B\n103 key up Left Ctrl\n" +
               extra);
    EXPECT_EQ(Run("--headless --dev --frames " + std::to_string(frames) + " --input " +
                  P(script.c_str()) + " --dump-state " + P(dump.c_str())),
              0)
        << err_;
    return ReadDump(dir_ / dump);
  }
};

TEST_F(BoostScenario, PausedTimeDoesNotCount) {
  // Half a minute of pause between frames 600 and 2400; 3000 frames in all.
  const Dump d = Play("paused", 3000,
                      "600 key down Escape\n601 key up Escape\n"
                      "2400 key down Escape\n2401 key up Escape\n");
  const Dump* game = Find(d, "Game");
  const Dump* chef = Find(d, "PlayerFighter");
  ASSERT_NE(game, nullptr);
  ASSERT_NE(chef, nullptr);
  EXPECT_EQ((*game)["state"], "gameRunning");
  const double played = (*game)["time"];
  EXPECT_LT(played, 25) << "about 49 seconds passed, 30 of them paused";
  ASSERT_TRUE((*chef)["boosts"].contains("moveSpeed"));
  // The sum tells whether the pause was counted. With about 19 seconds played, some 101 should be
  // left, giving 120; had the boost run on through the 30 paused seconds, about 71 would be left
  // and the sum would be near 90.
  const double left = (*chef)["boosts"]["moveSpeed"]["time"];
  // The boost started a second or so into play and loses one second per second played.
  EXPECT_GE(left + played, 119);
  EXPECT_LE(left + played, 121);
  // Exact equality holds only if the boosts started together and count down in the same steps.
  EXPECT_EQ((*chef)["boosts"]["capacity"]["time"], left);
  EXPECT_EQ((*game)["boosts"]["income"]["time"], left) << "the restaurant's kind lands there";
  EXPECT_FALSE((*chef)["boosts"].contains("income"));
  EXPECT_DOUBLE_EQ((*chef)["derived"]["mSpeedMax"].get<double>(), 8 * 1.3);
  EXPECT_EQ((*chef)["derived"]["bagCapacity"], 5);
}

TEST_F(BoostScenario, ABoostEndsAfter120SecondsOfPlay) {
  // That is 7390 frames: the key press near frame 100, 7200 frames for 120 seconds at 60 a second,
  // and 90 to spare for the boost to end.
  const Dump d = Play("expired", 100 + 120 * 60 + 90);
  const Dump* game = Find(d, "Game");
  const Dump* chef = Find(d, "PlayerFighter");
  ASSERT_NE(game, nullptr);
  ASSERT_NE(chef, nullptr);
  EXPECT_GE((*game)["time"].get<double>(), 121);
  // With nothing running the chef's record has no "boosts" key at all, while the restaurant's
  // keeps an empty one, hence the two different checks.
  EXPECT_FALSE(chef->contains("boosts")) << "every boost ended";
  EXPECT_TRUE((*game)["boosts"].empty());
  EXPECT_EQ((*chef)["derived"]["mSpeedMax"], 8) << "back to the base speed";
  EXPECT_EQ((*chef)["derived"]["bagCapacity"], 2);
}

}  // namespace
