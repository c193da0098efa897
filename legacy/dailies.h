#pragma once
// The dailies: a five-day series of daily missions, one a day. The current day is the daily
// mission in the missions list, its index the day (0-4); once a day is done the next one waits
// 23 hours of the game clock. The main menu shows the current day as a card that opens the
// "Daily Missions" pop-up of all five days. No challenge is defined, so nothing in play finishes
// a day; the --dev keys of the main-menu room make day 1 and finish the current day.
#include <string>

#include "engine/io/json.h"
#include "frame/mission_record.h"
#include "progress/task_codes.h"
#include "ui/element.h"

using Json = engine::Json;

// The series' mission ID.
inline constexpr const char* MISSION_DAILY = "daily";
inline constexpr int kDailyDays = 5;
inline constexpr int kDailyLastIndex = kDailyDays - 1;
inline constexpr int kDailyWaitSeconds = 82800;

struct RewardTest {
  int type = 0;
  Json value = 0;
};
RewardTest MakeRewardTest(int type = 0, Json value = 0);

struct Dailies {
  Json list = Json::array();
};

class DailyItem : public UiElement {
  FD_KIND(DailyItem, UiElement)

 public:
  bool isCurrent = false;
  bool isCompleted = false;
  bool isWaiting = false;
  bool isNext = false;
  double secondSpan = 0;
  int day = 1;
  RewardTest reward{kRewardMystery, 0};
  bool showDate = true;
  double beamAngle = 0;
  bool popup = false;
  int index = 0;
  engine::Ref<engine::Instance> menu;

  void OnCreate() override;
  void OnAlarm(int n) override;
  void OnDraw() override {}
  void OnDrawEnd() override;
  void DumpFields(engine::Json& out) const override;
};

// What a day card shows, from the current day's index, its state and its seconds left.
struct DailyCardLook {
  bool completed = false, current = false, waiting = false;
  bool countdown = false, dayLabel = false, beams = false;
};
DailyCardLook DailyLookFor(int day, int currentIndex, int state, double secondsLeft);

// The reward of a day: the mystery reward for every day (the series defines none).
RewardTest DailyGetReward(int index);
// The next day after the finished one, waiting 23 hours from now, in its place in the list;
// the file is written. Null after the fifth day.
MissionRecord* MissionDailyRestart(MissionRecord& finished);
// The current daily's card on the main menu.
void DailyShowCurrent();
void DialogShowDailies();
void DailyItemsShow(bool shown);
void DailyItemsDestroy();
// At start, after the data file: the daily series of the missions file is taken over (a
// completed day before the fifth restarted). Other missions in the file are left to their
// owners.
void DailiesLoad();
// --dev: day 1 of the series (today's, not waiting); the current day completed.
void DailyDevCreateFirst();
void DailyDevCompleteCurrent();
// The seconds the waiting daily still waits, never below 0.
double DailySecondsLeft(const MissionRecord& mission);
