// A headless run rasterises only the frames its screenshots save: the dump and the pictures
// must come out byte for byte as in a run that draws every frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/scenarios/runner_fixture.h"

namespace {

using fdtest::HeadlessRunner;
using fdtest::ReadAll;

TEST_F(HeadlessRunner, DrawingOnlyScreenshotFramesChangesNoDumpOrPicture) {
  // Start, buy every zone (a busy map: workers, stacks, particles), walk about.
  std::ofstream(dir_ / "input.txt") << "10 key down Right\n20 key up Right\n"
                                       "200 key down Left Ctrl\n202 key down U\n"
                                       "206 key up U\n208 key up Left Ctrl\n"
                                       "230 key down Right\n300 key up Right\n"
                                       "300 key down Down\n330 key up Down\n";
  const std::string common = "--headless --dev --frames 400 --input " + P("input.txt");
  auto run = [&](const std::string& tag) {
    return Run(common + " --screenshot 1:" + P((tag + "_first.png").c_str()) + " --screenshot 150:" +
               P((tag + "_early.png").c_str()) + " --screenshot 399:" +
               P((tag + "_late.png").c_str()) + " --dump-state " + P((tag + ".json").c_str()));
  };
  ASSERT_EQ(run("some"), 0) << err_;
  setenv("FENNODRIP_DRAW_EVERY_FRAME", "1", 1);
  const int rc = run("all");
  unsetenv("FENNODRIP_DRAW_EVERY_FRAME");
  ASSERT_EQ(rc, 0) << err_;

  EXPECT_EQ(ReadAll(dir_ / "some.json"), ReadAll(dir_ / "all.json"));
  for (const char* shot : {"_first.png", "_early.png", "_late.png"}) {
    SCOPED_TRACE(shot);
    const std::string some = ReadAll(dir_ / (std::string("some") + shot));
    EXPECT_GT(some.size(), 1000u);
    EXPECT_TRUE(some == ReadAll(dir_ / (std::string("all") + shot)));
  }
}

}  // namespace
