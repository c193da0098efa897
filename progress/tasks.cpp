#include "progress/tasks.h"

#include <cmath>
#include <deque>
#include <utility>

#include "characters/chef.h"
#include "customers/guest_control.h"
#include "progress/interest.h"
#include "progress/onboarding.h"
#include "customers/services.h"
#include "engine/core/random.h"
#include "engine/world/world.h"
#include "frame/game.h"
#include "frame/log.h"
#include "frame/portal.h"
#include "frame/stats.h"
#include "frame/ui_hooks.h"
#include "kitchen/bag.h"
#include "kitchen/catalogue.h"
#include "kitchen/coins.h"
#include "kitchen/item.h"
#include "kitchen/pickup.h"
#include "kitchen/station.h"
#include "wardrobe/services.h"

using engine::Json;

namespace {

// Changes that arrive while one is being handed through the missions.
struct PendingChanges {
  bool busy = false;
  std::deque<std::pair<std::string, double>> queue;
};
PendingChanges& Pending() {
  static PendingChanges p;
  return p;
}

bool KeyIs(const Json& task, const std::string& key) {
  const Json* k = task.is_object() ? engine::JsonFind(task, "key") : nullptr;
  return k && k->is_string() && k->get_ref<const std::string&>() == key;
}

bool KeyMatches(const Json& task, const Json& key) {
  const Json* k = task.is_object() ? engine::JsonFind(task, "key") : nullptr;
  if (!k) return false;
  if (k->is_number() && key.is_number()) return k->get<double>() == key.get<double>();
  return *k == key;
}

Json* Alt(Json& task) {
  if (!task.is_object()) return nullptr;
  auto it = task.find("alt");
  return it != task.end() && it->is_object() ? &*it : nullptr;
}

bool IsPrimary(const Json& task) { return TaskFlag(task, "isPrimary", true); }

void TaskEvent(const Json& task, const char* action) {
  if (!IsPrimary(task) || !IsFirstPlay()) return;
  QeloEvent("task", std::to_string(TaskInt(task, "index")) + " " + TaskStr(task, "ID"), action);
}

// Tells the listeners (the mission panel) what moved in the mission.
void PostTask(NoticeKind kind, const Json& mission, int index) {
  Notice n;
  n.kind = kind;
  n.key = &TaskStr(mission, "ID");
  n.amount = index;
  NoticePost(n);
}

void ClearChefPointers() {
  engine::GetWorld().Each<Player>([](Player& chef) { PointToInterest(chef, nullptr); });
}

bool InReplay() {
  const Game* g = GetGame();
  return g && g->loadedTaskCheck;
}

void SpawnGift() {
  engine::Instance* first = GameGetPlayer(0);
  if (!first) return;
  const ContentRecord* gift = ContentById("gift");
  if (!gift) {
    Log("TASK GIFT: the catalogue has no gift");
    return;
  }
  const double dx = engine::Rng().IntRange(0, 1) == 0 ? -150 : 150;
  const double dy = engine::Rng().IntRange(0, 1) == 0 ? 200 : 250;
  SpawnItemAtPosition(first->x + dx, first->y - dy, gift->ID, gift->icon);
}

}  // namespace

namespace {
void TasksHearNotice(const Notice& notice) {
  if (notice.kind == NoticeKind::kStat) MissionsUpdateWithChange(*notice.key, notice.amount);
}
}  // namespace

void TasksHookInstall() { NoticeListen(&TasksHearNotice, NoticePlace::kReaction); }

namespace {
// Hands one change to every active mission (every mission with `all`).
void HandChange(const std::string& key, double delta, bool all) {
  Json& list = MissionsGet();
  for (std::size_t i = 0; i < list.size(); ++i) {
    Json& m = list[i];
    if (all || TaskInt(m, "state") == kMissionActive) MissionStatTasksUpdate(m, key, delta, all);
  }
}

// While the engine works, changes made from inside it wait their turn; the outermost caller
// hands them on afterwards, one after the other.
class EngineTurn {
 public:
  EngineTurn() : outer_(!Pending().busy) { Pending().busy = true; }
  ~EngineTurn() {
    if (!outer_) return;
    PendingChanges& p = Pending();
    while (!p.queue.empty()) {
      auto [key, delta] = std::move(p.queue.front());
      p.queue.pop_front();
      HandChange(key, delta, false);
    }
    p.busy = false;
  }
  EngineTurn(const EngineTurn&) = delete;
  EngineTurn& operator=(const EngineTurn&) = delete;

