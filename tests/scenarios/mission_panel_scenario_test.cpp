// The earlier game's mission panel in the fight room through the real executable: the developer
// key shows the column with the tutorial's bar, a click unfolds its task lines, the fighter's
// picked-up coin lights its line up, and the other developer key run down to the last task drops
// the check mark and takes the bar away 150 frames after it lands.
#include <gtest/gtest.h>

#include <cmath>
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
using Dump = nlohmann::ordered_json;

const std::string kArgs = " --headless --release 10 --dev --room RoomFightTest --seed 2";
constexpr int kShowFrame = 20, kClickFrame = 50;
constexpr int kFirstF6 = 70, kF6Every = 4, kTutorialTasks = 31;
constexpr int kLastF6 = kFirstF6 + (kTutorialTasks - 1) * kF6Every;

// The bar's centre as a window point: its GUI rectangle over a GUI as wide as the column's
// place tells (the column stands 180 from the GUI's right edge).
std::string BarPoint(const Dump& panel, const Dump& bar) {
  const double guiW = bar["x"].get<double>() - panel["xOff"].get<double>();
  const double k = 1280 / guiW;
  const auto& r = bar["rect"];
  const long wx = std::lround((r[0].get<double>() + r[2].get<double>()) / 2 * k);
  const long wy = std::lround((r[1].get<double>() + r[3].get<double>()) / 2 * k);
  return std::to_string(wx) + " " + std::to_string(wy);
}

std::string Completions() {
  std::string s;
  for (int i = 0; i < kTutorialTasks; ++i) s += KeyLine(kFirstF6 + i * kF6Every, "F6");
  return s;
}

TEST_F(HeadlessRunner, TheMissionPanelUnfoldsOnAPressAndLetsACompletedBarGo) {
  std::ofstream(dir_ / "show.txt") << KeyLine(kShowFrame, "F4");
  ASSERT_EQ(Run(kArgs + " --frames 45 --input " + P("show.txt") + " --dump-state " +
                P("show.json")),
            0)
      << err_;
  const Dump show = ReadDump(dir_ / "show.json");
  const Dump* panel = FindInstance(show, "MissionControl");
  ASSERT_NE(panel, nullptr) << "F4 shows the panel";
  EXPECT_EQ((*panel)["xOff"], -180) << "slid in";
  const auto bars = FindAll(show, "MissionItem");
  ASSERT_EQ(bars.size(), 1u);
  const Dump& bar = *bars[0];
  EXPECT_EQ(bar["mission"], "tutorial");
  EXPECT_EQ(bar["expanded"], false);
  EXPECT_EQ(bar["progress"], "0/31");
  for (const Dump* line : FindAll(show, "TaskItem")) EXPECT_FALSE((*line)["visible"]);

  // A click on the bar unfolds it; the fighter's coin (picked up near frame 90) counts.
  const std::string at = BarPoint(*panel, bar);
  std::ofstream(dir_ / "open.txt") << KeyLine(kShowFrame, "F4") << ClickLine(kClickFrame, at);
  ASSERT_EQ(Run(kArgs + " --frames 110 --input " + P("open.txt") + " --dump-state " +
                P("open.json") + " --screenshot 109:" + P("open.png")),
            0)
      << err_;
  const Dump open = ReadDump(dir_ / "open.json");
  const Dump* opened = FindInstance(open, "MissionItem");
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ((*opened)["expanded"], true);
  const auto lines = FindAll(open, "TaskItem");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ((*lines[0])["text"], "Collect your coins! (1/50)");
  EXPECT_GT((*lines[0])["lightUp"].get<int>(), 0) << "the count just moved";
  EXPECT_EQ((*lines[1])["text"], "Purchase a table (0/1)");
  EXPECT_EQ((*lines[1])["lightUp"], 0);
  for (const Dump* line : lines) {
    EXPECT_TRUE((*line)["visible"]);
    EXPECT_FALSE((*line)["done"]);
  }

  // Every task done by F6: the check mark lands (9 frames) and 150 frames later the bar goes.
  std::ofstream(dir_ / "done.txt") << KeyLine(kShowFrame, "F4") << ClickLine(kClickFrame, at)
                                   << Completions();
  const int landed = kLastF6 + 20;
  ASSERT_EQ(Run(kArgs + " --frames " + std::to_string(landed) + " --input " + P("done.txt") +
                " --dump-state " + P("done.json") + " --screenshot " +
                std::to_string(landed - 1) + ":" + P("done.png")),
            0)
      << err_;
  const Dump done = ReadDump(dir_ / "done.json");
  const Dump* finished = FindInstance(done, "MissionItem");
  ASSERT_NE(finished, nullptr);
  EXPECT_EQ((*finished)["completed"], true);
  EXPECT_EQ((*finished)["checkInPlace"], true);
  EXPECT_DOUBLE_EQ((*finished)["checkScale"].get<double>(), 0.65);
  EXPECT_EQ((*finished)["progress"], "31/31");
  const int hideIn = (*finished)["hideIn"];
  EXPECT_GT(hideIn, 130);
  EXPECT_LE(hideIn, 150);
  EXPECT_EQ((*finished)["hide"], false);
  for (const Dump* line : FindAll(done, "TaskItem")) EXPECT_TRUE((*line)["done"]);

  ASSERT_EQ(Run(kArgs + " --frames " + std::to_string(landed + hideIn - 2) + " --input " +
                P("done.txt") + " --dump-state " + P("still.json")),
            0)
      << err_;
  const Dump stillDump = ReadDump(dir_ / "still.json");
  const Dump* still = FindInstance(stillDump, "MissionItem");
  ASSERT_NE(still, nullptr) << "not yet";
  EXPECT_EQ((*still)["hide"], false);

  ASSERT_EQ(Run(kArgs + " --frames " + std::to_string(landed + hideIn + 60) + " --input " +
                P("done.txt") + " --dump-state " + P("gone.json")),
            0)
      << err_;
  const Dump gone = ReadDump(dir_ / "gone.json");
  EXPECT_EQ(FindInstance(gone, "MissionItem"), nullptr) << "the bar left";
  EXPECT_EQ(FindInstance(gone, "TaskItem"), nullptr);
}

}  // namespace
