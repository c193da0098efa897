// The dailies: what a day card shows in each state, the end of the series after the fifth day,
// the take-over of the missions file at start (a finished day restarted, a damaged file kept
// aside untouched) and the pop-up's five cards around the current day.
#include "legacy/dailies.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/io/files.h"
#include "engine/io/writer.h"
#include "frame/config.h"
#include "frame/settings.h"
#include "progress/onboarding.h"
#include "tests/frame/game_fixture.h"
#include "ui/popup.h"

namespace {

class Dailies : public fdtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Boot(2);
    MissionsGet().clear();
  }
  // A daily as the missions file holds it.
  static Json DailyJson(int index, int state, double waitStart = 0) {
    Json m = MissionToJson(Mission(MISSION_DAILY));
    m["index"] = index;
    m["state"] = state;
    m["waitStart"] = waitStart;
    m["waitSeconds"] = kDailyWaitSeconds;
    return m;
  }
  static MissionRecord Daily(int index, int state, double waitStart = 0) {
    return MissionFromJson(DailyJson(index, state, waitStart));
  }
  int DailyCount() {
    int n = 0;
    for (const MissionRecord& m : MissionsGet()) n += m.ID.get() == MISSION_DAILY;
    return n;
  }
};

TEST_F(Dailies, EachDayCardShowsItsState) {
  struct Case {
    int day, current, state;
    double left;
    bool completed, isCurrent, waiting, dayLabel, beams;
  };
  const Case cases[] = {
      // Day 3 waits an hour more: days 1 and 2 done, day 3 counts down without its label.
      {0, 2, kMissionWaiting, 3600, true, false, false, true, false},
      {1, 2, kMissionWaiting, 3600, true, false, false, true, false},
      {2, 2, kMissionWaiting, 3600, false, true, true, false, false},
      {3, 2, kMissionWaiting, 3600, false, false, false, true, false},
      // The wait ran out: the day is open, labelled and glowing.
      {2, 2, kMissionWaiting, 0, false, true, false, true, true},
      {0, 0, kMissionActive, 0, false, true, false, true, true},
      // The fifth day done: checked, and nothing waits after it.
      {4, 4, kMissionCompleted, 0, true, true, false, true, false},
      {3, 4, kMissionCompleted, 0, true, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.day) + " of " + std::to_string(c.current) + " state " +
                 std::to_string(c.state) + " left " + std::to_string(c.left));
    const DailyCardLook look = DailyLookFor(c.day, c.current, c.state, c.left);
    EXPECT_EQ(look.completed, c.completed);
    EXPECT_EQ(look.current, c.isCurrent);
    EXPECT_EQ(look.waiting, c.waiting);
    EXPECT_EQ(look.countdown, c.waiting);
    EXPECT_EQ(look.dayLabel, c.dayLabel);
    EXPECT_EQ(look.beams, c.beams);
  }
}

TEST_F(Dailies, AFinishedDayMakesTheNextWaitUntilTheFifth) {
  for (int index = 0; index < kDailyDays; ++index) {
    SCOPED_TRACE(index);
    MissionsGet() = {Daily(index, kMissionCompleted)};
    MissionRecord* next = MissionDailyRestart(MissionsGet()[0]);
    ASSERT_EQ(DailyCount(), 1) << "the next day takes the finished one's place";
    if (index == kDailyLastIndex) {
      EXPECT_EQ(next, nullptr) << "no sixth day";
      EXPECT_EQ(MissionsGet()[0].state.getInt(), kMissionCompleted);
      EXPECT_EQ(MissionsGet()[0].index.getInt(), kDailyLastIndex);
      continue;
    }
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->index.getInt(), index + 1);
    EXPECT_EQ(next->state.getInt(), kMissionWaiting);
    EXPECT_NEAR(DailySecondsLeft(*next), kDailyWaitSeconds, 1);
  }
  // Every day's reward is the mystery one: the series defines none.
  for (int i = 0; i < kDailyDays; ++i) EXPECT_EQ(DailyGetReward(i).type, kRewardMystery);
  EXPECT_EQ(DailyItem().reward.type, kRewardMystery) << "a fresh card too";
}

