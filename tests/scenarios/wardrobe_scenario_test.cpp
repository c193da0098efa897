// Outfits through the real executable: from an empty data folder the chef wears the cook's hat
// and outfit, customers and the hired workers wear theirs, and what the wardrobe keeps (unlocks,
// the saved outfits) is in the data file and back at the next launch.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

#include "tests/scenarios/runner_fixture.h"

namespace {

using fdtest::HeadlessRunner;
using fdtest::ReadAll;
using fdtest::ReadDump;
using Dump = nlohmann::ordered_json;
namespace fs = std::filesystem;

std::string Worn(const Dump& rec, const char* slot) { return rec["worn"][slot]; }

class WardrobeScenario : public HeadlessRunner {
 protected:
  // Walks down over the starting coins, then buys every zone (a developer key), which hires the
  // workers; customers come in meanwhile.
  Dump Play(const char* dump, const char* shot = nullptr) {
    std::ofstream(dir_ / "play.txt") << "30 key down Down\n75 key up Down\n"
                                        "300 key down Left Ctrl\n301 key down U\n302 key up U\n"
                                        "303 key up Left Ctrl\n";
    std::string args = "--headless --dev --seed 3 --frames 800 --input " + P("play.txt") +
                       " --dump-state " + P(dump);
    if (shot) args += std::string(" --screenshot 790:") + P(shot);
    EXPECT_EQ(Run(args, "data"), 0) << err_;
    return ReadDump(dir_ / dump);
  }
};

TEST_F(WardrobeScenario, EveryoneIsDressedFromAnEmptyDataFolder_AndTheWardrobeKeepsItsState) {
  const Dump d = Play("first.json", "first.png");
  ASSERT_TRUE(fs::exists(dir_ / "first.png"));

  // What customers may put on, and what each worker wears for the goods it ferries.
  const std::set<std::string> customerPieces = {
      "tophat", "itemJacket", "itemMonocle", "itemGoldChain", "nerdGlasses", "itemHoboHat",
      "hardhat", "itemCuteEyes", "heartGlasses", "itemAviators", "itemHotdog", "itemAfro",
      "policeSiren", "itemKingsCrown", "itemHatWig", "policeHat", "santaHat", "elfCoat",
      "itemMankini", "tavikOutfit", "tavikHair", "itemSwimTrunks", "itemSlickWig",
      "itemSailorHat", "itemSailorJacket", "itemHappyEyes", "itemSleepyEyes"};
  const std::set<std::string> workerPieces = {"farmHat", "suspenderPants", "itemCapRed",
                                              "itemMoustache", "farmEar", "farmDress",
                                              "itemPrisonHat", "itemSleepyEyes", "itemHappyEyes"};
  int chefs = 0, customers = 0, dressedCustomers = 0, workers = 0;
  for (const auto& rec : d["instances"]) {
    const std::string kind = rec["kind"];
    if (!rec.contains("worn")) continue;
    ASSERT_TRUE(rec.contains("face")) << kind;
    if (kind == "PlayerFighter") {
      ++chefs;
      EXPECT_EQ(Worn(rec, "head"), "cookHat");
      EXPECT_EQ(Worn(rec, "pants"), "cookOutfit");
      EXPECT_EQ(rec["face"]["drawEars"], true);
      EXPECT_EQ(rec["face"]["drawEyes"].get<bool>(), Worn(rec, "glasses") == "itemNone");
    } else if (kind == "Guest") {
      ++customers;
      bool dressed = false;
      for (const char* slot : {"head", "glasses", "neck", "pants"}) {
        const std::string id = Worn(rec, slot);
        if (id == "itemNone") continue;
        EXPECT_TRUE(customerPieces.count(id)) << id;
        dressed = dressed || (id != "itemHappyEyes" && id != "itemSleepyEyes");
      }
      dressedCustomers += dressed;
    } else if (kind == "Minion" && rec["isHired"] == true) {
      ++workers;
      EXPECT_NE(Worn(rec, "pants"), "itemNone") << "every worker wears its outfit";
      for (const char* slot : {"head", "glasses", "neck", "pants"}) {
        const std::string id = Worn(rec, slot);
        EXPECT_TRUE(id == "itemNone" || workerPieces.count(id)) << id;
      }
    }
  }
  EXPECT_GE(chefs, 1);
  EXPECT_GE(customers, 2);
  EXPECT_GE(dressedCustomers, 1);
  EXPECT_GE(workers, 1);

  const Dump* config = nullptr;
  for (const auto& rec : d["instances"])
    if (rec["kind"] == "Config") config = &rec;
  ASSERT_NE(config, nullptr);
  EXPECT_EQ((*config)["itemCount"], 143);
  EXPECT_EQ((*config)["unlocks"]["cookHat"], 1);
  EXPECT_EQ((*config)["unlocks"]["cookOutfit"], 1);
  ASSERT_EQ((*config)["inventories"].size(), 4u);
  EXPECT_EQ((*config)["inventories"][1]["char"], "bear");
  EXPECT_EQ((*config)["inventories"][0]["head"], "cookHat");

  // The data file holds the same, and the next launch starts from it.
  const auto file = nlohmann::ordered_json::parse(ReadAll(dir_ / "data" / "fennodrip.json"));
  EXPECT_EQ(file["unlocks"], (*config)["unlocks"]);
  EXPECT_EQ(file["inventories"], (*config)["inventories"]);
  auto edited = file;
  edited["unlocks"]["tophat"] = 3;  // as a purchase leaves it
  edited["inventories"][0]["head"] = "tophat";
  std::ofstream(dir_ / "data" / "fennodrip.json") << edited.dump();
  ASSERT_EQ(Run("--headless --frames 30 --dump-state " + P("second.json"), "data"), 0) << err_;
  const Dump second = ReadDump(dir_ / "second.json");
  for (const auto& rec : second["instances"]) {
    if (rec["kind"] == "Config") {
      EXPECT_EQ(rec["unlocks"]["tophat"], 3);
      EXPECT_EQ(rec["inventories"][0]["head"], "tophat");
    } else if (rec["kind"] == "PlayerFighter" && rec.value("index", 0) == 0) {
      EXPECT_EQ(Worn(rec, "head"), "tophat");
      EXPECT_EQ(Worn(rec, "pants"), "cookOutfit");
    }
  }
}

}  // namespace
