// Missions as typed records: JSON to record and back gives the very same text (the game's own
// missions, odd files, the fuzz corpus), the engine moving a record writes what a JSON record
// moved the same way would hold, a number key matches as a number, and a completion comes once.
#include "frame/mission_record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/io/writer.h"
#include "frame/stats.h"
#include "progress/onboarding.h"
#include "progress/tasks.h"
#include "tests/customers/customers_fixture.h"

namespace {

using engine::Json;

std::string RoundTrip(const Json& mission) {
  return MissionToJson(MissionFromJson(mission)).dump();
}

class MissionRecordTest : public fdtest::CustomersTest {
 protected:
  void SetUp() override {
    CustomersTest::SetUp();  // the fixture gives each test its own data folder
    NoticeListen(&Heard);
    heard().clear();
  }
  void TearDown() override {
    NoticeUnlisten(&Heard);
    CustomersTest::TearDown();
  }
  static std::vector<Notice>& heard() {
    static std::vector<Notice> h;
    return h;
  }
  static void Heard(const Notice& n) {
    if (n.kind == NoticeKind::kTaskCompleted || n.kind == NoticeKind::kMissionDone)
      heard().push_back(n);
  }
  static int Count(NoticeKind kind) {
    int n = 0;
    for (const Notice& h : heard()) n += h.kind == kind;
    return n;
  }
  std::string SavedText() {
    MissionsSave();
    EXPECT_TRUE(engine::FileWritesFlush());
    return engine::FileReadText(engine::DataPath("missions.json")).value_or("");
  }
};

TEST_F(MissionRecordTest, TheGamesOwnMissionsComeBackByteForByte) {
  MissionRecord& tutorial = MissionCreate("tutorial");
  ASSERT_FALSE(tutorial.tasks.empty());
  const Json built = MissionToJson(tutorial);
  EXPECT_EQ(RoundTrip(built), built.dump());
  MissionAddReward(MissionCreate("plain", 3), Json{{"type", kRewardCoins}, {"value", 25.5}});

  // Moved on by the engine: counts become fractions, states change, progress is set.
  MissionStart("tutorial");
  MissionsUpdateWithChange("coinsCollected", 12.25);
  MissionsUpdateWithChange("coinsCollected", 40);
  MissionsUpdateWithChange("timePlayed", 1);
  GameTasksUpdate(kTaskStationCount, "guestTable", 0.5);
  for (const MissionRecord& m : MissionsGet()) {
    const Json j = MissionToJson(m);
    EXPECT_EQ(RoundTrip(j), j.dump());
  }
  // As a JSON record set the same way: the count a fraction, the states whole.
  const Json moved = MissionToJson(*MissionById("tutorial"));
  EXPECT_EQ(moved["tasks"][0]["value"].dump(), "52.25");
  EXPECT_EQ(moved["tasks"][0]["state"].dump(), "1");
  EXPECT_EQ(moved["tasks"][1]["state"].dump(), "0");
  EXPECT_EQ(moved["tasks"][1]["progress"].dump(), "0.5");
  EXPECT_EQ(moved["tasks"][1]["value"].dump(), "0") << "an untouched count stays whole";
  EXPECT_EQ(MissionToJson(*MissionById("plain"))["iconIndex"].dump(), "5");
}

TEST_F(MissionRecordTest, TheSavedFileReadAsRecordsWritesTheSameText) {
  MissionCreate("tutorial");
  MissionStart("tutorial");
  MissionsUpdateWithChange("coinsCollected", 7.5);
  MissionRecord daily = Mission("daily");
  daily.state.SetWhole(kMissionWaiting);
  daily.waitStart.SetReal(1767225600.25);
  daily.waitSeconds.SetWhole(86400);
  MissionAddReward(daily, Json{{"type", kRewardMystery}, {"value", 0}});
  MissionsGet().push_back(daily);
  const std::string text = SavedText();
  ASSERT_FALSE(text.empty());
  Json again = Json::array();
  for (const Json& m : Json::parse(text)) again.push_back(MissionToJson(MissionFromJson(m)));
  EXPECT_EQ(engine::JsonDump(again), text);
}

TEST_F(MissionRecordTest, OddRecordsKeepEveryFieldKindAndOrder) {
  const char* cases[] = {
      // Whole, fraction, negative, beyond the signed range and huge numbers side by side.
      R"({"ID":"a","index":1.5,"total":3,"completed":-2,"waitStart":18446744073709551615,)"
      R"("waitSeconds":1e308,"state":0.0,"iconSprite":-1,"iconIndex":7,"iconScaleMod":1.25})",
      // Fields of the wrong kind, unknown fields, an order of their own, missing fields.
      R"({"zzz":{"deep":[1,2.0]},"state":"0","ID":5,"tasks":"none","title":null})",
      R"({"tasks":[1,"x",null,[],{}],"ID":"b"})",
      R"({"ID":"c","tasks":[{"type":"1","key":3,"value":2.0,"goal":true,"label":null,)"
      R"("alt":{"type":1,"key":"k","value":0,"isPrimary":false,"extra":"keep"},)"
      R"("req":{"key":"apple","value":1.0,"type":2},"pointer":null,"hasGift":1,"ID":"t"}]})",
      R"({"ID":"d","tasks":[{"alt":[],"showProgress":false,"state":2,"index":0,"mine":[]}]})",
      R"({"ID":"e","tasks":[{"key":2.5},{"key":null},{"key":true},{"key":{"a":1}},{"key":-3}]})",
      R"([1,2,3])",
      R"("text")",
      R"(null)",
      R"({})",
  };
  for (const char* text : cases) {
    const Json j = Json::parse(text);
    EXPECT_EQ(RoundTrip(j), j.dump()) << text;
  }
}

TEST_F(MissionRecordTest, TheFuzzCorpusComesBackByteForByte) {
  int files = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(FD_SOURCE_DIR "/fuzz/corpus/missions")) {
    const auto text = engine::FileReadText(entry.path().string());
    ASSERT_TRUE(text.has_value()) << entry.path();
    const Json parsed = Json::parse(*text, nullptr, false);
    if (parsed.is_discarded()) continue;  // the truncated files never reach a record
    ++files;
    if (!parsed.is_array()) {
      EXPECT_EQ(RoundTrip(parsed), parsed.dump()) << entry.path();
      continue;
    }
    for (const Json& m : parsed) {
      EXPECT_EQ(RoundTrip(m), m.dump()) << entry.path();
      // And as the loader hands them on, template fields filled in.
      const Json valid = MissionValidateJson(m);
      EXPECT_EQ(RoundTrip(valid), valid.dump()) << entry.path();
    }
  }
  EXPECT_GT(files, 0) << "the corpus was not found";
}

