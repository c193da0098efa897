// The headless runner as scripts and scenario tests use it: exit codes, dumps, screenshots,
// and byte-for-byte replays.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/scenarios/runner_fixture.h"

namespace {

using fdtest::HeadlessRunner;
using fdtest::ReadAll;
namespace fs = std::filesystem;

// Both runs share one script and one seed, but only the first takes a screenshot. Equal dumps
// therefore also show that taking a picture leaves the game's state alone.
TEST_F(HeadlessRunner, SameSeedAndInputGiveTheSameDumpAndAScreenshot) {
  std::ofstream(dir_ / "input.txt") << "# walk right a while, then down\n"
                                       "5 key down Right\n"
                                       "40 key up Right\n"
                                       "41 key down Down\n"
                                       "70 key up Down\n"
                                       "80 mouse move 300 200\n"
                                       "90 window 1600 900\n";
  // The shot is of frame 60, before the script resizes the window at frame 90. The size checks at
  // the end count on that order, so keep the shot ahead of the resize.
  const std::string common = "--headless --frames 120 --seed 7 --input " + P("input.txt");
  ASSERT_EQ(Run(common + " --screenshot 60:" + P("shot.png") + " --dump-state " + P("a.json")), 0)
      << err_;
  ASSERT_EQ(Run(common + " --dump-state " + P("b.json")), 0) << err_;
  const std::string a = ReadAll(dir_ / "a.json");
  // The raw texts are compared rather than the parsed trees, so a change in key order or number
  // formatting fails here too.
  EXPECT_EQ(a, ReadAll(dir_ / "b.json"));

  const auto dump = nlohmann::ordered_json::parse(a);
  // This is the count of frames run, not the index of the last one: 120 frames are numbered 0 to
  // 119.
  EXPECT_EQ(dump["frame"], 120);
  EXPECT_EQ(dump["seed"], 7);
  EXPECT_FALSE(dump["room"].get<std::string>().empty());
  ASSERT_TRUE(dump["instances"].is_array());
  for (const auto& rec : dump["instances"])
    for (const char* key : {"kind", "id", "x", "y", "depth", "visible"})
      EXPECT_TRUE(rec.contains(key)) << key;

  // A PNG's IHDR holds the size big-endian at bytes 16..23.
  const std::string png = ReadAll(dir_ / "shot.png");
  // Stops the test on a short file, because be32 below indexes up to byte 23 without a check of
  // its own.
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // Each byte goes through unsigned char first, since a plain char may be signed and a byte from
  // 0x80 up would then fill the higher bits with ones. The height 720 is stored as 00 00 02 D0: 2
  // * 256 + 208 = 720, and D0 is such a byte.
  auto be32 = [&](std::size_t at) {
    return (unsigned(static_cast<unsigned char>(png[at])) << 24) |
           (unsigned(static_cast<unsigned char>(png[at + 1])) << 16) |
           (unsigned(static_cast<unsigned char>(png[at + 2])) << 8) |
           unsigned(static_cast<unsigned char>(png[at + 3]));
  };
  EXPECT_EQ(be32(16), 1280u);
  EXPECT_EQ(be32(20), 720u);
}

// Counterpart of the replay test: a runner that ignored its script would still give equal dumps
// there, but would fail here.
TEST_F(HeadlessRunner, InputChangesTheOutcome) {
  // M switches the music off, which the settings in the dump show.
  std::ofstream(dir_ / "input.txt") << "20 key down M\n21 key up M\n";
  ASSERT_EQ(Run("--headless --frames 30 --dump-state " + P("idle.json")), 0) << err_;
  ASSERT_EQ(Run("--headless --frames 30 --input " + P("input.txt") + " --dump-state " +
                P("moved.json")),
            0)
      << err_;
  EXPECT_NE(ReadAll(dir_ / "idle.json"), ReadAll(dir_ / "moved.json"));
}

TEST_F(HeadlessRunner, BadArgumentsAndBadScriptsExitWithTwo) {
  std::ofstream(dir_ / "bad.txt") << "# fine\n3 key down Left\n4 keyboard down Left\n";
  // Owning strings, because several arguments are joined at run time with paths in the test's
  // folder.
  struct Case {
    std::string args;
    std::string message;  // part of what stderr must say
  };
  // Frames count from 0, so a run of 10 has no frame 10 and a shot of it is refused. One good shot
  // does not rescue a bad one beside it: 2 is in range, 99 is not, and the run must still exit
  // with 2.
  const Case cases[] = {
      {"--headless", "--frames"},
      {"--headless --frames ten", "ten"},
      {"--frobnicate", "--frobnicate"},
      {"--headless --frames 5 --screenshot nonsense", "FRAME:FILE"},
      {"--headless --frames 5 --input " + P("bad.txt"), "line 3"},
      {"--headless --frames 5 --input " + P("missing.txt"), "missing.txt"},
      {"--headless --frames 5 --date yesterday", "--date"},
      {"--headless --frames 5 --date ''", "--date"},
      {"--headless --frames 5 --date 2026-1-1", "2026-1-1"},
      {"--headless --frames 5 --date ' 2026-01-01'", "--date"},
      {"--headless --frames 5 --date 2026-02-30", "2026-02-30"},
      {"--headless --frames 5 --date 2026-01-01T12", "--date"},
      {"--headless --frames 5 --date 2026-01-01T12:00:00x", "--date"},
      {"--headless --frames 10 --screenshot 10:" + P("late.png"), "--screenshot frame 10"},
      {"--headless --frames 10 --screenshot 2:" + P("a.png") + " --screenshot 99:" + P("b.png"),
       "--frames 10 runs frames 0 to 9"},
      {"--headless --frames 5 --room RoomNowhere", "RoomNowhere"},
      {"--headless --frames 5 --room RoomSplash", "RoomSplash"},
      {"--headless --frames 5 --room", "--room"},
  };
  for (const Case& c : cases) {
    // Expectations rather than assertions, so that one failing row does not hide the rows after
    // it.
    EXPECT_EQ(Run(c.args), 2) << c.args;
    EXPECT_NE(err_.find(c.message), std::string::npos) << c.args << "\n" << err_;
  }
}

// The edges of what the stricter checks take: a leap day, a full time, the last frame run.
TEST_F(HeadlessRunner, WellFormedDatesAndAShotOfTheLastFrameAreTaken) {
  for (const char* date : {"2024-02-29", "2026-12-31T23:59", "2026-06-01T08:30:15"})
    EXPECT_EQ(Run(std::string("--headless --frames 3 --date ") + date), 0) << date << err_;
  EXPECT_EQ(Run("--headless --frames 10 --screenshot 9:" + P("last.png")), 0) << err_;
  // The exit code alone would not show that the picture was written.
  EXPECT_TRUE(fs::exists(dir_ / "last.png"));
}

// A fresh map: the apple tree starts growing with the first key press (frame 30) and fills its
// three places on time, while the chef walks up under the scripted key.
TEST_F(HeadlessRunner, TheAppleTreeGrowsOnTimeAndTheChefWalks) {
  std::ofstream(dir_ / "input.txt") << "30 key down Up\n80 key up Up\n";
  struct Case {
    int frames;
    int apples;
  };
  double startY = 0;
  // Each case is a run of its own from frame 0. The one of 25 frames must stay first: it ends
  // before the key press at 30 and supplies the starting height the others are measured against.
  for (const Case& c : {Case{25, 0}, Case{200, 1}, Case{450, 2}, Case{700, 3}}) {
    const std::string dump = fdtest::FrameFile("d", c.frames, ".json");
    ASSERT_EQ(Run("--headless --frames " + std::to_string(c.frames) + " --input " +
                  P("input.txt") + " --dump-state " + P(dump.c_str())),
              0)
        << err_;
    const auto d = nlohmann::ordered_json::parse(ReadAll(dir_ / dump));
    // Starts at -1 so that a dump without the tree fails even the case that expects 0 apples.
    int apples = -1, stations = 0;
    double chefY = 0;
    for (const auto& rec : d["instances"]) {
      if (rec["kind"] == "Station") ++stations;
      if (rec.value("ID", "") == "appleTree") apples = rec["outputs"][0]["count"];
      if (rec["kind"] == "PlayerFighter") chefY = rec["basey"];
    }
    EXPECT_EQ(stations, 6) << c.frames;
    EXPECT_EQ(apples, c.apples) << c.frames;
    // Y grows downwards, so walking up makes it smaller; a chef who started at 500 must end above
    // 400. If no chef were found, both heights would be 0 and 0 < -100 would fail.
    if (c.frames == 25) startY = chefY;
    else EXPECT_LT(chefY, startY - 100) << c.frames;
  }
}

}  // namespace
