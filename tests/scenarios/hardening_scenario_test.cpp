// The real game fed the extremes its input accepts, scripts outside them, and a data folder a
// cut-off write left behind.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "tests/scenarios/runner_fixture.h"

namespace {

using fdtest::HeadlessRunner;
namespace fs = std::filesystem;

TEST_F(HeadlessRunner, ExtremeInputLeavesEveryPositionFinite) {
  // Start the game, then every pointer at the far edges of the accepted range, a held mouse
  // the chef walks after, the floating stick dragged corner to corner, a gamepad pushed all the
  // way, the smallest and a large window, and a developer gift far off the window.
  std::ofstream(dir_ / "input.txt")
      << "2 key down Space\n3 key up Space\n"
         "10 touch 0 down 65536 65536\n20 touch 0 move -65536 -65536\n"
         "30 touch 0 move 65536 -65536\n40 touch 0 up -65536 65536\n"
         "45 touch 1 down -65536 0\n46 touch 2 down 0 65536\n60 touch 1 up 0 0\n61 touch 2 up 0 0\n"
         "70 mouse down left 65536 65536\n100 mouse move -65536 -65536\n130 mouse up left 0 0\n"
         "140 window 64 64\n150 mouse down left 65536 -65536\n170 mouse up left 65536 -65536\n"
         "180 pad 0 connect\n181 pad 0 axis leftx 1\n181 pad 0 axis lefty -1\n"
         "210 pad 0 axis leftx -1\n240 pad 0 axis leftx 0\n240 pad 0 axis lefty 0\n"
         "250 window 2000 1200\n"
         "260 mouse down right 65536 65536\n261 mouse up right 65536 65536\n"
         "262 mouse down right -65536 -65536\n263 mouse up right -65536 -65536\n";
  ASSERT_EQ(Run("--headless --dev --frames 300 --input " + P("input.txt") + " --screenshot 299:" +
                P("shot.png") + " --dump-state " + P("dump.json")),
            0)
      << err_;
  const auto dump = fdtest::ReadDump(dir_ / "dump.json");
  ASSERT_FALSE(dump["instances"].empty());
  int gifts = 0;
  for (const auto& rec : dump["instances"]) {
    // A NaN or an infinity is written as null.
    for (const char* key : {"x", "y"}) {
      ASSERT_TRUE(rec[key].is_number()) << rec["kind"] << " " << key << ": " << rec[key];
      EXPECT_TRUE(std::isfinite(rec[key].get<double>())) << rec["kind"];
    }
    if (rec["kind"] == "Joystick") {
      EXPECT_TRUE(rec["normaldir"].is_number()) << rec;
      EXPECT_TRUE(rec["touchRatio"].is_number()) << rec;
    }
    if (rec.value("ID", "") == "gift") ++gifts;
  }
  EXPECT_EQ(gifts, 2);
}

TEST_F(HeadlessRunner, ScriptedSizesAndPositionsOutsideTheRangesAreBadLines) {
  const struct {
    const char* line;
    const char* reason;
  } cases[] = {
      {"5 window 100000 100000", "64..16384"},
      {"5 window 1 1", "64..16384"},
      {"5 touch 0 down 1e308 1e308", "-65536..65536"},
      {"5 mouse down right 1e10 1e10", "-65536..65536"},
  };
  for (const auto& c : cases) {
    std::ofstream(dir_ / "bad.txt") << "1 key down Space\n" << c.line << "\n";
    EXPECT_EQ(Run("--headless --dev --frames 10 --input " + P("bad.txt")), 2) << c.line;
    EXPECT_NE(err_.find("input script line 2"), std::string::npos) << err_;
    EXPECT_NE(err_.find(c.reason), std::string::npos) << err_;
  }
}

TEST_F(HeadlessRunner, AStartRemovesTheTemporariesOfCutOffWrites) {
  const fs::path data = dir_ / "data";
  fs::create_directories(data);
  // 4194399 is past the kernel's largest pid: that writer is gone for sure.
  for (const char* name : {".fennodrip.json.tmp-4194399-0", ".fennodrip-save1.json.tmp-4194399-7"})
    std::ofstream(data / name) << "{\"half";
  std::ofstream(data / "notes.txt") << "mine";
  std::ofstream(data / ".notes.tmp") << "mine too";
  ASSERT_EQ(Run("--headless --frames 5", "data"), 0) << err_;
  for (const auto& entry : fs::directory_iterator(data))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
        << entry.path().filename();
  EXPECT_TRUE(fs::exists(data / "notes.txt"));
  EXPECT_TRUE(fs::exists(data / ".notes.tmp"));
}

}  // namespace
