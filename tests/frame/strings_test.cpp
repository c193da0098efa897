// String lookup, "%" filling, missing keys, and loading the English table from its file.
#include "frame/strings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/io/files.h"

namespace {

using OJson = nlohmann::ordered_json;

// Tests text lookup, the filling of "%" marks and the loading of the table, all without a booted
// game. A lookup goes from key to text in StringsTable() and then fills the marks with its
// arguments, while loading goes from a JSON file through StringsLoadFile or StringsEN to a table
// that the test installs itself. The table, the strings folder and the log sink are shared by the
// whole program, so set-up saves or replaces them and tear-down puts them back. Bad input shows up
// as log lines, which the sink collects in lines_.
class FrameStrings : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetWorld();  // no Config: lookups use the module's own table
    saved_ = StringsTable();
    savedDir_ = engine::Options().stringsDir;
    StringsTable() = OJson();
    // The sink captures this fixture, so it must be removed before the fixture is destroyed. Each
    // line is copied into a string because a string_view does not own its characters.
    engine::SetLogSink([this](std::string_view line) { lines_.emplace_back(line); });
  }
  void TearDown() override {
    engine::SetLogSink(nullptr);
    StringsTable() = saved_;
    engine::Options().stringsDir = savedDir_;
    // tmp_ stays empty in tests that never call TempDir, and then there is nothing to remove.
    if (!tmp_.empty()) std::filesystem::remove_all(tmp_);
    engine::ResetWorld();
  }
  std::string TempDir() {
    // The folder is made on the first call and reused by later calls in the same test. The process
    // id and the test name keep test runs that go on side by side apart.
    if (tmp_.empty()) {
      tmp_ = std::filesystem::temp_directory_path() /
             ("fd_strings_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
      // A run that was cut short may have left a folder of the same name, and its files would
      // spoil the case of a missing file.
      std::filesystem::remove_all(tmp_);
      std::filesystem::create_directories(tmp_);
    }
    return tmp_.string();
  }
  bool Logged(const std::string& part) const {
    for (const auto& l : lines_)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  OJson saved_;
  std::string savedDir_;
  std::filesystem::path tmp_;
  std::vector<std::string> lines_;
};

struct FillCase {
  const char* text;
  std::vector<StrArg> args;
  const char* expected;
};

TEST_F(FrameStrings, ArgumentsFillMarksFromTheStartOfTheTextInTurn) {
  const std::string longText = "long argument text beyond any small buffer";
  // Each argument replaces one mark, so "+%%" with 10 becomes "+10%": the second mark is left over
  // as the percent sign. Spare arguments are ignored, and a mark without an argument stays. The
  // search starts again at the front each time: "50%" turns "%/%" into "50%/%", and 7 then fills
  // the mark right after 50. Whole numbers lose their decimals, and -0.0 prints as 0.
  const std::vector<FillCase> cases = {
      {"%/% unlocked", {3, 12}, "3/12 unlocked"},
      {"%/% unlocked", {3}, "3/% unlocked"},
      {"%/% unlocked", {3, 12, 99}, "3/12 unlocked"},
      {"+%% all damage", {10}, "+10% all damage"},
      // The second argument fills the mark that the first one brought in.
      {"%/% unlocked", {"50%", 7}, "507/% unlocked"},
      {"Gamepad connected", {2}, "Gamepad connected"},
      {"Day %", {}, "Day %"},
      {"%", {""}, ""},
      {"% coins", {50.0}, "50 coins"},
      {"% coins", {-3}, "-3 coins"},
      {"x%", {2.5}, "x2.5"},
      {"x%", {-0.0}, "x0"},
      {"x%", {longText}, "xlong argument text beyond any small buffer"},
      {"%", {OJson("json text")}, "json text"},
      {"%", {OJson(12)}, "12"},
  };
  // The same string is used for every row and starts out filled, which shows that StringFormatInto
  // replaces its target instead of appending.
  std::string out = "stale contents";
  for (const auto& c : cases) {
    StringFormatInto(out, c.text, c.args);
    EXPECT_EQ(out, c.expected) << c.text;
  }
}

TEST_F(FrameStrings, VariadicFormsTakeTextsAndNumbersTogether) {
  EXPECT_EQ(_f("%/% unlocked", "3", 12), "3/12 unlocked");
  EXPECT_EQ(_f("%-%-%", std::string("a"), std::string_view("b"), 7L), "a-b-7");
  EXPECT_EQ(_f("plain"), "plain");
}

TEST_F(FrameStrings, LookupGivesTheTextOrTheKeyItself) {
  // The three entries stand for a text with a mark, a text that is present but blank, and a value
  // of the wrong type.
  StringsTable() = OJson{{"label_day_X", "Day %"}, {"label_blank", ""}, {"broken", 5}};
  EXPECT_EQ(_s("label_day_X", 3), "Day 3");
  EXPECT_EQ(_s("label_day_X"), "Day %");
  EXPECT_EQ(Str("label_day_X"), "Day %");
  EXPECT_EQ(StringByKey("label_day_X"), "Day %");
  EXPECT_EQ(StringView("label_day_X"), "Day %");
  EXPECT_EQ(StringView("label_missing"), "label_missing");
  // Missing keys come back unchanged, with or without arguments.
  EXPECT_EQ(_s("label_missing"), "label_missing");
  // The arguments are dropped, since a key shown in place of its text has no mark to fill.
  EXPECT_EQ(_s("label_missing", 3, "x"), "label_missing");
  // An empty text is a text, not a missing key.
  EXPECT_EQ(_s("label_blank"), "");
  // A stored value that is not a text shows the key and says so.
  EXPECT_EQ(_s("broken"), "broken");
  EXPECT_TRUE(Logged("broken"));
}

TEST_F(FrameStrings, WithoutATableEveryLookupGivesItsKey) {
  // The tables are null, an empty object, an array and a number. Indexing a JSON array or number
  // by a key throws, so the lookup has to cope with the table's type as well as with a missing
  // key.
  for (const OJson& table : {OJson(), OJson::object(), OJson::array({"x"}), OJson(3)}) {
    StringsTable() = table;
    EXPECT_EQ(_s("label_restart"), "label_restart") << table.dump();
    EXPECT_EQ(_s("label_day_X", 4), "label_day_X") << table.dump();
  }
}

TEST_F(FrameStrings, EnglishTableHoldsTheGamesTexts) {
  engine::Options().stringsDir = FD_SOURCE_DIR "/strings";
  const OJson en = StringsEN();
  ASSERT_TRUE(en.is_object());
  // The lookups below read StringsTable(), so the loaded table has to be installed first.
  StringsTable() = en;

  // Blanks at the end, as in "Leave ", are part of the expected text; trimming them in the file
  // fails the test.
  const std::vector<std::pair<const char*, const char*>> rows = {
      {"label_day_X", "Day %"},
      {"label_unlocked_progress", "%/% unlocked"},
      {"label_x_coins", "+% coins"},
      {"label_wave_x_cleared", "Wave #% cleared!"},
      {"label_leave", "Leave "},
      {"label_restart", "Restart"},
      {"label_statistics", "Statistics"},
      {"info_no_ads_available", "Sorry, no ads are available..."},
      {"info_awarded_coins_for_ad",
       "Oink! Awarded you with % coins! Thank you for supporting the game!"},
      {"info_shop_grenades_mobile",
       "Swipe backwards (LEFT on the RIGHT side or RIGHT on the LEFT side) to throw these "
       "around!"},
      {"chat_have_fun", "Have fun! "},
      {"chat_hurray", "Hurray! "},
      {"system_gamepad_connected", "Gamepad connected"},
      {"settings_vsync", "VSYNC"},
      {"boost_x_critical_chance", "+%% critical hit chance"},
      {"lock_reach_x_combo", "Reach % hit combo to unlock!"},
      {"game_title", "Grunthaven"},
      {"timePlayed", "Time Played"},
      {"enemiesKilled", "Enemies Defeated"},
      {"itemsBought", "Items Purchased"},
      {"snowball", "Snowball"},
      {"runeDefence", "Defence "},
      {"cookHat", "Cook Hat"},
      {"santaCoat", "Santa's Coat"},
  };
  for (const auto& [key, text] : rows) EXPECT_EQ(Str(key), text) << key;

  EXPECT_EQ(Str("timePlayed"), "Time Played");
  // Looking up without arguments leaves the marks in place, so the result can be passed on to _f
  // as a pattern.
  EXPECT_EQ(_f(_s("label_unlocked_progress"), 3, 12), "3/12 unlocked");
  EXPECT_EQ(_s("boost_x_all_damage", 10), "+10% all damage");
  // Stats and faces without a row show their key.
  for (const char* key : {"ordersCompleted", "itemHappyEyes", "itemSleepyEyes", "eyesDollars",
                          "neckBatTie", "skullFace"})
    EXPECT_EQ(Str(key), key);
}

TEST_F(FrameStrings, EnglishTextsKeepTheirFormRules) {
  engine::Options().stringsDir = FD_SOURCE_DIR "/strings";
  const OJson en = StringsEN();
  int families = 0, marked = 0;
  std::vector<std::string> hashes, trailing;
  const std::vector<std::string> prefixes = {
      "label_",   "info_",  "chat_",   "hint_", "system_", "settings_", "slot_", "mode_",
      "input_",   "tut_",   "suffix_", "lock_", "boost_",  "zone_",     "net_",  "workshop_",
      "mission_", "story_", "skill_",  "err_",  "stat_",   "game_"};
  for (auto it = en.begin(); it != en.end(); ++it) {
    const std::string& key = it.key();
    // This has to stop the test, because get_ref throws when the value is not a string.
    ASSERT_TRUE(it->is_string()) << key;
    const std::string& text = it->get_ref<const std::string&>();
    // The cast matters where char is signed: a byte such as 0xC3 would be negative there and pass
    // the test for being below 128.
    for (char ch : text) EXPECT_TRUE(static_cast<unsigned char>(ch) < 128) << key;
    if (text.find('%') != std::string::npos) ++marked;
    if (text.find('#') != std::string::npos) hashes.push_back(key);
    if (!text.empty() && text.back() == ' ') trailing.push_back(key);
    for (const auto& p : prefixes)
      if (key.rfind(p, 0) == 0) {
        ++families;
        // Leaving at the first match counts a key once, however many prefixes it might fit.
        break;
      }
  }
  // These totals are exact. Adding or removing a key with one of the prefixes changes the first,
  // and doing so with a text that holds a "%" changes the second.
  EXPECT_EQ(families, 296);
  EXPECT_EQ(marked, 24);
  EXPECT_THAT(hashes, ::testing::ElementsAre("label_wave_x_cleared"));
  EXPECT_THAT(trailing, ::testing::UnorderedElementsAre("label_leave", "chat_have_fun",
                                                        "chat_hurray", "runeDefence"));
  // Every call builds a table of its own.
  OJson again = StringsEN();
  // The change is made to one table and must not show in the next one that is built.
  again["label_restart"] = "changed";
  EXPECT_EQ(StringsEN()["label_restart"], "Restart");
}

TEST_F(FrameStrings, BrokenTableFilesGiveAnEmptyTableAndALogLine) {
  const std::string dir = TempDir();
  struct BadFile {
    const char* name;
    const char* contents;  // nullptr: no file at all
  };
  // The rows cover a file that is absent, files that do not parse, and valid JSON whose top level
  // is not an object. In the last row, C3 opens a two-byte UTF-8 character but 28 cannot continue
  // it.
  const std::vector<BadFile> cases = {
      {"missing.json", nullptr},
      {"empty.json", ""},
      {"garbage.json", "label_back|Back|"},
      {"cut.json", "{\"label_back\": \"Ba"},
      {"array.json", "[\"label_back\", \"Back\"]"},
      {"number.json", "42"},
      {"badutf8.json", "{\"label_back\": \"\xC3\x28\"}"},
  };
  for (const auto& c : cases) {
    const std::string path = dir + "/" + c.name;
    // The null row writes nothing, while "" creates a file with no content, so the two stay
    // separate cases.
    if (c.contents) {
      ASSERT_TRUE(engine::FileWriteText(path, c.contents));
    }
    // Without this, lines from earlier rows would stay in the list that Logged searches.
    lines_.clear();
    const OJson table = StringsLoadFile(path);
    // Both halves are needed: a null JSON value also counts as empty, but it is not an object.
    EXPECT_TRUE(table.is_object() && table.empty()) << c.name;
    EXPECT_TRUE(Logged(path)) << c.name;
  }
}

TEST_F(FrameStrings, EntriesThatAreNotTextsAreSkippedOthersKept) {
  const std::string path = TempDir() + "/mixed.json";
  ASSERT_TRUE(engine::FileWriteText(
      path,
      R"({"label_back": "Back", "label_exit": 3, "label_close": null, "label_play": "Play"})"));
  const OJson table = StringsLoadFile(path);
  // The number and the null are left out one by one, and the texts around them survive in the
  // order of the file.
  EXPECT_EQ(table, (OJson{{"label_back", "Back"}, {"label_play", "Play"}}));
  EXPECT_TRUE(Logged("label_exit"));
}

TEST_F(FrameStrings, BrokenEnglishFileLeavesKeysShowingAsThemselves) {
  const std::string dir = TempDir();
  ASSERT_TRUE(engine::FileWriteText(dir + "/english.json", "{ not json"));
  engine::Options().stringsDir = dir;
  // Parsing fails, so an empty table is installed. Lookups then show their keys, and the argument
  // 2 is ignored.
  StringsTable() = StringsEN();
  EXPECT_EQ(_s("label_restart"), "label_restart");
  EXPECT_EQ(_s("label_day_X", 2), "label_day_X");
  EXPECT_TRUE(Logged("english.json"));
}

}  // namespace