TEST_F(MissionRecordTest, SettingAFieldMatchesWhatTheJsonRecordWouldHold) {
  Json j = Json::parse(R"({"ID":"t","value":3,"zz":1})");
  TaskRecord t = TaskFromJson(j);
  EXPECT_EQ(t.value.get(), 3);
  EXPECT_FALSE(t.goal.has());
  EXPECT_EQ(t.goal.get(9), 9);

  // A whole count that takes a fraction becomes a fraction, in place.
  t.value.SetReal(t.value.get() + 0.5);
  j["value"] = 3.5;
  // Missing fields are added after the others, in the order they were set (not the struct's).
  t.state.SetWhole(kTaskCompleted);
  j["state"] = kTaskCompleted;
  t.label.Set("Hi");
  j["label"] = "Hi";
  t.hasGift.Set(true);
  j["hasGift"] = true;
  t.progress.SetReal(0.25);
  j["progress"] = 0.25;
  t.state.SetWhole(kTaskActive);  // set again: it keeps its place
  j["state"] = kTaskActive;
  // A field of another kind is replaced where it stood.
  Json k = Json::parse(R"({"progress":"half","ID":"t"})");
  TaskRecord u = TaskFromJson(k);
  EXPECT_FALSE(u.progress.has());
  u.progress.SetReal(0.5);
  k["progress"] = 0.5;

  EXPECT_EQ(TaskToJson(t).dump(), j.dump());
  EXPECT_EQ(TaskToJson(u).dump(), k.dump());
  EXPECT_EQ(t.state.getInt(), kTaskActive);
}

