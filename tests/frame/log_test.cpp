// The game's Log with its prefixes, the crash-report lines, and the developer print helpers.
#include "engine/core/log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "frame/clocks.h"
#include "frame/log.h"

namespace {

using OJson = nlohmann::ordered_json;
using ::testing::ElementsAre;

// Fixture that turns the engine's log into data: each line sent to the sink lands in lines_, in
// order, for the tests to compare. The world and DebugLines() outlive a single test, so both are
// emptied before and after.
class FrameLog : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetWorld();
    DebugLines().clear();
    // The sink captures this, so TearDown must take it away before the fixture is destroyed, or a
    // later log line would write into a dead lines_.
    engine::SetLogSink([this](std::string_view line) { lines_.emplace_back(line); });
  }
  void TearDown() override {
    engine::SetLogSink(nullptr);
    DebugLines().clear();
    engine::ResetWorld();
  }
  std::vector<std::string> lines_;
};

// A kind of the test's own. The name given to FD_KIND is the text expected in the prefixes and in
// the counts below.
class Crate : public engine::Instance {
  FD_KIND(Crate, engine::Instance)
};

// The name of this function is itself test data: Log puts its caller's name in front of the text,
// so renaming it changes the expected lines.
void LogFromHelper(const engine::Instance* self) { Log("hello", true, self); }

TEST_F(FrameLog, LogWritesTheTextFormOfItsValue) {
  Log("plain text");
  Log(std::string("a string"));
  Log(42);
  Log(-7L);
  Log(2.5);
  Log(3.0);
  Log(true);
  // An empty optional, nullptr and a null JSON value share one text, "undefined". A filled
  // optional prints its content, and a JSON string prints without quotes although a JSON object
  // prints as JSON.
  Log(std::optional<int>());
  Log(std::optional<int>(9));
  Log(nullptr);
  Log(OJson());
  Log(OJson{{"a", 1}});
  Log(OJson("quoted?"));
  EXPECT_THAT(lines_,
              ElementsAre("plain text", "a string", "42", "-7", "2.5", "3", "true", "undefined",
                          "9", "undefined", "undefined", "{\"a\":1}", "quoted?"));
}

TEST_F(FrameLog, PrefixesNameTheCallerAndTheObjectKind) {
  Crate crate;
  // The two prefixes are independent: a null object drops the kind part, and false drops the
  // caller part. With neither, the text stands alone, as "y" does.
  LogFromHelper(nullptr);
  LogFromHelper(&crate);
  Log("x", false, &crate);
  Log("y", false, nullptr);
  EXPECT_THAT(lines_, ElementsAre("LogFromHelper -> hello", "Crate: LogFromHelper -> hello",
                                  "Crate: x", "y"));
}

TEST_F(FrameLog, DebugLogKeepsOnlyTheLatestLine) {
  DebugLog("first");
  DebugLog(2);
  EXPECT_THAT(DebugLines(), ElementsAre("2"));
  lines_.clear();
  // DebugPrint both returns the text and logs it as one line, with the newline still on the end.
  EXPECT_EQ(DebugPrint(), "2\n");
  EXPECT_THAT(lines_, ElementsAre("2\n"));
  DebugLines().clear();
  EXPECT_EQ(DebugPrint(), "");
}

TEST_F(FrameLog, TraceAndStrFormatFillMarksAndAppendLeftovers) {
  // One row serves both functions, which differ in the leftovers: StrFormat appends them bare,
  // TraceFormat puts a space before each. For "%:" with a and b, a fills the mark and b is left
  // over, giving "a:b" and "a: b". Marks without a value stay as "%".
  struct Case {
    const char* format;
    std::vector<StrArg> values;
    const char* str;    // str_format
    const char* trace;  // trace
  };
  const std::vector<Case> cases = {
      {"% and %", {3, 5}, "3 and 5", "3 and 5"},
      {"x", {1, 2}, "x12", "x 1 2"},
      {"% % %", {1}, "1 % %", "1 % %"},
      {"%:", {"a", "b"}, "a:b", "a: b"},
      {"", {}, "", ""},
      // A "%" that a value brings in is not filled again.
      {"%-%", {"50%", 7}, "50%-7", "50%-7"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrFormat(c.format, {}), c.format);
    std::string s, t;
    // The variadic forms are thin; the table runs through the shared bodies.
    switch (c.values.size()) {
      case 0:
        s = StrFormat(c.format, {});
        t = TraceFormat(c.format, {});
        break;
      case 1:
        s = StrFormat(c.format, {c.values[0]});
        t = TraceFormat(c.format, {c.values[0]});
        break;
      default:
        s = StrFormat(c.format, {c.values[0], c.values[1]});
        t = TraceFormat(c.format, {c.values[0], c.values[1]});
    }
    EXPECT_EQ(s, c.str) << c.format;
    EXPECT_EQ(t, c.trace) << c.format;
  }
  EXPECT_EQ(str_format("%/%", 3, "5"), "3/5");
  lines_.clear();
  trace("t", 1, 2);
  EXPECT_THAT(lines_, ElementsAre("t 1 2"));
}