TEST_F(Dailies, TheMissionsFileIsTakenOverAtStart) {
  const double now = static_cast<double>(unix_timestamp());
  struct Case {
    const char* name;
    Json file;
    int index, state;  // the daily after the take-over; index -1: none
  };
  const Case cases[] = {
      {"a finished third day", Json::array({DailyJson(2, kMissionCompleted)}), 3,
       kMissionWaiting},
      {"a finished fifth day", Json::array({DailyJson(4, kMissionCompleted)}), 4,
       kMissionCompleted},
      {"a waiting second day", Json::array({DailyJson(1, kMissionWaiting, now - 100)}), 1,
       kMissionWaiting},
      {"a day past the series", Json::array({DailyJson(7, kMissionActive)}), -1, 0},
      {"only the tutorial", Json::array({MissionToJson(Mission("tutorial"))}), -1, 0},
      {"not a list", Json::object(), -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::FileWritesFlush();
    ASSERT_TRUE(engine::FileWriteText(DataFile("missions.json"), engine::JsonDump(c.file)));
    MissionsGet().clear();
    DailiesLoad();
    MissionRecord* m = MissionById(MISSION_DAILY);
    if (c.index < 0) {
      EXPECT_EQ(m, nullptr);
      continue;
    }
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(DailyCount(), 1);
    EXPECT_EQ(m->index.getInt(), c.index);
    EXPECT_EQ(m->state.getInt(), c.state);
  }
  // The tutorial stays with its owner: the file's copy is not taken.
  EXPECT_EQ(MissionById("tutorial"), nullptr);
}

TEST_F(Dailies, ADamagedMissionsFileIsKeptAsideAndNeverWrittenOver) {
  const std::string broken = "[{\"ID\": \"daily\", \"index\": ";
  ASSERT_TRUE(engine::FileWriteText(DataFile("missions.json"), broken));
  DailiesLoad();
  EXPECT_EQ(MissionById(MISSION_DAILY), nullptr);
  EXPECT_EQ(engine::FileReadText(DataFile("missions.json.bad")).value_or(""), broken);
  // A folder in the file's place cannot be read: it is kept as found, and a later save skips it.
  std::filesystem::remove(DataFile("missions.json"));
  std::filesystem::create_directories(DataFile("missions.json"));
  DailiesLoad();
  DailyDevCreateFirst();
  engine::FileWritesFlush();
  EXPECT_TRUE(std::filesystem::is_directory(DataFile("missions.json")));
}

TEST_F(Dailies, ThePopupShowsFiveDaysAroundTheCurrentOne) {
  const double now = static_cast<double>(unix_timestamp());
  // Day 3 began its wait 82800 - 3600 seconds ago: an hour to go.
  MissionsGet() = {Daily(2, kMissionWaiting, now - (kDailyWaitSeconds - 3600))};
  DialogShowDailies();
  MenuPopup* popup = PopupById("popupDailes");
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->items.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    auto* card = dynamic_cast<DailyItem*>(popup->items[static_cast<std::size_t>(i)].Get());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->day, i + 1);
    EXPECT_EQ(card->isCompleted, i < 2);
    EXPECT_EQ(card->isCurrent, i == 2);
    EXPECT_EQ(card->isWaiting, i == 2);
    EXPECT_FALSE(card->interactive);
    EXPECT_EQ(card->reward.type, kRewardMystery);
    if (i == 2) {
      EXPECT_NEAR(card->secondSpan, 3600, 1);
    }
  }
  ASSERT_EQ(popup->subItems.size(), 1u);
  EXPECT_EQ(popup->subItems[0]->ID, "bgnDialogDone");
  EXPECT_TRUE(popup->subItems[0]->focused);
}

}  // namespace
