// The game save through the real executable: a second launch on the data folder the first left
// shows the same restaurant, and a save edited by hand into a wrong type starts a fresh forest
// and is kept aside.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <tuple>

#include "tests/scenarios/runner_fixture.h"

namespace {

using fdtest::HeadlessRunner;
using fdtest::ReadAll;
using fdtest::ReadDump;
using Dump = nlohmann::ordered_json;
namespace fs = std::filesystem;

// What a relaunch must give back, read from a dump.
struct Restaurant {
  std::set<std::tuple<std::string, int, double, double, int>> stations;  // ID, uid, cell, level
  std::set<std::tuple<int, std::string, double, double, double, double, std::string>> zones;
  std::set<std::tuple<int, std::string>> workers;  // hired only
  double coinTotal = 0;                            // in hand plus every coin item
  int spawnIndex = 0;

  static Restaurant From(const Dump& d) {
    Restaurant r;
    for (const auto& rec : d["instances"]) {
      const std::string kind = rec["kind"];
      if (kind == "Station" || kind == "Converter") {
        r.stations.emplace(rec["ID"], rec["uid"], rec["col"], rec["row"], rec["level"]);
      } else if (kind == "Zone" && rec["type"] != 0) {
        r.zones.emplace(rec["uid"], rec["ID"], rec["col"], rec["row"], rec["price"], rec["paid"],
                        rec["state"]);
      } else if (kind == "Minion" && rec["isHired"] == true) {
        r.workers.emplace(rec["uid"], rec["ID"]);
      } else if (kind == "Item" && rec.value("ID", "") == "coin") {
        r.coinTotal += rec["value"].get<double>();
      } else if (kind == "Game") {
        r.coinTotal += rec["coins"].get<double>();
        r.spawnIndex = rec["spawnIndex"];
      }
    }
    return r;
  }
};

const Dump* Find(const Dump& d, const std::string& kind) {
  for (const auto& rec : d["instances"])
    if (rec["kind"] == kind) return &rec;
  return nullptr;
}

class SaveScenario : public HeadlessRunner {
 protected:
  // A first game: walk down over the starting coins, then buy every zone (a developer key),
  // which places the stations and hires the workers; the autosave follows within a second.
  void PlayFirstGame() {
    std::ofstream(dir_ / "play.txt") << "30 key down Down\n75 key up Down\n"
                                        "300 key down Left Ctrl\n301 key down U\n302 key up U\n"
                                        "303 key up Left Ctrl\n";
    ASSERT_EQ(Run("--headless --dev --frames 600 --input " + P("play.txt") + " --dump-state " +
                      P("first.json"),
                  "data"),
              0)
        << err_;
  }
  fs::path Save() const { return dir_ / "data" / "fennodrip-save1.json"; }
};

TEST_F(SaveScenario, ASecondLaunchShowsTheRestaurantTheFirstLeft) {
  PlayFirstGame();
  ASSERT_TRUE(fs::exists(Save()));
  const Dump first = ReadDump(dir_ / "first.json");
  const Dump* game = Find(first, "Game");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ((*game)["needsSaving"], false) << "everything written";
  EXPECT_TRUE((*game)["lastSaveTimestamp"].is_number());
  const Restaurant played = Restaurant::From(first);
  ASSERT_GT(played.stations.size(), 6u) << "the bought zones placed stations";
  ASSERT_FALSE(played.workers.empty()) << "the hiring zones hired workers";
  ASSERT_GE(played.coinTotal, 120) << "the starting coins were collected";

  ASSERT_EQ(Run("--headless --frames 120 --dump-state " + P("second.json"), "data"), 0) << err_;
  const Restaurant restored = Restaurant::From(ReadDump(dir_ / "second.json"));
  EXPECT_EQ(restored.stations, played.stations);
  EXPECT_EQ(restored.zones, played.zones);
  EXPECT_EQ(restored.workers, played.workers);
  EXPECT_EQ(restored.coinTotal, played.coinTotal);
  EXPECT_EQ(restored.spawnIndex, played.spawnIndex);
  EXPECT_FALSE(fs::exists(dir_ / "data" / "fennodrip-save1.json.bad"));
}

TEST_F(SaveScenario, TheRunEndsWithItsNewestSaveAndDataFileOnDisk) {
  // The writer works in the background: the end of the run must wait for it, so what is on
  // disk is the record the game made last. The music is switched off five frames before the
  // end: only a data file written at the very end holds that.
  std::ofstream(dir_ / "play.txt") << "30 key down Down\n75 key up Down\n"
                                      "300 key down Left Ctrl\n301 key down U\n302 key up U\n"
                                      "303 key up Left Ctrl\n595 key down M\n596 key up M\n";
  ASSERT_EQ(Run("--headless --dev --frames 600 --input " + P("play.txt") + " --dump-state " +
                    P("first.json"),
                "data"),
            0)
      << err_;
  const Dump first = ReadDump(dir_ / "first.json");
  const Dump* game = Find(first, "Game");
  ASSERT_NE(game, nullptr);
  const Dump save = Dump::parse(ReadAll(Save()));
  EXPECT_EQ(save["timestamp"], (*game)["lastSaveTimestamp"]) << "the newest record";
  const Dump* config = Find(first, "Config");
  ASSERT_NE(config, nullptr);
  EXPECT_EQ((*config)["saveNeeded"], false);
  ASSERT_EQ((*config)["cfg"]["cfgMusicLevel"], 0) << "the key switched the music off";
  const Dump data = Dump::parse(ReadAll(dir_ / "data" / "fennodrip.json"));
  EXPECT_EQ(data["cfg"]["cfgMusicLevel"], 0) << "the newest data file";
  for (const auto& entry : fs::directory_iterator(dir_ / "data"))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
        << "no temporary file left: " << entry.path();
}

TEST_F(SaveScenario, ASaveHoldingAWrongTypeStartsAFreshForestAndIsKeptAside) {
  PlayFirstGame();
  const std::string good = ReadAll(Save());
  struct Case {
    const char* name;
    const char* path;  // JSON pointer to the value replaced by a text
  };
  for (const Case& c :
       {Case{"game", "/spawnIndex"}, Case{"station", "/maps/forest/stations/0/col"}}) {
    Dump save = Dump::parse(good);
    save[Dump::json_pointer(c.path)] = "twelve";
    const std::string edited = save.dump(2);
    std::ofstream(Save()) << edited;
    fs::remove(dir_ / "data" / "fennodrip-save1.json.bad");
    const std::string dump = std::string("fresh-") + c.name + ".json";
    ASSERT_EQ(Run("--headless --frames 120 --dump-state " + P(dump.c_str()), "data"), 0) << err_;
    const fs::path bad = dir_ / "data" / "fennodrip-save1.json.bad";
    ASSERT_TRUE(fs::exists(bad)) << c.name;
    EXPECT_EQ(ReadAll(bad), edited) << c.name;
    EXPECT_NE(err_.find("kept as fennodrip-save1.json.bad"), std::string::npos) << c.name;

    // A fresh forest: six stations, twenty-five zones all shut, no coins in hand.
    const Dump d = ReadDump(dir_ / dump);
    const Restaurant fresh = Restaurant::From(d);
    EXPECT_EQ(fresh.stations.size(), 6u) << c.name;
    EXPECT_EQ(fresh.zones.size(), 25u) << c.name;
    for (const auto& z : fresh.zones) EXPECT_NE(std::get<6>(z), "open") << c.name;
    EXPECT_EQ((*Find(d, "Game"))["coins"], 0) << c.name;
    EXPECT_EQ(fresh.workers.size(), 0u) << c.name;
  }
}

// The game killed outright at any moment of play, autosaves and data-file writes included:
// the next launch always finds the restaurant, older or newer, never a broken save.
TEST_F(SaveScenario, AGameKilledAtAnyMomentRelaunchesIntoItsRestaurant) {
  PlayFirstGame();
  const std::size_t stations = Restaurant::From(ReadDump(dir_ / "first.json")).stations.size();
  {
    // The chef walking to and fro with a coin (a developer key) every four frames, so every
    // second of play saves; the music flips too, which writes the data file.
    std::ofstream in(dir_ / "busy.txt");
    for (int f = 2; f < 40000; f += 4) in << f << " key down I\n" << f + 1 << " key up I\n";
    for (int f = 50; f < 40000; f += 90) in << f << " key down M\n" << f + 1 << " key up M\n";
    for (int f = 10; f < 40000; f += 240)
      in << f << " key down Left\n" << f + 110 << " key up Left\n"
         << f + 120 << " key down Right\n" << f + 230 << " key up Right\n";
  }
  for (int round = 0; round < 8; ++round) {
    // Where the kill lands does not matter: every moment must leave a loadable folder.
    const std::string cmd = "timeout -s KILL 1." + std::to_string(round) + " '" +
                            FD_EXE_PATH + "' --headless --release 6 --dev --frames 40000 --input " +
                            P("busy.txt") + " --data-dir " + P("data") + " >/dev/null 2>&1";
    const int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc)) << round;
    const std::string dump = "after" + std::to_string(round) + ".json";
    ASSERT_EQ(Run("--headless --frames 30 --dump-state " + P(dump.c_str()), "data"), 0) << err_;
    EXPECT_NE(err_.find("GAME LOAD SAVE"), std::string::npos) << round << err_;
    EXPECT_EQ(err_.find("could not"), std::string::npos) << round << err_;
    EXPECT_FALSE(fs::exists(dir_ / "data" / "fennodrip-save1.json.bad")) << round;
    EXPECT_EQ(Restaurant::From(ReadDump(dir_ / dump)).stations.size(), stations) << round;
    EXPECT_FALSE(Dump::parse(ReadAll(dir_ / "data" / "fennodrip.json"), nullptr, false)
                     .is_discarded())
        << round;
  }
}

}  // namespace