 private:
  bool outer_;
};
}  // namespace

void MissionsUpdateWithChange(const std::string& key, double delta, bool all) {
  if (Pending().busy) {
    Pending().queue.emplace_back(key, delta);
    return;
  }
  EngineTurn turn;
  HandChange(key, delta, all);
}

void MissionStatTasksUpdate(Json& mission, const std::string& key, double delta, bool all) {
  if (!mission.is_object()) return;
  auto it = mission.find("tasks");
  if (it == mission.end() || !it->is_array()) return;
  bool previousDone = true;
  // By index: a completion changes states, never the list itself.
  for (std::size_t i = 0; i < it->size(); ++i) {
    Json& task = (*it)[i];
    if (!all && TaskInt(task, "state", -1) != kTaskActive) continue;
    if (all && !previousDone) break;
    const bool counted = StatTaskUpdate(&task, key, delta);
    if (StatTaskUpdate(Alt(task), key, delta) || counted)
      PostTask(NoticeKind::kTaskChanged, mission, TaskInt(task, "index"));
    TaskCheck(mission, task);
    previousDone = TaskInt(task, "state", -1) == kTaskCompleted;
  }
}

bool StatTaskUpdate(Json* task, const std::string& key, double delta) {
  if (!task || !task->is_object()) return false;
  const int type = TaskInt(*task, "type", -1);
  if ((type != kTaskStat && type != kTaskStatOnly) || !KeyIs(*task, key)) return false;
  (*task)["value"] = TaskNum(*task, "value") + delta;
  return true;
}

bool TaskIsDone(Json& task) {
  const double goal = TaskNum(task, "goal");
  const std::string& key = TaskStr(task, "key");
  switch (TaskInt(task, "type", -1)) {
    case kTaskStat:
      return TaskNum(task, "value") >= goal;
    case kTaskStationCount:
      return StationGetCount(key) >= goal;
    case kTaskProduced: {
      const double made = StatOut(key);
      task["value"] = made;
      return made >= goal;
    }
    case kTaskItemExists: {
      bool found = false;
      engine::GetWorld().Each<Item>([&](Item& item) {
        if (!found && item.ID == key) found = true;
      });
      return found;
    }
    case kTaskBagCount:
      return PlayerCountBagItems(Player::StaticKind(), key) >= goal;
    case kTaskWorkerHired:
      return StatRun("workersHired") > 0;
    case kTaskHistoric:
      return StatRun(key) >= goal;
    default:
      return false;  // kTaskStatOnly and unknown types wait for something else to finish them
  }
}

bool TaskCheck(Json& mission, Json& task, bool force) {
  if (!force && TaskInt(task, "state", -1) != kTaskActive) return false;
  bool done = false;
  const double before = TaskNum(task, "value");
  const bool isDone = TaskIsDone(task);
  // A produced count is measured by the check itself.
  if (TaskNum(task, "value") != before && IsPrimary(task))
    PostTask(NoticeKind::kTaskChanged, mission, TaskInt(task, "index"));
  if (isDone) {
    MissionTaskCompleted(mission, task);
    done = true;
  }
  if (Json* alt = Alt(task)) {
    if (TaskCheck(mission, *alt, true)) {
      MissionTaskCompleted(mission, task);
      done = true;
    }
  }
  return done;
}

void MissionTasksCheck(Json& mission) {
  if (!mission.is_object()) return;
  auto it = mission.find("tasks");
  if (it == mission.end() || !it->is_array()) return;
  EngineTurn turn;
  for (std::size_t i = 0; i < it->size(); ++i) TaskCheck(mission, (*it)[i]);
}

void MissionTaskCompleted(Json& mission, Json& task) {
  ClearChefPointers();
  const bool newly = TaskInt(task, "state", -1) != kTaskCompleted;
  if (newly) {
    task["state"] = kTaskCompleted;
    if (IsPrimary(task)) {
      TaskEvent(task, "complete");
      const std::string& id = TaskStr(task, "ID");
      if (id == "second-table" || id == "pause")
        if (GuestControl* gc = GetGuestControl()) gc->needsVipSpawn = true;
      if (TaskFlag(task, "hasGift") && !InReplay()) SpawnGift();
      Log("TASK COMPLETED! " + TaskStr(task, "label"));
    }
  }
  bool listDone = false;
  if (!MissionGetActiveTask(mission)) listDone = !MissionStartNextTask(mission);
  // An alternative's completion is told through the task it completes.
  if (!newly || !IsPrimary(task)) return;
  PostTask(NoticeKind::kTaskCompleted, mission, TaskInt(task, "index"));
  if (listDone) PostTask(NoticeKind::kMissionDone, mission, TaskInt(task, "index"));
}

