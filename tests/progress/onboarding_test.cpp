// The onboarding list: its 31 tasks in order with their rules and flags, the lookups, and the
// missions file keeping sprite names and surviving bad text.
#include "progress/onboarding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/tasks.h"
#include "engine/gfx/sprite_info.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "tests/customers/customers_fixture.h"

namespace {

// Checks the tutorial mission's contents, the round trip of missions through missions.json, and
// the small list helpers. Missions are created in the shared list behind MissionsGet();
// MissionsSave writes that list, and MissionsLoad returns what the file holds as a list of its
// own. The fixture points the engine at a folder named after the process and the test, so tests
// running side by side do not share a file.
class OnboardingTest : public fdtest::CustomersTest {
 protected:
  void SetUp() override {
    CustomersTest::SetUp();
    dir_ = std::filesystem::temp_directory_path() /
           ("fd_onboarding_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    // Set after the base SetUp, which chooses a data folder of its own; the later call is the one
    // that counts.
    engine::SetDataDir(dir_.string());
  }
  void TearDown() override {
    // The base teardown runs while the folder still exists; the folder goes last.
    CustomersTest::TearDown();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};

TEST_F(OnboardingTest, TheTutorialHasItsThirtyOneTasksInOrderAllWaiting) {
  struct Row {
    const char* id;
    int type;
    const char* key;
    double goal;
    int pointer;  // -1 none
    bool shown;   // has a label
  };
  // A row's place is the task's expected index. Ids repeat, so a task cannot be told by its id:
  // the pause at 8 waits for 5 of timePlayed, the one at 10 for 10.
  const std::vector<Row> rows = {
      {"coin-start", 1, "coinsCollected", 50, 3, true},
      {"first-table", 3, "guestTable", 1, 1, true},
      {"pick-apple", 6, "apple", 1, 3, true},
      {"serve-apple", 1, "dishesServed", 1, 4, true},
      {"second-table", 3, "guestTable", 2, 1, true},
      {"serve-more-apples", 1, "dishesServed", 3, 4, true},
      {"first-hire", 9, "apple", 1, 1, true},
      {"grow-carrot", 3, "carrotField", 1, 1, true},
      {"pause", 1, "timePlayed", 5, -1, false},
      {"juicer", 3, "juicer", 1, 1, true},
      {"pause", 1, "timePlayed", 10, -1, false},
      {"bread-oven", 3, "breadOven", 1, 1, true},
      {"wheat", 3, "wheatField", 1, 1, true},
      {"bread", 4, "bread", 1, 5, true},
      {"pause", 1, "timePlayed", 10, -1, false},
      {"upgrade", 1, "cookUpgrades", 1, 2, true},
      {"pause", 1, "timePlayed", 10, -1, false},
      {"shopping-stand", 3, "stand", 1, 1, true},
      {"coin-pause", 1, "coinsCollected", 100, -1, true},
      {"shroom", 3, "shroomField", 1, -1, true},
      {"skewer", 4, "shrooms", 1, -1, true},
      {"pause", 1, "timePlayed", 15, -1, false},
      {"food-pause", 1, "dishesServed", 25, -1, true},
      {"pie-oven", 3, "pieOven", 1, -1, true},
      {"pies", 4, "applePie", 3, -1, true},
      {"pause", 1, "timePlayed", 15, -1, false},
      {"hive", 3, "hive", 1, -1, true},
      {"all-tables", 3, "guestTable", 4, -1, true},
      {"pause", 1, "timePlayed", 15, -1, false},
      {"pause", 1, "timePlayed", 30, -1, true},
      {"last-pause", 1, "timePlayed", 30, -1, true},
  };
  MissionRecord& record = MissionCreate("tutorial");
  EXPECT_EQ(MissionById("tutorial"), &record) << "it lives in the missions list";
  // Read as the missions file will hold it.
  const Json m = MissionToJson(record);
  EXPECT_EQ(m["title"], "Tutorial");
  EXPECT_EQ(m["total"], 31);
  ASSERT_EQ(m["tasks"].size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Json& t = m["tasks"][i];
    const Row& r = rows[i];
    SCOPED_TRACE(r.id);
    EXPECT_EQ(t["ID"], r.id);
    EXPECT_EQ(t["index"], static_cast<int>(i));
    EXPECT_EQ(t["type"], r.type);
    EXPECT_EQ(t["key"], r.key);
    EXPECT_EQ(t["goal"].get<double>(), r.goal);
    EXPECT_EQ(t["state"], kTaskWaiting);
    EXPECT_EQ(t["value"], 0);
    // A task without a pointer stores null, not the -1 of the table.
    if (r.pointer < 0) {
      EXPECT_TRUE(t["pointer"].is_null());
    } else {
      EXPECT_EQ(t["pointer"], r.pointer);
    }
    // is_string comes first because get<std::string> throws on a null label; a null and an empty
    // label both count as not shown.
    EXPECT_EQ(t["label"].is_string() && !t["label"].get<std::string>().empty(), r.shown);
    if (r.shown) {
      EXPECT_GE(t["labelWidth"].get<double>(), kTaskLabelWidthMin);
    }
  }
  const Json& tasks = m["tasks"];
  // The numbers are places in the table above: 4 is second-table, 13 is bread. Just the listed
  // tasks have these flags checked.
  for (int i : {0, 1, 2, 3}) EXPECT_FALSE(tasks[i]["showProgress"]) << i;
  for (int i : {4, 9, 13, 17, 23}) EXPECT_TRUE(tasks[i]["hasGift"]) << i;
  EXPECT_FALSE(tasks[5]["canPan"]);
  EXPECT_EQ(tasks[3]["req"], ReqRecord("apple", 1, 2));
  EXPECT_EQ(tasks[13]["req"], ReqRecord("flour", 1, 2));
  EXPECT_EQ(tasks[17]["req"], ReqRecord("coins", 200, 0));
  struct AltRow {
    int index, type;
    const char* key;
  };
  // An alternative is a second way to finish a task: pick-apple at 2 asks for an apple in a bag,
  // and a served dish does as well.
  for (const AltRow& a : {AltRow{2, 1, "dishesServed"}, AltRow{6, 1, "workersHired"},
                          AltRow{15, 10, "cookUpgrades"}}) {
    const Json& alt = tasks[a.index]["alt"];
    ASSERT_TRUE(alt.is_object()) << a.index;
    EXPECT_EQ(alt["type"], a.type);
    EXPECT_EQ(alt["key"], a.key);
    EXPECT_FALSE(alt["isPrimary"]) << "an alternative grants nothing";
  }
  EXPECT_EQ(MissionCreate("other").tasks.size(), 0u);
  EXPECT_EQ(MissionGetIndex("other"), 1);
  EXPECT_EQ(MissionGetIndex("none"), -1);
}

TEST_F(OnboardingTest, TheMissionsFileKeepsSpriteNamesAndSurvivesBadText) {
  MissionRecord& m = MissionCreate("daily", 2);
  MissionAddReward(m, Json{{"type", 1}, {"value", 100}});
  ASSERT_EQ(m.iconName.get(), "sprite_boost_icons");
  // The save must write -1 in place of this made-up handle and carry the icon by iconName.
  m.iconSprite.SetWhole(12345);  // whatever handle this run gave it
  MissionCreate("tutorial").tasks[0].value.SetWhole(7);
  MissionsSave();
  const auto text = engine::FileReadText(engine::DataPath("missions.json"));
  ASSERT_TRUE(text.has_value());
  const Json saved = Json::parse(*text);
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0]["iconSprite"], -1) << "a handle means nothing to the next run";
  EXPECT_EQ(saved[0]["iconName"], "sprite_boost_icons");

