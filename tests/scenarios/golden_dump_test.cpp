// The golden run: one scripted first game through the real executable (a table bought, a
// customer served, a worker hired, a hat bought and worn in the wardrobe, the pause menu opened
// and closed, a restart from the pause menu) whose final dump must stay the same byte for byte
// while code moves around. Script: golden/golden_input.txt; dump: golden/golden_dump.json.
// Re-record a meant change: FD_GOLDEN_RECORD=1 writes the new dump over the golden file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tests/scenarios/runner_fixture.h"

namespace {

using fdtest::FindInstance;
using fdtest::HeadlessRunner;
using fdtest::ReadAll;
using fdtest::ReadDump;
using Dump = nlohmann::ordered_json;
namespace fs = std::filesystem;

const fs::path kGolden = fs::path(FD_SOURCE_DIR) / "tests/scenarios/golden";
constexpr int kFrames = 2250;

class GoldenDump : public HeadlessRunner {
 protected:
  // The golden script up to the frame, from a fresh data folder; returns the dump's text.
  std::string Play(int frames, const char* name) {
    EXPECT_EQ(
        Run("--headless --release 6 --dev --seed 1 --date 2026-01-01T12:00 --frames " + std::to_string(frames) +
            " --input '" + (kGolden / "golden_input.txt").string() + "' --dump-state " + P(name)),
        0)
        << err_;
    return ReadAll(dir_ / name);
  }
};

int Count(const Dump& d, const std::string& kind, const std::string& id) {
  int n = 0;
  for (const auto& rec : d["instances"])
    if (rec["kind"] == kind && rec.value("ID", "") == id) ++n;
  return n;
}

const Dump* HiredWorker(const Dump& d) {
  for (const auto& rec : d["instances"])
    if (rec["kind"] == "Minion" && rec.value("isHired", false)) return &rec;
  return nullptr;
}

const Dump* MenuById(const Dump& d, const std::string& id) {
  for (const auto& rec : d["instances"])
    if (rec["kind"] == "Menu" && rec.value("ID", "") == id) return &rec;
  return nullptr;
}

// The script does what the golden file is meant to cover, up to the restart.
TEST_F(GoldenDump, TheScriptBuysServesHiresDressesAndPauses) {
  const Dump paused = Dump::parse(Play(1919, "paused.json"));
  const Dump* game = FindInstance(paused, "Game");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ((*game)["state"], "gamePaused");
  const Dump* menu = MenuById(paused, "menuPause");
  ASSERT_NE(menu, nullptr) << "the HUD's pause button opened the pause menu";
  EXPECT_FALSE((*menu).value("hide", false));

  const Dump resumed = Dump::parse(Play(1950, "resumed.json"));
  game = FindInstance(resumed, "Game");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ((*game)["state"], "gameRunning") << "Resume closed the pause menu";
  menu = MenuById(resumed, "menuPause");
  EXPECT_TRUE(menu == nullptr || (*menu).value("hide", false));
  const Dump& run = (*game)["runStats"];
  EXPECT_EQ(Count(resumed, "Station", "guestTable"), 2) << "two tables bought";
  EXPECT_EQ(run["zonesPurchased"], 3) << "two tables and the hiring plate";
  EXPECT_EQ(run["dishesServed"], 1);
  EXPECT_EQ(run["ordersCompleted"], 1);
  EXPECT_EQ(run["workersHired"], 1);
  EXPECT_NE(HiredWorker(resumed), nullptr);
  EXPECT_EQ(run["shopOpens"], 1);
  EXPECT_EQ(run["itemsBought"], 1);
  const Dump* chef = FindInstance(resumed, "PlayerFighter");
  ASSERT_NE(chef, nullptr);
  EXPECT_EQ((*chef)["worn"]["head"], "tophat");
  EXPECT_EQ(FindInstance(resumed, "WidgetItems"), nullptr) << "the wardrobe closed";
  EXPECT_GE((*game)["coins"].get<double>(), 300) << "enough for a stock at the restart";
}

// The final dump: the restart happened, and the whole dump matches the golden file.
TEST_F(GoldenDump, TheFinalDumpMatchesTheGoldenFileByteForByte) {
  const std::string text = Play(kFrames, "final.json");
  std::size_t rooms = 0;
  for (std::size_t at = err_.find("ROOM START: RoomGame"); at != std::string::npos;
       at = err_.find("ROOM START: RoomGame", at + 1))
    ++rooms;
  EXPECT_EQ(rooms, 2u) << "the restart entered the game room again";
  EXPECT_EQ(Play(kFrames, "again.json"), text) << "two runs of the same script differ";

  const Dump d = Dump::parse(text);
  const Dump* game = FindInstance(d, "Game");
  const Dump* config = FindInstance(d, "Config");
  const Dump* chef = FindInstance(d, "PlayerFighter");
  ASSERT_NE(game, nullptr);
  ASSERT_NE(config, nullptr);
  ASSERT_NE(chef, nullptr);
  EXPECT_EQ((*game)["coins"], 0) << "a fresh map";
  EXPECT_EQ((*game)["runStats"]["dishesServed"], 0);
  EXPECT_EQ((*game)["stats"].value("stocks", 0.0), 1) << "the coins bought a stock";
  EXPECT_NE(FindInstance(d, "MenuPopup"), nullptr) << "the stock opened the upgrade dialog";
  const Dump& total = (*config)["stats"]["total"];
  EXPECT_EQ(total["dishesServed"], 1);
  EXPECT_EQ(total["workersHired"], 1);
  EXPECT_EQ(total["zonesPurchased"], 3);
  EXPECT_EQ(total["outfitsChanged"], 1);
  EXPECT_EQ(total["newStarts"], 2);
  EXPECT_EQ((*config)["unlocks"]["tophat"], 3) << "bought";
  EXPECT_EQ((*chef)["worn"]["head"], "tophat") << "still worn after the restart";

  const fs::path golden = kGolden / "golden_dump.json";
  const char* record = std::getenv("FD_GOLDEN_RECORD");
  if (record && std::string(record) == "1") {
    std::ofstream(golden, std::ios::binary) << text;
    std::cout << "[ golden  ] recorded " << golden.string() << "\n";
    return;
  }
  ASSERT_TRUE(fs::exists(golden)) << "no golden file: record it with FD_GOLDEN_RECORD=1";
  const std::string want = ReadAll(golden);
  if (want == text) return;

  // Kept outside the test's own folder, which is removed at the end.
  const fs::path fresh = fs::temp_directory_path() / "fennodrip_golden_dump.new.json";
  std::ofstream(fresh, std::ios::binary) << text;
  std::istringstream a(want), b(text);
  std::string la, lb;
  int line = 0;
  while (true) {
    ++line;
    const bool moreA = static_cast<bool>(std::getline(a, la));
    const bool moreB = static_cast<bool>(std::getline(b, lb));
    if (!moreA || !moreB || la != lb) {
      if (!moreA) la = "(end of file)";
      if (!moreB) lb = "(end of file)";
      break;
    }
  }
  ADD_FAILURE() << "the dump differs from " << golden.string() << " first at line " << line
                << ":\n  golden: " << la << "\n  now:    " << lb << "\nthe new dump is "
                << fresh.string() << "\nif the change is meant, re-record with FD_GOLDEN_RECORD=1";
}

}  // namespace