TEST_F(MissionRecordTest, AnOddFileLoadsRunsItsTasksAndSavesWithItsOwnFieldsIntact) {
  const std::string file =
      R"([{"ID":"tutorial","mine":{"big":18446744073709551615,"f":[1,2.5]},"state":0,)"
      R"("index":1.0,"title":"T","total":3,"completed":0,"tasks":[)"
      R"({"ID":"t0","type":1,"key":"coinsCollected","goal":2,"state":0,"index":0,)"
      R"("extra":"keep","value":"bad"},)"
      R"({"ID":"t1","type":1.0,"key":"dishesServed","goal":1.5,"state":2,"index":1},)"
      R"({"ID":"t2","type":3,"key":7,"goal":1,"state":2,"index":2.0}]}])";
  ASSERT_TRUE(engine::FileWriteText(engine::DataPath("missions.json"), file));
  MissionsGet() = MissionsLoad();
  ASSERT_EQ(MissionsGet().size(), 1u);

  MissionsUpdateWithChange("coinsCollected", 2);  // "bad" reads as none: 2 reaches the goal
  GameTasksUpdate(1, "dishesServed", 0.25);       // progress is set before any count
  MissionsUpdateWithChange("dishesServed", 1);
  MissionsUpdateWithChange("dishesServed", 1);
  GameTasksUpdate(3, 7.0, 0.5);                   // a number key, given as a fraction

  // The same moves on the JSON record, as the game made them before records were typed.
  Json expected = MissionValidateJson(Json::parse(file)[0]);
  expected["iconSprite"] = -1;
  Json& tasks = expected["tasks"];
  tasks[0]["value"] = 2.0;
  tasks[0]["state"] = kTaskCompleted;
  tasks[1]["state"] = kTaskActive;
  tasks[1]["progress"] = 0.25;
  tasks[1]["value"] = 1.0;
  tasks[1]["value"] = 2.0;
  tasks[1]["state"] = kTaskCompleted;
  tasks[2]["state"] = kTaskActive;
  tasks[2]["progress"] = 0.5;
  EXPECT_EQ(SavedText(), engine::JsonDump(Json::array({expected})));
  // Read again, it is the same record.
  MissionsGet() = MissionsLoad();
  EXPECT_EQ(SavedText(), engine::JsonDump(Json::array({expected})));
}

TEST_F(MissionRecordTest, KeysMatchByKindAndNumbersAsNumbers) {
  struct Case {
    const char* what;
    Json taskKey, given;
    bool matches;
  };
  const Case cases[] = {
      {"the same text", "guestTable", "guestTable", true},
      {"another text", "guestTable", "juicer", false},
      {"a whole number and its fraction", 7, 7.0, true},
      {"a fraction and the whole number", 7.0, 7, true},
      {"another number", 7, 8, false},
      {"a number and its text", 7, "7", false},
      {"a text and its number", "7", 7, false},
      {"null and null", nullptr, nullptr, true},
      {"null and a text", nullptr, "guestTable", false},
      {"a flag of the file's own", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MissionsGet().clear();
    MissionRecord& m = MissionCreate("custom");
    m.ID.Set("tutorial");  // zone payments move the onboarding's task alone
    MissionAddTask(m, "zone", GameTask(kTaskStationCount, c.taskKey, 1));
    MissionStart("tutorial");
    GameTasksUpdate(kTaskStationCount, c.given, 0.5);
    EXPECT_EQ(m.tasks.back().progress.get(), c.matches ? 0.5 : 0);
    EXPECT_EQ(m.tasks.back().KeyEquals(c.given), c.matches);
  }
  // A task without a key matches nothing in the engine, but reads as null beside a zone's target.
  TaskRecord keyless = TaskFromJson(Json::parse(R"({"type":3})"));
  EXPECT_FALSE(keyless.KeyMatches(nullptr));
  EXPECT_TRUE(keyless.KeyEquals(nullptr));
}

TEST_F(MissionRecordTest, AStatChangeCompletesATypedTaskExactlyOnce) {
  MissionRecord& m = MissionCreate("custom");
  MissionAddTask(m, "count", StatTask("dishesServed", 3));
  MissionAddTask(m, "last", StatTask("timePlayed", 1));
  MissionStart("custom");
  const MissionRecord* listed = &MissionsGet().front();
  EXPECT_TRUE(MissionRecordListed(listed));
  for (int i = 0; i < 5; ++i) MissionsUpdateWithChange("dishesServed", 1);
  EXPECT_EQ(m.tasks[0].value.get(), 3) << "done at the goal; later changes count nothing";
  EXPECT_EQ(m.tasks[0].state.getInt(), kTaskCompleted);
  EXPECT_EQ(m.tasks[1].state.getInt(), kTaskActive);
  EXPECT_EQ(Count(NoticeKind::kTaskCompleted), 1);
  EXPECT_EQ(Count(NoticeKind::kMissionDone), 0);
  MissionsUpdateWithChange("timePlayed", 2);
  MissionsUpdateWithChange("timePlayed", 2);
  EXPECT_EQ(Count(NoticeKind::kTaskCompleted), 2);
  EXPECT_EQ(Count(NoticeKind::kMissionDone), 1);
  ASSERT_FALSE(heard().empty());
  EXPECT_EQ(*heard().back().key, "custom") << "the notice names its mission";
  // Once the list is emptied the old address is no mission any more.
  MissionsGet().clear();
  EXPECT_FALSE(MissionRecordListed(listed));
}

}  // namespace