  const std::vector<MissionRecord> loaded = MissionsLoad();
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(MissionToJson(loaded[1])["tasks"][0]["value"], 7);

  // A member of the wrong type takes the template's value; numbers are alike to numbers.
  engine::FileWriteText(engine::DataPath("missions.json"),
                        R"([{"ID":"tutorial","state":"0","index":1.5,"tasks":[]},)"
                        R"({"ID":"old","state":1}])");
  const std::vector<MissionRecord> fixedList = MissionsLoad();
  ASSERT_EQ(fixedList.size(), 1u) << "a completed mission is dropped";
  const Json fixed = MissionToJson(fixedList[0]);
  // The text "0" is not a number, so state falls back to the template's 0; 1.5 is a number and
  // stays; the title is absent and takes the template's "test".
  EXPECT_EQ(fixed["state"], 0);
  EXPECT_EQ(fixed["index"], 1.5);
  EXPECT_EQ(fixed["title"], "test");

  // An object instead of a list, a list cut short and an empty file each load as no missions.
  for (const char* bad : {"{\"ID\":1}", "[{\"ID\":", ""}) {
    engine::FileWriteText(engine::DataPath("missions.json"), bad);
    EXPECT_TRUE(MissionsLoad().empty()) << bad;
  }
  // Nothing to write leaves the old file alone.
  MissionsGet().clear();
  MissionsSave();
  // The last bad text written was empty, so an untouched file reads as "". A result of "?" would
  // mean the file could not be read at all.
  EXPECT_EQ(engine::FileReadText(engine::DataPath("missions.json")).value_or("?"), "");
}

TEST_F(OnboardingTest, ListHelpersStayInsideTheList) {
  const Json list = {10, 20, 30};
  // From index 2 one step on is 3, outside the three entries: with wrapping it becomes 0 and gives
  // 10, without it stays at 2 and gives 30. The step back from 0 mirrors this.
  EXPECT_EQ(array_get_moved_value(list, 2, 1, true), 10);
  EXPECT_EQ(array_get_moved_value(list, 2, 1, false), 30);
  EXPECT_EQ(array_get_moved_value(list, 0, -1, true), 30);
  EXPECT_EQ(array_get_moved_value(list, 0, -1, false), 10);
  EXPECT_EQ(array_get_safe(list, 3, -1), -1);
  EXPECT_EQ(array_get_safe(Json("x"), 0, -1), -1);
  EXPECT_EQ(array_get_safe(list, 1, -1), 20);
  EXPECT_FALSE(dumb_compare(nullptr, 1));
  // Kinds are compared, not values: 1 and 2.5 are both numbers and match, while the text "0" and
  // the number 0 do not.
  EXPECT_TRUE(dumb_compare(1, 2.5));
  EXPECT_FALSE(dumb_compare("0", 0));
}

}  // namespace