TEST_F(FrameLog, InstancesPrintCountsActiveKindsFewestFirst) {
  auto& w = engine::GetWorld();
  w.Create<Crate>(0, 0);
  w.Create<Misc>(0, 0);
  w.Create<Crate>(0, 0);
  w.Create<Crate>(0, 0);
  // Two Misc are created and one is deactivated, so the count shows 1 Misc, ahead of the 3 Crate.
  w.Deactivate(w.Create<Misc>(0, 0));
  InstancesPrint();
  EXPECT_THAT(lines_, ElementsAre("1 Misc", "3 Crate"));

  std::vector<Inst> list;
  // InstAdd merges by kind: a second Crate raises the count of the first entry, and entries stay
  // in the order they were first added.
  InstAdd(list, Crate::StaticKind());
  InstAdd(list, Misc::StaticKind());
  InstAdd(list, Crate::StaticKind());
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].name, "Crate");
  EXPECT_EQ(list[0].count, 2);
  EXPECT_EQ(list[1].count, 1);
}

TEST_F(FrameLog, DebugLogFileGetsStampedLines) {
  // The process id keeps parallel runs apart. The directory is emptied first because debug_log
  // appends, and old text would spoil the exact comparisons.
  const auto dir =
      std::filesystem::temp_directory_path() / ("fd_log_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string savedDir = engine::DataDir();
  engine::SetDataDir(dir.string());
  // The stamp comes from the game clock, so fixing it makes the expected text exact. Month, day
  // and time are padded to two digits.
  engine::GameClock().UseFixed(engine::DateTime{2026, 3, 4, 5, 6, 7, 3});

  debug_log("first");
  debug_log("second", "other.txt");
  auto text = engine::FileReadText((dir / "log.txt").string());
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, "[fennodrip][2026-03-04 05:06:07]first\n");
  debug_log("third");
  EXPECT_EQ(*engine::FileReadText((dir / "log.txt").string()),
            "[fennodrip][2026-03-04 05:06:07]first\n[fennodrip][2026-03-04 05:06:07]third\n");
  EXPECT_TRUE(engine::FileExists((dir / "other.txt").string()));
  EXPECT_EQ(lines_.front(), "logging: [fennodrip][2026-03-04 05:06:07]first");

  // A failed write says so and keeps going.
  lines_.clear();
  engine::FilesFailNextWrites(1);
  debug_log("lost");
  EXPECT_THAT(lines_, ::testing::Contains(::testing::HasSubstr("cannot append")));

  // The data directory and the clock are shared by the whole process and TearDown does not touch
  // them, so the test puts them back itself.
  engine::SetDataDir(savedDir);
  engine::GameClock().UseReal();
  std::filesystem::remove_all(dir);
}

TEST_F(FrameLog, MapListAndBufferPrinting) {
  const OJson map = {{"a", 1}, {"b", "x"}, {"c", OJson::array({1})}};
  // MapString ends every entry with "#", the last one too. MapDump returns the same text without
  // the final "#" and also logs one line per entry.
  EXPECT_EQ(MapString(map), "a : 1#b : x#c : [1]#");
  EXPECT_EQ(MapString(OJson(3)), "");
  lines_.clear();
  EXPECT_EQ(MapDump(map), "a : 1#b : x#c : [1]");
  EXPECT_THAT(lines_, ElementsAre("a : 1", "b : x", "c : [1]"));
  lines_.clear();
  MapPrint(map);
  EXPECT_THAT(lines_, ElementsAre("a: 1", "b: x", "c: [1]"));
  lines_.clear();
  ListPrint(OJson::array({"p", 2}));
  ListPrint(std::vector<int>{7});
  // A JSON value that is not a list prints nothing. The index starts again at 0 on each call.
  ListPrint(OJson("not a list"));
  EXPECT_THAT(lines_, ElementsAre("0: p", "1: 2", "0: 7"));

  const std::vector<std::uint8_t> bytes{0x00, 0xAB, 0x7F};
  // A space follows each byte rather than standing between bytes, hence the gap before ">" here
  // and none for an empty buffer.
  EXPECT_EQ(BufferDump(bytes), "Buffer <00 AB 7F >");
  EXPECT_EQ(BufferDump({}), "Buffer <>");
}

}  // namespace
