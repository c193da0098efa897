// Release set-up, platform and seasonal tests, and the crash log.
#include <gtest/gtest.h>

#include "engine/io/files.h"
#include "engine/services/analytics.h"
#include "frame/release.h"
#include "tests/frame/game_fixture.h"

namespace {

// Runs the release set-up, the winter check and the crash log against a booted game, and the name
// stripping on its own. The game tests write straight into the shared config behind C() and then
// call free functions, so a row must set each field whose old value could leak into its result.
// The crash test follows one file from end to end: CrashHandle writes crash.log, then a room
// restart and one step turn it into an analytics event and delete it.
class Release : public fdtest::GameTest {};

TEST_F(Release, SetupReleaseByCodeAndFlags) {
  Boot(1);
  struct Case {
    int release;
    bool mobile, browser;
    int after;
    bool fakeMobile, ads;
  };
  const Case cases[] = {
      {10, true, false, 6, true, true},    // the mobile flag wins
      {10, false, false, 10, false, false},  // a desktop store build
      {3, false, false, 3, false, true},
      {4, true, false, 4, false, true},
      {7, false, true, 3, false, true},    // any other code with the browser flag
  };
  for (const Case& c : cases) {
    C().release = c.release;
    C().mobile = c.mobile;
    C().browser = c.browser;
    // Row 1 ends with fakeMobile true and row 2 with adsEnabled false, so both are put back before
    // each call; otherwise a row could pass on its predecessor's result.
    C().fakeMobile = false;
    C().adsEnabled = true;
    SetupRelease();
    EXPECT_EQ(C().release, c.after) << c.release;
    EXPECT_EQ(C().fakeMobile, c.fakeMobile) << c.release;
    EXPECT_EQ(C().adsEnabled, c.ads) << c.release;
  }
  // The last row leaves mobile and fakeMobile false, so the answers below cannot come from those
  // flags.
  C().release = 6;
  EXPECT_TRUE(IsMobile());
  EXPECT_TRUE(IsTouchDevice());
  EXPECT_FALSE(IsSteam());
  EXPECT_EQ(PlatformString(), "android");
  EXPECT_EQ(engine::analytics::Build(), "android:1.0.16");
}

TEST_F(Release, WinterStartsAfterNovemberNineteenth) {
  Boot(1);
  struct Case {
    int month, day;
    bool winter;
  };
  // Both edges are tested: 19 November is out and 20 November in, 31 January in and 1 February
  // out. The season crosses the year's end, so a plain "from <= date <= to" on month and day
  // cannot express it.
  for (const Case& c : {Case{11, 19, false}, Case{11, 20, true}, Case{12, 1, true},
                        Case{1, 31, true}, Case{2, 1, false}}) {
    engine::DateTime t;
    t.month = c.month;
    t.day = c.day;
    engine::GameClock().UseFixed(t);
    EXPECT_EQ(IsWinter(), c.winter) << c.month << "/" << c.day;
  }
  // The clock still stands at 1 February, outside winter, so only the event name can make this
  // true.
  C().event = "winter";
  EXPECT_TRUE(IsChristmas());
}

TEST(CrashText, DebugStripCleansNamesAndBlanks) {
  EXPECT_EQ(string_debug_strip("gml_Script_StationStep"), "StationStep");
  // The tab becomes one blank, and so does the two-character line break.
  EXPECT_EQ(string_debug_strip("a\tb\r\nc"), "a b c");
  EXPECT_EQ(string_debug_strip("x        y"), "x y");  // eight blanks become one
}

TEST_F(Release, ACrashWritesTheReportAndTheNextGameRoomStartSendsIt) {
  Boot(2);
  C().debugs = {"last thing"};
  // The call stack is given outermost first. The report names the last entry as the place of the
  // crash and lists the stack in reverse.
  CrashHandle("bad value", {"ConfigBeginStep", "StationStep"});
  const auto report = engine::FileReadText(DataFile("crash.log"));
  ASSERT_TRUE(report);
  EXPECT_EQ(*report, "(1.0.16) StationStep: bad value\nStationStep\nConfigBeginStep\n\n\nlast thing\n");
  const std::string message = CrashMessage("StationStep", "bad value", "long", {"StationStep"});
  EXPECT_EQ(message.rfind("~~~~~~~~~~~~~~~~~~~~\nOH, WHAT A CRASH!\nBuild: 0.0.2\n", 0), 0u);
  EXPECT_NE(message.find("StationStep: bad value\n\nlong\n\nStationStep\n\n\n"), std::string::npos);

  // A second crash replaces the first report.
  CrashHandle("worse", {"Other"});
  // A report appended to the old one would leave the first crash at the start of the file, so
  // matching at position 0 proves the replacement.
  EXPECT_EQ(engine::FileReadText(DataFile("crash.log"))->rfind("(1.0.16) Other: worse\n", 0), 0u);

  W().RestartRoom();
  Steps(1);
  EXPECT_FALSE(engine::FileExists(DataFile("crash.log")));
  // One event for two crashes: the overwritten report is never sent.
  ASSERT_EQ(engine::analytics::SentEvents().size(), 1u);
  EXPECT_EQ(engine::analytics::SentEvents()[0].severity, 5);
  EXPECT_EQ(engine::analytics::SentEvents()[0].text.rfind("(1.0.16) Other: worse", 0), 0u);
}

}  // namespace
