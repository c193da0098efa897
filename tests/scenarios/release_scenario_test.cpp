// The release through the real executable: a plain start is the desktop store release, whose
// splash sizes the window unless the command line did, and whose purchases and hiring never
// wait for an advert; the phone release is one option away.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/scenarios/runner_fixture.h"

namespace {

using fdtest::FindInstance;
using fdtest::HeadlessRunner;
using fdtest::KeyLine;
using fdtest::ReadDump;
using Dump = nlohmann::ordered_json;

class ReleaseRun : public HeadlessRunner {
 protected:
  void SetUp() override {
    HeadlessRunner::SetUp();
    argsAsGiven_ = true;  // these runs name their release, or mean the default
  }
  Dump Play(const std::string& args, const char* name) {
    EXPECT_EQ(Run("--headless " + args + " --dump-state " + P(name)), 0) << err_;
    return ReadDump(dir_ / name);
  }
  static const Dump& ConfigOf(const Dump& d) {
    static const Dump none;
    const Dump* c = FindInstance(d, "Config");
    return c ? *c : none;
  }
};

TEST_F(ReleaseRun, APlainStartIsTheDesktopStoreReleaseAndTheSplashSizesItsWindow) {
  struct Row {
    const char* args;
    int release;
    bool mobile;
    bool window;  // the splash applied the window rule
    bool fullscreen;
    int width, height;
    const char* from;
  };
  const Row rows[] = {
      {"", 10, false, true, false, 1280, 720, "settings"},
      {"--release 10 --size 800x600", 10, false, true, false, 800, 600, "command line"},
      {"--release 10 --fullscreen", 10, false, true, true, 1280, 720, "command line"},
      // The phone release leaves the window alone.
      {"--release 6 --size 800x600", 6, true, false, false, 0, 0, ""},
  };
  int n = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.args);
    const std::string name = fdtest::FrameFile("d", ++n, ".json");
    const Dump d = Play(std::string(r.args) + " --frames 20", name.c_str());
    const Dump& c = ConfigOf(d);
    EXPECT_EQ(c["release"], r.release);
    EXPECT_EQ(c["build"]["mobile"], r.mobile);
    EXPECT_EQ(c["build"]["fakeMobile"], r.mobile);
    ASSERT_EQ(c.contains("window"), r.window);
    if (!r.window) continue;
    EXPECT_EQ(c["window"]["fullscreen"], r.fullscreen);
    EXPECT_EQ(c["window"]["width"], r.width);
    EXPECT_EQ(c["window"]["height"], r.height);
    EXPECT_EQ(c["window"]["from"], r.from);
  }
}

// Every zone bought and every worker hired (--dev Ctrl + U) once the game has run more than
// two minutes, when the phone release shows an advert at the first purchase.
TEST_F(ReleaseRun, BuyingAndHiringOnTheDesktopStoreReleaseLeaveNoAdvertOverTheGame) {
  std::string script = KeyLine(30, "Down");  // the first input starts the game's clock
  script += "7400 key down Left Ctrl\n";
  script += KeyLine(7405, "U");
  script += "7410 key up Left Ctrl\n";
  std::ofstream(dir_ / "buy.txt") << script;
  const std::string args = "--dev --frames 7420 --input " + P("buy.txt");

  for (const int release : {10, 6}) {
    SCOPED_TRACE(release);
    const std::string name = fdtest::FrameFile("r", release, ".json");
    const Dump d = Play("--release " + std::to_string(release) + " " + args, name.c_str());
    const Dump* game = FindInstance(d, "Game");
    ASSERT_NE(game, nullptr);
    EXPECT_GE((*game)["runStats"]["workersHired"].get<double>(), 1);
    EXPECT_GE((*game)["runStats"]["zonesPurchased"].get<double>(), 10);
    const Dump& ads = ConfigOf(d)["ads"];
    if (release == 10) {
      EXPECT_FALSE(ads["sdk"]["card"].get<bool>());
      EXPECT_FALSE(ads["sdk"]["busy"].get<bool>());
      EXPECT_TRUE(ads["pendingBreak"].is_null());
      EXPECT_EQ(ads["adPlays"], 0);
      EXPECT_EQ(ads["sdk"]["loads"]["interstitial"], 0) << "nothing is ever loaded";
      EXPECT_EQ((*game)["state"], "gameRunning");
    } else {
      EXPECT_TRUE(ads["sdk"]["card"].get<bool>()) << "the phone release breaks here";
      EXPECT_FALSE(ads["pendingBreak"].is_null());
    }
  }
}

}  // namespace
