// The real game through the headless runner: the chef walks onto the wardrobe spot, buys a top
// hat with coins, wears it, closes the wardrobe, and still wears it after a restart.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/scenarios/runner_fixture.h"

namespace {

using fdtest::HeadlessRunner;
namespace fs = std::filesystem;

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

// The centre of an element's rectangle in window pixels (1280 x 720), from the camera's view.
bool CellInWindow(const nlohmann::ordered_json& dump, const nlohmann::ordered_json& cell,
                  double& wx, double& wy) {
  const auto* cam = Find(dump, "Camera");
  if (!cam) return false;
  const auto& view = (*cam)["view"];
  const auto& rect = cell["rect"];
  const double cx = (rect[0].get<double>() + rect[2].get<double>()) / 2;
  const double cy = (rect[1].get<double>() + rect[3].get<double>()) / 2;
  wx = (cx - view[0].get<double>()) / (view[2].get<double>() - view[0].get<double>()) * 1280;
  wy = (cy - view[1].get<double>()) / (view[3].get<double>() - view[1].get<double>()) * 720;
  return wx > 0 && wx < 1280 && wy > 0 && wy < 720;
}

// A press held for two frames at a window point.
void TapAt(std::ostream& script, int frame, double wx, double wy) {
  script << frame << " mouse move " << wx << " " << wy << "\n"
         << frame << " mouse down left " << wx << " " << wy << "\n"
         << frame + 2 << " mouse up left " << wx << " " << wy << "\n";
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
  double wx = 0, wy = 0;
  ASSERT_TRUE(CellInWindow(open, *hat, wx, wy));

  // The same run on: a tap arms the hat, a second one pays, Escape closes the wardrobe.
  std::ostringstream buy;
  buy << kToTheSpot;
  const int f = kOpenFrames + 5;
  for (int tap : {f, f + 30}) TapAt(buy, tap, wx, wy);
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

namespace {

// From the HUD's outfits button: a priced hat bought with coins and worn, the wardrobe closed,
// and the hat still worn after a restart.
TEST_F(HeadlessRunner, TheHudOpensTheWardrobeABoughtHatIsWornAndSurvivesARestart) {
  // The outfits button waits for a second game: a first one is played and saved (Ctrl+C).
  std::ofstream(dir_ / "first.txt") << "2 key down Space\n3 key up Space\n"
                                       "30 key down Left Ctrl\n31 key down C\n"
                                       "33 key up C\n34 key up Left Ctrl\n";
  ASSERT_EQ(Run("--headless --dev --frames 60 --input " + P("first.txt"), "seed"), 0) << err_;
  ASSERT_TRUE(fs::exists(dir_ / "seed" / "fennodrip-save1.json"));
  // Each later run starts from that folder.
  auto fromSeed = [&](const char* name) {
    fs::remove_all(dir_ / name);
    fs::copy(dir_ / "seed", dir_ / name, fs::copy_options::recursive);
    return std::string(name);
  };
  constexpr const char* kStart = "10 key down I\n11 key up I\n";
  std::ofstream(dir_ / "probe.txt") << kStart;
  ASSERT_EQ(Run("--headless --dev --frames 60 --input " + P("probe.txt") + " --dump-state " +
                    P("probe.json"),
                fromSeed("probe")),
            0)
      << err_;
  const auto probe = fdtest::ReadDump(dir_ / "probe.json");
  const auto* cam = Find(probe, "Camera");
  ASSERT_NE(cam, nullptr);
  const auto& hud = (*cam)["hud"];
  const nlohmann::ordered_json* outfits = nullptr;
  for (const auto& k : hud["clicks"])
    if (k["name"] == "outfits") outfits = &k;
  ASSERT_NE(outfits, nullptr);
  ASSERT_TRUE((*outfits)["active"].get<bool>());
  const double bx = (*outfits)["x"].get<double>() * 1280 / hud["size"][0].get<double>();
  const double by = (*outfits)["y"].get<double>() * 720 / hud["size"][1].get<double>();

  std::ostringstream open;
  open << kStart;
  TapAt(open, 70, bx, by);
  std::ofstream(dir_ / "open.txt") << open.str();
  // Dumped once the sheet has slid in and its list settled.
  ASSERT_EQ(Run("--headless --dev --frames 200 --input " + P("open.txt") + " --dump-state " +
                    P("open.json"),
                fromSeed("open")),
            0)
      << err_;
  const auto opened = fdtest::ReadDump(dir_ / "open.json");
  const auto* sheet = Find(opened, "WidgetItems");
  ASSERT_NE(sheet, nullptr) << "the outfits button did not open the wardrobe";
  EXPECT_EQ((*sheet)["filter"], "head");
  EXPECT_EQ((*Find(opened, "Game"))["state"], "gamePaused");
  const auto* hat = Find(opened, "ItemItem", "itemId", "tophat");
  ASSERT_NE(hat, nullptr);
  EXPECT_FALSE((*hat)["owned"].get<bool>());
  double hx = 0, hy = 0;
  ASSERT_TRUE(CellInWindow(opened, *hat, hx, hy));

  // A tap arms the hat, a second pays and dresses, Escape closes the wardrobe.
  std::ostringstream buy;
  buy << open.str();
  TapAt(buy, 205, hx, hy);
  TapAt(buy, 235, hx, hy);
  buy << "275 key down Escape\n276 key up Escape\n";
  std::ofstream(dir_ / "buy.txt") << buy.str();
  ASSERT_EQ(Run("--headless --dev --frames 330 --input " + P("buy.txt") + " --dump-state " +
                    P("bought.json"),
                fromSeed("data")),
            0)
      << err_;
  const auto bought = fdtest::ReadDump(dir_ / "bought.json");
  EXPECT_EQ(Find(bought, "WidgetItems"), nullptr) << "the wardrobe is still open";
  EXPECT_EQ((*Find(bought, "Game"))["state"], "gameRunning");
  const auto* chef = Find(bought, "PlayerFighter");
  ASSERT_NE(chef, nullptr);
  EXPECT_EQ((*chef)["worn"]["head"], "tophat");
  const auto* config = Find(bought, "Config");
  ASSERT_NE(config, nullptr);
  EXPECT_EQ((*config)["unlocks"]["tophat"], 3) << "bought";

  ASSERT_EQ(Run("--headless --frames 120 --dump-state " + P("again.json"), "data"), 0) << err_;
  const auto again = fdtest::ReadDump(dir_ / "again.json");
  const auto* chef2 = Find(again, "PlayerFighter");
  ASSERT_NE(chef2, nullptr);
  EXPECT_EQ((*chef2)["worn"]["head"], "tophat");
}

}  // namespace