bool MissionCompleteActiveTask(Json& mission) {
  Json* task = MissionGetActiveTask(mission);
  if (!task) return false;
  // Shown as reached: a count that was still short of its goal fills up.
  if (TaskNum(*task, "value") < TaskNum(*task, "goal")) (*task)["value"] = TaskNum(*task, "goal");
  EngineTurn turn;
  MissionTaskCompleted(mission, *task);
  return true;
}

void MissionStart(const std::string& id) {
  if (Json* m = MissionById(id)) MissionStartNextTask(*m);
}

bool MissionStartNextTask(Json& mission) {
  Json* task = MissionGetNextTask(mission);
  if (!task) return false;
  (*task)["state"] = kTaskActive;
  if (TaskStr(*task, "ID") == "pick-apple")
    engine::GetWorld().Each<Item>([](Item& item) {
      if (item.ID != "apple") return;
      item.highlight = true;
      ItemBumpOffGround(item, 7);
    });
  TaskEvent(*task, "start");
  return true;
}

void GameTasksUpdate(int type, const Json& key, double progress) {
  Json* m = MissionGetById("tutorial");
  if (!m) return;
  Json* task = MissionGetActiveTask(*m);
  if (!task || TaskInt(*task, "type", -1) != type || !KeyMatches(*task, key)) return;
  (*task)["progress"] = progress;
  PostTask(NoticeKind::kTaskChanged, *m, TaskInt(*task, "index"));
}

void MissionsUpdateWithLoadedStats() {
  Game* g = GetGame();
  if (g) g->loadedTaskCheck = true;
  {
  EngineTurn turn;
  if (Json* m = MissionGetById("tutorial"); m && m->contains("tasks") && (*m)["tasks"].is_array()) {
    Json& tasks = (*m)["tasks"];
    const Json& run = RunStats();
    bool previousDone = true;
    for (std::size_t i = 0; i < tasks.size() && previousDone; ++i) {
      Json& task = tasks[i];
      if (run.is_object())
        for (auto it = run.begin(); it != run.end(); ++it) {
          // Records such as the produced goods are no count to replay.
          if (!it->is_number()) continue;
          const double value = it->get<double>();
          if (value == 0) continue;
          StatTaskUpdate(&task, it.key(), value);
          StatTaskUpdate(Alt(task), it.key(), value);
        }
      TaskCheck(*m, task);
      previousDone = TaskInt(task, "state", -1) == kTaskCompleted;
    }
  }
  }
  if (g) g->loadedTaskCheck = false;
}

void MissionsCheckAll() {
  Json& list = MissionsGet();
  for (std::size_t i = 0; i < list.size(); ++i) {
    Json& m = list[i];
    if (TaskInt(m, "state") == kMissionActive && TaskNum(m, "total") <= TaskNum(m, "completed"))
      MissionCompleted(m);
  }
}

void MissionCompleted(Json& mission) {
  mission["state"] = kMissionCompleted;
  Log("MISSION COMPLETED: " + TaskStr(mission, "ID"));
  UiPopMissionCompleted(mission);
  MissionGrantRewards(mission);
  MissionsSave();
}

void MissionGrantRewards(const Json& mission) {
  const Json* rewards = engine::JsonFind(mission, "rewards");
  if (!rewards || !rewards->is_array()) return;
  for (const Json& r : *rewards) {
    const Json* value = engine::JsonFind(r, "value");
    switch (TaskInt(r, "type")) {
      case kRewardCoins:
        if (value && value->is_number()) CoinsChange(value->get<double>());
        break;
      case kRewardItem:
        if (value && value->is_string()) ItemUnlock(value->get<std::string>());
        else if (value && value->is_object()) ItemUnlock(engine::JsonString(*value, "itemId"));
        break;
      case kRewardItemSet:
        Log("MISSION REWARD: item sets are not unlocked by this game");
        break;
      default:
        break;
    }
  }
}

void MissionsReduceWait(double seconds) {
  const double whole = std::ceil(seconds);
  for (Json& m : MissionsGet())
    if (TaskInt(m, "state") == kMissionWaiting) m["waitSeconds"] = TaskNum(m, "waitSeconds") - whole;
  MissionsSave();
}

void MissionsReset() {}

bool MissionIsCompleted(const std::string&) { return false; }
