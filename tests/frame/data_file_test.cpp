// The data file: its shape, the restore rules, broken files kept aside, safe writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "frame/release.h"
#include "frame/settings.h"
#include "tests/frame/game_fixture.h"

namespace {

// Starts the game headless on a data file in a temporary folder and checks what a start takes from
// it and what a save puts back. Tests that need prepared content write it before Boot, because the
// restore happens during the boot. CfgSave is followed by one step before the file is examined.
// Where several files are tried in a loop, ResetWorld opens each round, since the folder stays the
// same but the world must not. The timestamp test at the end needs no game.
class DataFileTest : public fdtest::GameTest {};

TEST_F(DataFileTest, AFreshStartWritesTheWholeRecord) {
  Boot(3);
  CfgSave();
  Steps(1);
  auto saved = engine::JsonLoadFile(DataFile());
  ASSERT_TRUE(saved);
  const Json& f = *saved;
  EXPECT_TRUE(f["time"].is_number_integer());
  // An exact match relies on the fixture's fixed game clock; with a running one a second could
  // pass between the save and this call.
  EXPECT_EQ(f["time"], unix_timestamp());
  EXPECT_EQ(f["version"], 1);
  EXPECT_EQ(f["cfg"]["cfgLanguage"], "en");
  ASSERT_TRUE(f["inventories"].is_array());
  EXPECT_EQ(f["inventories"].size(), 4u);
  EXPECT_EQ(f["stats"]["total"]["timePlayed"], 0);
  EXPECT_EQ(f["stats"]["best"].size(), 4u);
  EXPECT_EQ(f["unlocks"]["cookOutfit"], 1);
  // One line, no indent.
  EXPECT_EQ(engine::FileReadText(DataFile())->find('\n'), std::string::npos);
}

TEST_F(DataFileTest, FilesThatRestoreNothing) {
  struct Case {
    const char* what;
    const char* text;
  };
  const Case cases[] = {
      {"empty object", "{}"},
      {"only a version", R"({"version":1})"},
  };
  for (const Case& c : cases) {
    engine::ResetWorld();
    WriteData(c.text);
    Boot(2);
    EXPECT_EQ(C().cfg["cfgMusicLevel"], 0.3) << c.what;
    EXPECT_EQ(C().statsTotal["coins"], 0) << c.what;
  }
  // With only a version, the inventories were loaded from nothing.
  EXPECT_EQ(C().inventories[0]["char"], "itemNone");
  EXPECT_EQ(C().unlocks.size(), 2u);  // the two unlocked at every start
}

TEST_F(DataFileTest, ABrokenFileIsKeptAsideAndTheGameStartsWithDefaults) {
  // The text stops after the comma and cannot parse, yet it holds 0.1. Finding 0.3 below shows
  // that nothing was taken from its readable beginning.
  WriteData("{\"cfg\": {\"cfgMusicLevel\": 0.1,");
  Boot(3);
  EXPECT_EQ(C().cfg["cfgMusicLevel"], 0.3);
  auto bad = engine::FileReadText(DataFile("fennodrip.json.bad"));
  ASSERT_TRUE(bad);
  EXPECT_EQ(*bad, "{\"cfg\": {\"cfgMusicLevel\": 0.1,");
  CfgSave();
  Steps(1);
  EXPECT_TRUE(engine::JsonLoadFile(DataFile()));  // a good file again
  EXPECT_TRUE(engine::FileExists(DataFile("fennodrip.json.bad")));
}

TEST_F(DataFileTest, AFileThatIsNotAnObjectIsKeptAsideLikeABrokenOne) {
  // Each text is valid JSON, so a parse check alone would accept it; only the type of the
  // top-level value rules it out.
  for (const char* text : {"[1,2]", "\"hello\"", "42", "null"}) {
    engine::ResetWorld();
    // The copy from the previous round is still in the folder; with it gone, the one found below
    // must come from this start.
    engine::FileDelete(DataFile("fennodrip.json.bad"));
    WriteData(text);
    Boot(2);
    EXPECT_EQ(C().cfg["cfgMusicLevel"], 0.3) << text;
    auto bad = engine::FileReadText(DataFile("fennodrip.json.bad"));
    ASSERT_TRUE(bad) << text;
    EXPECT_EQ(*bad, text);
    // The defaults written next replace the file, never the copy.
    CfgSave();
    Steps(1);
    auto saved = engine::JsonLoadFile(DataFile());
    ASSERT_TRUE(saved) << text;
    EXPECT_TRUE(saved->is_object()) << text;
    EXPECT_EQ(*engine::FileReadText(DataFile("fennodrip.json.bad")), text);
  }
}

TEST_F(DataFileTest, FileWriteRefusesValuesThatAreNotText) {
  Boot(1);
  WriteData("keep me", "note.txt");
  // A refused write must also leave the old content alone, which the next read confirms.
  EXPECT_FALSE(FileWrite("note.txt", Json::object()));
  EXPECT_EQ(FileRead("note.txt"), "keep me");
  EXPECT_FALSE(FileWrite("", "x"));
  EXPECT_TRUE(FileWrite("note.txt", "new"));
  EXPECT_EQ(FileRead("note.txt"), "new");
  // A missing file reads as empty text, or as empty JSON below, so the result alone does not tell
  // missing from empty.
  EXPECT_EQ(FileRead("missing.txt"), "");
  EXPECT_TRUE(JsonLoad("missing.json").empty());
}

TEST_F(DataFileTest, AFileThatCannotBeReadIsLoggedAsAReadErrorNotAParseError) {
  Boot(1);
  // A folder under the file's name exists but has no text to read, which forces a read error
  // rather than a parse error.
  std::filesystem::create_directory(DataFile("stats.ini.json"));
  std::vector<std::string> lines;
  engine::SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
  const Json loaded = JsonLoad("stats.ini.json");
  // The sink holds a reference to the local list, so it has to go before the test returns.
  engine::SetLogSink(nullptr);
  EXPECT_TRUE(loaded.empty());
  bool named = false, parse = false;
  for (const std::string& l : lines) {
    named = named || l.find("stats.ini.json cannot be read (a folder") != std::string::npos;
    parse = parse || l.find("PARSE") != std::string::npos;
  }
  EXPECT_TRUE(named);
  EXPECT_FALSE(parse);
}

TEST(Timestamp, UnixSecondsOfLocalDateTimes) {
  struct Case {
    engine::DateTime t;
    std::int64_t seconds;
  };
  // No zone offset is applied. For 2000-03-01, 10957 days lead up to 2000, then 31 and 29 follow
  // because 2000 is a leap year: 11017 * 86400 = 951868800.
  const Case cases[] = {
      {{1970, 1, 1, 0, 0, 0}, 0},
      {{2000, 3, 1, 0, 0, 0}, 951868800},
      {{2026, 1, 1, 12, 0, 0}, 1767268800},
      {{2024, 2, 29, 23, 59, 59}, 1709251199},
  };
  for (const Case& c : cases) EXPECT_EQ(unix_timestamp(c.t), c.seconds) << c.t.year;
}

}  // namespace
