// The real game through the headless runner: the chef walks onto the wardrobe spot, buys a top
// hat with coins, wears it, closes the wardrobe, and still wears it after a restart.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/scenarios/runner_fixture.h"

namespace {

using fdtest::HeadlessRunner;

// Start, 100 coins from the developer key, then a drag to the upper left walks the chef onto
// the spot, which opens the wardrobe for every player.
constexpr const char* kToTheSpot =
    "2 key down Space\n3 key up Space\n"
    "10 key down I\n11 key up I\n"
    "20 mouse down left 640 360\n22 mouse move 540 293\n"
    "600 mouse up left 540 293\n";
constexpr int kOpenFrames = 660;

const nlohmann::ordered_json* Find(const nlohmann::ordered_json& dump, const std::string& kind,
                                   const std::string& key = "", const std::string& value = "") {
  for (const auto& r : dump["instances"])
    if (r.value("kind", "") == kind && (key.empty() || r.value(key, "") == value)) return &r;
  return nullptr;
}

TEST_F(HeadlessRunner, TheSpotOpensTheWardrobeABoughtHatIsWornAndSurvivesARestart) {
  std::ofstream(dir_ / "open.txt") << kToTheSpot;
  ASSERT_EQ(Run("--headless --dev --frames " + std::to_string(kOpenFrames) + " --input " +
                    P("open.txt") + " --screenshot " + std::to_string(kOpenFrames - 1) + ":" +
                    P("wardrobe.png") + " --dump-state " + P("open.json"),
                "data"),
            0)
      << err_;
  const auto open = fdtest::ReadDump(dir_ / "open.json");
  const auto* sheet = Find(open, "WidgetItems");
  ASSERT_NE(sheet, nullptr) << "the wardrobe did not open";
  EXPECT_EQ((*sheet)["filter"], "head");
  EXPECT_EQ((*sheet)["hookTo"], "Shop");
  ASSERT_NE(Find(open, "Game"), nullptr);
  EXPECT_EQ((*Find(open, "Game"))["state"], "gamePaused");
  const auto* spot = Find(open, "Shop");
  ASSERT_NE(spot, nullptr);
  EXPECT_TRUE((*spot)["used"].get<bool>());
  const auto* hat = Find(open, "ItemItem", "itemId", "tophat");
  ASSERT_NE(hat, nullptr);
  EXPECT_FALSE((*hat)["owned"].get<bool>());
  const auto* cam = Find(open, "Camera");
  ASSERT_NE(cam, nullptr);
  // The cell's centre in window pixels (1280 x 720) from the camera's view.
  const auto& view = (*cam)["view"];
  const auto& rect = (*hat)["rect"];
  const double cx = (rect[0].get<double>() + rect[2].get<double>()) / 2;
  const double cy = (rect[1].get<double>() + rect[3].get<double>()) / 2;
  const double wx = (cx - view[0].get<double>()) / (view[2].get<double>() - view[0].get<double>()) * 1280;
  const double wy = (cy - view[1].get<double>()) / (view[3].get<double>() - view[1].get<double>()) * 720;
  ASSERT_GT(wx, 0);
  ASSERT_LT(wx, 1280);
  ASSERT_GT(wy, 0);
  ASSERT_LT(wy, 720);

  // The same run on: a tap arms the hat, a second one pays, Escape closes the wardrobe.
  std::ostringstream buy;
  buy << kToTheSpot;
  const int f = kOpenFrames + 5;
  for (int tap : {f, f + 30}) {
    buy << tap << " mouse move " << wx << " " << wy << "\n"
        << tap << " mouse down left " << wx << " " << wy << "\n"
        << tap + 2 << " mouse up left " << wx << " " << wy << "\n";
  }
  buy << f + 70 << " key down Escape\n" << f + 71 << " key up Escape\n";
  std::ofstream(dir_ / "buy.txt") << buy.str();
  std::filesystem::remove_all(dir_ / "data");
  ASSERT_EQ(Run("--headless --dev --frames " + std::to_string(f + 120) + " --input " +
                    P("buy.txt") + " --dump-state " + P("bought.json"),
                "data"),
            0)
      << err_;
  const auto bought = fdtest::ReadDump(dir_ / "bought.json");
  EXPECT_EQ(Find(bought, "WidgetItems"), nullptr) << "the wardrobe is still open";
  ASSERT_NE(Find(bought, "Game"), nullptr);
  EXPECT_EQ((*Find(bought, "Game"))["state"], "gameRunning");
  const auto* chef = Find(bought, "PlayerFighter");
  ASSERT_NE(chef, nullptr);
  EXPECT_EQ((*chef)["worn"]["head"], "tophat");

  // A new start on the same data folder dresses the chef from the saved outfit.
  ASSERT_EQ(Run("--headless --frames 120 --dump-state " + P("again.json"), "data"), 0) << err_;
  const auto again = fdtest::ReadDump(dir_ / "again.json");
  const auto* chef2 = Find(again, "PlayerFighter");
  ASSERT_NE(chef2, nullptr);
  EXPECT_EQ((*chef2)["worn"]["head"], "tophat");
}

}  // namespace
