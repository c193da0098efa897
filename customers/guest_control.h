#pragma once
// The customer controller: one per game-room run. It sends customers in on a timer, and owns three
// pieces of the screen that need a per-frame owner on the GUI layer: the onboarding task bar (with
// the once-a-second drive of the onboarding mission), the reveal of a newly discovered station,
// and the list of running boosts.
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/gfx/sprite_handle.h"
#include "engine/io/json.h"
#include "frame/stats.h"
#include "kitchen/catalogue.h"
#include "progress/onboarding.h"

using Json = engine::Json;

// One running boost as the list shows it.
struct ListedBoost {
  std::string ID;
  engine::gfx::SpriteHandle icon;
  std::string timeStr;
};

class GuestControl : public engine::Instance {
  FD_KIND(GuestControl, engine::Instance)

 public:
  bool needsVipSpawn = false;  // the next customer from the third on is a VIP
  bool isOnboarding = true;
  // The onboarding mission's ID; empty until the first qualifying tick. The record itself lives
  // in Config.missions (GuestControlMission).
  std::string onboarding;
  TaskView task;      // the task shown in the bar; empty when none
  TaskView nextTask;  // the mission's current active task, renewed when it changes
  // The mission's active task as it is now, kept by the task engine's notices (and the
  // once-a-second check), and the record it came from: the bar reads these every frame.
  TaskView active;
  const MissionRecord* missionRecord = nullptr;
  std::string taskLabel;
  double taskLabelWidth = 0;
  bool taskHidden = true;
  bool taskHide = false;  // sliding out
  double yOffTask = 120;  // 0 shown, 120 hidden
  double taskBarFill = 0, taskBarTarget = 0;
  bool taskCompleted = false;
  double checkScale = 1;
  bool isGiftTask = false;
  bool highlightApples = false;
  int wait = 0;
  // Running boosts to list, refilled every second by the boost timers.
  std::vector<ListedBoost> boosts;
  std::optional<DiscoveryInfo> discovery;

  void OnCreate() override;
  void OnAlarm(int n) override;
  void OnEndStep() override;
  void OnDrawGui() override;
  void DumpFields(Json& out) const override;
};

GuestControl* GetGuestControl();
GuestControl* GuestControlCreate();

// Spawns a customer when an entrance has room, and now and then a shopper for the stand.
void SpawnGuestIfNeeded();

// GuestControl.discovery: the station reveal waiting to be shown, if any (kept aside while there
// is no controller).
std::optional<DiscoveryInfo>& GuestControlDiscovery();
// The live onboarding mission record of the controller, or null.
MissionRecord* GuestControlMission(const GuestControl& gc);
// The controller's copy of its mission's active task, taken again.
void GuestControlTaskRefresh(GuestControl& gc);
// The task engine's notices of the onboarding mission renew that copy.
void GuestControlHearNotice(const Notice& notice);

// GuestControl.highlightApples: the current task points at apples.
bool GuestControlHighlightApples();

// The customer controller's boost list empties (once a second).
void GuestControlClearBoosts();
