/*
 * Moves missions forward: stat changes are counted into tasks, tasks are checked against their
 * goals, and a completed task starts the next one. A stat notice goes through
 * MissionsUpdateWithChange to the active missions, where MissionStatTasksUpdate adds to the
 * counts, TaskCheck compares them and MissionTaskCompleted updates the states and tells the
 * listeners. This work can itself cause stat changes, so an EngineTurn marks it as busy and such
 * changes queue up until the outermost turn ends. The flag and the queue are shared without a
 * lock, so all of this belongs on one thread.
 */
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
  // True from the start of the outermost turn until the queue has been emptied.
  bool busy = false;
  // Key and delta, in order of arrival. They are handed on to the active missions only.
  std::deque<std::pair<std::string, double>> queue;
};
PendingChanges& Pending() {
  static PendingChanges p;
  return p;
}

// The alternative is kept in a list of which only the first entry is used. The pointer leads into
// the task itself.
TaskRecord* Alt(TaskRecord& task) { return task.alt.empty() ? nullptr : &task.alt.front(); }

// A record without the flag counts as primary.
bool IsPrimary(const TaskRecord& task) { return task.isPrimary.get(true); }

// Reported as index and ID, such as "2 pick-apple", because IDs repeat within a mission.
void TaskEvent(const TaskRecord& task, const char* action) {
  if (!IsPrimary(task) || !IsFirstPlay()) return;
  QeloEvent("task", std::to_string(task.index.getInt()) + " " + task.ID.get(), action);
}

// Tells the listeners (the mission panel) what moved in the mission.
void PostTask(NoticeKind kind, const MissionRecord& mission, int index) {
  Notice n;
  n.kind = kind;
  // Points at the mission's own ID and is no copy, so the notice is good only while the record
  // stays in place.
  n.key = &mission.ID.get();
  n.amount = index;
  NoticePost(n);
}

void ClearChefPointers() {
  engine::GetWorld().Each<Player>([](Player& chef) { PointToInterest(chef, nullptr); });
}

// True while the stats of a save are replayed. Tasks completed then were earned earlier, so they
// bring no new gift.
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
  // A chef at (1000, 1000) gets the gift at x 850 or 1150 and y 800 or 750, each picked on its
  // own.
  const double dx = engine::Rng().IntRange(0, 1) == 0 ? -150 : 150;
  const double dy = engine::Rng().IntRange(0, 1) == 0 ? 200 : 250;
  SpawnItemAtPosition(first->x + dx, first->y - dy, gift->ID, gift->icon);
}

}  // namespace

namespace {
// Other kinds are ignored, among them the task notices posted here, so telling the listeners never
// counts as progress.
void TasksHearNotice(const Notice& notice) {
  if (notice.kind == NoticeKind::kStat) MissionsUpdateWithChange(*notice.key, notice.amount);
}
}  // namespace

void TasksHookInstall() { NoticeListen(&TasksHearNotice, NoticePlace::kReaction); }

namespace {
// Hands one change to every active mission (every mission with `all`).
void HandChange(const std::string& key, double delta, bool all) {
  std::vector<MissionRecord>& list = MissionsGet();
  for (std::size_t i = 0; i < list.size(); ++i) {
    MissionRecord& m = list[i];
    if (all || m.state.getInt() == kMissionActive) MissionStatTasksUpdate(m, key, delta, all);
  }
}

// While the engine works, changes made from inside it wait their turn; the outermost caller
// hands them on afterwards, one after the other.
class EngineTurn {
 public:
  // The flag is read before it is set: only the turn that finds it down becomes the outer one, and
  // nested turns do nothing when they end.
  EngineTurn() : outer_(!Pending().busy) { Pending().busy = true; }
  ~EngineTurn() {
    if (!outer_) return;
    PendingChanges& p = Pending();
    // The flag stays up during the loop, so a change caused by a queued one joins the end of the
    // queue and is handled here too, without nesting.
    while (!p.queue.empty()) {
      // Moved out before the pop, which destroys the entry.
      auto [key, delta] = std::move(p.queue.front());
      p.queue.pop_front();
      HandChange(key, delta, false);
    }
    p.busy = false;
  }
  // A copy of the outer turn would empty the queue and lower the flag a second time.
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
  // Must live until HandChange is done; its end hands on what was queued meanwhile.
  EngineTurn turn;
  HandChange(key, delta, all);
}

void MissionStatTasksUpdate(MissionRecord& mission, const std::string& key, double delta,
                            bool all) {
  // Used only with `all`: the walk then takes tasks of any state but stops behind the first one
  // that is not completed.
  bool previousDone = true;
  // By index: a completion changes states, never the list itself.
  for (std::size_t i = 0; i < mission.tasks.size(); ++i) {
    TaskRecord& task = mission.tasks[i];
    if (!all && task.state.getInt(-1) != kTaskActive) continue;
    if (all && !previousDone) break;
    // Task and alternative are both counted. The alternative's call stands first in the condition,
    // so the || cannot skip it.
    const bool counted = StatTaskUpdate(&task, key, delta);
    if (StatTaskUpdate(Alt(task), key, delta) || counted)
      PostTask(NoticeKind::kTaskChanged, mission, task.index.getInt());
    // Completing this task may start the next one, which the loop then reaches as active and
    // checks in the same pass.
    TaskCheck(mission, task);
    previousDone = task.state.getInt(-1) == kTaskCompleted;
  }
}

// Accepts null, so callers can pass Alt's result directly. Types other than the two stat types
// keep no count here.
bool StatTaskUpdate(TaskRecord* task, const std::string& key, double delta) {
  if (!task || !task->object) return false;
  const int type = task->type.getInt(-1);
  if ((type != kTaskStat && type != kTaskStatOnly) || !task->KeyIs(key)) return false;
  task->value.SetReal(task->value.get() + delta);
  return true;
}

// Only kTaskStat relies on the count kept in the task. The other types look at the stations,
// goods, items, bag or run stats as they are now.
bool TaskIsDone(TaskRecord& task) {
  const double goal = task.goal.get();
  const std::string& key = task.key.text.get();
  switch (task.type.getInt(-1)) {
    case kTaskStat:
      return task.value.get() >= goal;
    case kTaskStationCount:
      return StationGetCount(key) >= goal;
    case kTaskProduced: {
      const double made = StatOut(key);
      // Written back so that the shown count follows the goods made; TaskCheck notices the
      // difference and posts it.
      task.value.SetReal(made);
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
      // Any hire of the run is enough; the task's key and goal play no part.
      return StatRun("workersHired") > 0;
    case kTaskHistoric:
      return StatRun(key) >= goal;
    default:
      return false;  // kTaskStatOnly and unknown types wait for something else to finish them
  }
}

// With force the state is not asked. Alternatives need this, because they are never started
// themselves and stay waiting until they are completed.
bool TaskCheck(MissionRecord& mission, TaskRecord& task, bool force) {
  if (!force && task.state.getInt(-1) != kTaskActive) return false;
  bool done = false;
  const double before = task.value.get();
  const bool isDone = TaskIsDone(task);
  // A produced count is measured by the check itself.
  if (task.value.get() != before && IsPrimary(task))
    PostTask(NoticeKind::kTaskChanged, mission, task.index.getInt());
  if (isDone) {
    MissionTaskCompleted(mission, task);
    done = true;
  }
  if (TaskRecord* alt = Alt(task)) {
    if (TaskCheck(mission, *alt, true)) {
      // If the task was already completed by its own goal above, this second call finds it so and
      // announces nothing.
      MissionTaskCompleted(mission, task);
      done = true;
    }
  }
  return done;
}

void MissionTasksCheck(MissionRecord& mission) {
  EngineTurn turn;
  // Going forward by index also reaches tasks started on the way, so a chain of goals already met
  // completes in one call.
  for (std::size_t i = 0; i < mission.tasks.size(); ++i) TaskCheck(mission, mission.tasks[i]);
}

void MissionTaskCompleted(MissionRecord& mission, TaskRecord& task) {
  ClearChefPointers();
  const bool newly = task.state.getInt(-1) != kTaskCompleted;
  if (newly) {
    // Has to come before the search for an active task below; otherwise this task would be found
    // and the next one never started.
    task.state.SetWhole(kTaskCompleted);
    if (IsPrimary(task)) {
      TaskEvent(task, "complete");
      const std::string& id = task.ID.get();
      // Whole IDs are compared, so each "pause" asks for the VIP but "coin-pause" and "food-pause"
      // do not.
      if (id == "second-table" || id == "pause")
        if (GuestControl* gc = GetGuestControl()) gc->needsVipSpawn = true;
      if (task.hasGift.get() && !InReplay()) SpawnGift();
      Log("TASK COMPLETED! " + task.label.get());
    }
  }
  bool listDone = false;
  // An alternative completes while its task is still active, so nothing is started until the task
  // itself is completed.
  if (!MissionGetActiveTask(mission)) listDone = !MissionStartNextTask(mission);
  // An alternative's completion is told through the task it completes.
  if (!newly || !IsPrimary(task)) return;
  // Posted after the next task has started, so a listener that asks for the active task gets the
  // new one.
  PostTask(NoticeKind::kTaskCompleted, mission, task.index.getInt());
  if (listDone) PostTask(NoticeKind::kMissionDone, mission, task.index.getInt());
}

// Completes the task without checking its goal. False means that no task was active.
bool MissionCompleteActiveTask(MissionRecord& mission) {
  TaskRecord* task = MissionGetActiveTask(mission);
  if (!task) return false;
  // Shown as reached: a count that was still short of its goal fills up.
  if (task->value.get() < task->goal.get()) task->value.SetReal(task->goal.get());
  EngineTurn turn;
  MissionTaskCompleted(mission, *task);
  return true;
}

void MissionStart(const std::string& id) {
  if (MissionRecord* m = MissionById(id)) MissionStartNextTask(*m);
}

// Does not look whether another task is active: MissionTaskCompleted asks that first. False means
// that no task is waiting any more.
bool MissionStartNextTask(MissionRecord& mission) {
  TaskRecord* task = MissionGetNextTask(mission);
  if (!task) return false;
  task->state.SetWhole(kTaskActive);
  if (task->ID.get() == "pick-apple")
    engine::GetWorld().Each<Item>([](Item& item) {
      if (item.ID != "apple") return;
      item.highlight = true;
      ItemBumpOffGround(item, 7);
    });
  TaskEvent(*task, "start");
  return true;
}

// Touches only the tutorial's active task, and only its progress field; value and state stay, so
// this never completes a task.
void GameTasksUpdate(int type, const Json& key, double progress) {
  MissionRecord* m = MissionGetById("tutorial");
  if (!m) return;
  TaskRecord* task = MissionGetActiveTask(*m);
  if (!task || task->type.getInt(-1) != type || !task->KeyMatches(key)) return;
  task->progress.SetReal(progress);
  PostTask(NoticeKind::kTaskChanged, *m, task->index.getInt());
}

void MissionsUpdateWithLoadedStats() {
  Game* g = GetGame();
  if (g) g->loadedTaskCheck = true;
  {
  // The inner block ends the turn, and with it the queue, before the replay flag is lowered, so
  // tasks completed by queued changes bring no gift either.
  EngineTurn turn;
  if (MissionRecord* m = MissionGetById("tutorial"); m && m->hasTasks) {
    std::vector<TaskRecord>& tasks = m->tasks;
    const Json& run = RunStats();
    bool previousDone = true;
    // Stops behind the first unfinished task. The mission must have been started already: a first
    // task still waiting is not checked and ends the walk.
    for (std::size_t i = 0; i < tasks.size() && previousDone; ++i) {
      TaskRecord& task = tasks[i];
      if (run.is_object())
        for (auto it = run.begin(); it != run.end(); ++it) {
          // Records such as the produced goods are no count to replay.
          if (!it->is_number()) continue;
          const double value = it->get<double>();
          if (value == 0) continue;
          // Each task gets the whole run stat, with nothing taken off for earlier tasks: 120 coins
          // collected cover both the 50 of "coin-start" and the 100 of "coin-pause".
          StatTaskUpdate(&task, it.key(), value);
          StatTaskUpdate(Alt(task), it.key(), value);
        }
      TaskCheck(*m, task);
      previousDone = task.state.getInt(-1) == kTaskCompleted;
    }
  }
  }
  if (g) g->loadedTaskCheck = false;
}

void MissionsCheckAll() {
  std::vector<MissionRecord>& list = MissionsGet();
  for (std::size_t i = 0; i < list.size(); ++i) {
    MissionRecord& m = list[i];
    if (m.state.getInt() == kMissionActive && m.total.get() <= m.completed.get())
      MissionCompleted(m);
  }
}

void MissionCompleted(MissionRecord& mission) {
  // Set first, so that stat changes caused by the rewards pass this mission by and
  // MissionsCheckAll does not complete it twice.
  mission.state.SetWhole(kMissionCompleted);
  Log("MISSION COMPLETED: " + mission.ID.get());
  UiPopMissionCompleted(mission);
  MissionGrantRewards(mission);
  MissionsSave();
}

// Grants on every call without keeping a record of it, so it belongs behind the state change in
// MissionCompleted. Mystery and unknown rewards grant nothing.
void MissionGrantRewards(const MissionRecord& mission) {
  const Json* rewards = mission.Rewards();
  if (!rewards) return;
  for (const Json& r : *rewards) {
    const Json* value = engine::JsonFind(r, "value");
    switch (TaskInt(r, "type")) {
      case kRewardCoins:
        if (value && value->is_number()) CoinsChange(value->get<double>());
        break;
      // The value is either the item's ID or a whole item record that holds it as itemId.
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
  // Part of a second counts as a full one: 2.3 seconds take 3 off, so 10 becomes 7. The rest may
  // fall below 0.
  const double whole = std::ceil(seconds);
  for (MissionRecord& m : MissionsGet())
    if (m.state.getInt() == kMissionWaiting) m.waitSeconds.SetReal(m.waitSeconds.get() - whole);
  MissionsSave();
}

void MissionsReset() {}

bool MissionIsCompleted(const std::string&) { return false; }
