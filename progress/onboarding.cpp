/*
 * Builds missions as typed records from JSON templates, finds them by ID in one shared list, and
 * moves that list to and from the missions file. A new mission starts from MissionJson, takes its
 * tasks through MissionAddTask and then lives in the list MissionsGet returns. Pointers and
 * references handed out point into that list or a task vector, so they hold only until it grows.
 * Loading goes the other way: each element is patched against the template, turned into a record
 * and filtered by state. Tasks are made waiting here; starting and completing them is left to
 * progress/tasks.
 */
#include "progress/onboarding.h"

#include <algorithm>
#include <cmath>

#include "progress/tasks.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_info.h"
#include "frame/config.h"
#include "frame/file_guard.h"
#include "frame/log.h"
#include "frame/release.h"

namespace {

constexpr const char* kMissionsFile = "missions.json";
constexpr const char* kNoticeMissionsUnreadable = "notice_missions_unreadable";
constexpr const char* kNoticeMissionsFailed = "notice_missions_failed";

// MissionsGet turns to the Config's list as soon as there is one; it copies nothing over from
// here.
std::vector<MissionRecord>& SpareMissions() {
  static std::vector<MissionRecord> spare;  // the list while no Config exists
  return spare;
}

// The records as JSON, in the order of their fields in the missions file.
Json MissionJson(const std::string& id) {
  // Also the template MissionValidateJson checks a loaded mission against: a field added here is
  // filled into older files on load, and the type of its default decides which stored values are
  // accepted.
  return Json{{"ID", id},           {"title", id},           {"index", 0},
              {"tasks", Json::array()}, {"rewards", Json::array()}, {"total", 0},
              {"completed", 0},     {"waitStart", 0},        {"waitSeconds", 0},
              {"state", kMissionActive}, {"iconName", ""},   {"iconSprite", -1},
              {"iconIndex", 0},     {"iconScaleMod", 1}};
}

// Every task starts waiting, primary and at value 0. The builders below overwrite only what
// differs.
Json GameTaskJson(int type, const Json& key, double goal) {
  return Json{{"type", type},         {"key", key},
              {"value", 0},           {"goal", goal},
              {"goalOff", 0},         {"alt", nullptr},
              {"progress", 0},        {"isPrimary", true},
              {"hasGift", false},     {"canPan", true},
              {"showProgress", true}, {"pointerChecks", 0},
              {"pointerTimes", 0},    {"cameraTimes", 0},
              {"state", kTaskWaiting}, {"reset", false},
              {"label", ""},          {"index", 0},
              {"labelWidth", 0},      {"pointer", nullptr},
              {"justChanged", false}, {"req", nullptr},
              {"reqIsMet", false},    {"ID", ""}};
}

// The order of the calls is the order of play, since MissionGetNextTask takes the first waiting
// task. IDs may repeat ("pause" does), so a task is told apart by its index together with its ID.
void TutorialTasks(MissionRecord& m) {
  const Json none = nullptr;
  const Json apple = ReqRecord("apple", 1, kReqBagCount);
  TaskRecord* t = nullptr;
  // The reference points into m.tasks and the next add may move that vector, so t is set anew for
  // each task that is adjusted and never used across two adds.
  auto add = [&](const char* id, TaskRecord task, const Json& label, const Json& pointer,
                 const Json& req = nullptr,
                 std::optional<TaskRecord> alt = std::nullopt) -> TaskRecord& {
    return MissionAddTask(m, id, std::move(task), label, pointer, req, std::move(alt));
  };
  t = &add("coin-start", StatTask("coinsCollected", 50), "Collect your coins!", kPointItem);
  t->showProgress.Set(false);
  t = &add("first-table", GameTask(kTaskStationCount, "guestTable", 1), "Purchase a table", kPointZone);
  t->showProgress.Set(false);
  // The alternative lets a served dish finish the task too, for a chef whose bag no longer holds
  // the apple when the check runs.
  t = &add("pick-apple", GameTask(kTaskBagCount, "apple", 1), "Pick up an apple", kPointItem, none,
           StatTask("dishesServed", 1));
  t->showProgress.Set(false);
  t = &add("serve-apple", StatTask("dishesServed", 1), "Serve an apple", kPointServe, apple);
  t->showProgress.Set(false);
  // Station goals count all placed tables, the first one included: goal 2 means one more purchase
  // after "first-table".
  t = &add("second-table", GameTask(kTaskStationCount, "guestTable", 2), "Get another table", kPointZone);
  t->hasGift.Set(true);
  t = &add("serve-more-apples", StatTask("dishesServed", 3), "Serve 3 apples", kPointServe, apple);
  t->canPan.Set(false);
  add("first-hire", GameTask(kTaskWorkerHired, "apple", 1), "Hire a worker", kPointZone, none,
      StatTask("workersHired", 1));
  add("grow-carrot", GameTask(kTaskStationCount, "carrotField", 1), "Grow a carrot", kPointZone);
  // Without label or pointer this only lets time pass: the stat is counted from the moment the
  // task becomes active, not from the start of the run.
  add("pause", StatTask("timePlayed", 5), none, none);
  t = &add("juicer", GameTask(kTaskStationCount, "juicer", 1), "Get a juicer", kPointZone);
  t->hasGift.Set(true);
  add("pause", StatTask("timePlayed", 10), none, none);
  add("bread-oven", GameTask(kTaskStationCount, "breadOven", 1), "Purchase an oven", kPointZone);
  add("wheat", GameTask(kTaskStationCount, "wheatField", 1), "Purchase a wheat field", kPointZone);
  t = &add("bread", GameTask(kTaskProduced, "bread", 1), "Bake some bread", kPointBread, ReqRecord("flour", 1, kReqBagCount));
  t->hasGift.Set(true);
  add("pause", StatTask("timePlayed", 10), none, none);
  // The task itself counts upgrades made while it is active. The historic alternative reads the
  // run stat, so a cook upgraded earlier finishes it at the first check.
  add("upgrade", StatTask("cookUpgrades", 1), "Upgrade the cook", kPointUpgradeZone, none,
      HistoricTask("cookUpgrades", 1));
  add("pause", StatTask("timePlayed", 10), none, none);
  t = &add("shopping-stand", GameTask(kTaskStationCount, "stand", 1), "Get a shopping stand", kPointZone,
           ReqRecord("coins", 200, kReqRunStat));
  t->hasGift.Set(true);
  add("coin-pause", StatTask("coinsCollected", 100), "Earn more coins", none);
  add("shroom", GameTask(kTaskStationCount, "shroomField", 1), "Grow a mushroom", none);
  add("skewer", GameTask(kTaskProduced, "shrooms", 1), "Cook mushrooms", none);
  add("pause", StatTask("timePlayed", 15), none, none);
  add("food-pause", StatTask("dishesServed", 25), "Serve more food", none);
  t = &add("pie-oven", GameTask(kTaskStationCount, "pieOven", 1), "Get a pie oven", none);
  t->hasGift.Set(true);
  add("pies", GameTask(kTaskProduced, "applePie", 3), "Bake 3 pies", none);
  add("pause", StatTask("timePlayed", 15), none, none);
  add("hive", GameTask(kTaskStationCount, "hive", 1), "Get a bee hive", none);
  add("all-tables", GameTask(kTaskStationCount, "guestTable", 4), "Get more tables", none);
  add("pause", StatTask("timePlayed", 15), none, none);
  add("pause", StatTask("timePlayed", 30), "Enjoy the game!", none);
  add("last-pause", StatTask("timePlayed", 30), "More content soon", none);
}

// The file keeps sprite names only: a handle means nothing to the next run.
Json ForFile(const MissionRecord& mission) {
  // MissionsLoad looks the handle up again from iconName, so the name has to stay in the record.
  Json out = MissionToJson(mission);
  if (out.is_object()) out["iconSprite"] = -1;
  return out;
}

}  // namespace

// A missing or non-numeric stat counts as 0, so a first change of 2 stores 2. Stats that are no
// object are replaced by an empty one first, since a JSON list or number cannot be indexed by key.
double ObjStatChange(GameObject& obj, const std::string& key, double delta) {
  if (!obj.stats.is_object()) obj.stats = Json::object();
  Json& v = obj.stats[key];
  const double now = (v.is_number() ? v.get<double>() : 0.0) + delta;
  v = now;
  return now;
}

MissionRecord Mission(const std::string& id) { return MissionFromJson(MissionJson(id)); }

TaskRecord GameTask(int type, const Json& key, double goal) {
  return TaskFromJson(GameTaskJson(type, key, goal));
}

// The label is null here where GameTask keeps an empty string; MissionAddTask replaces either one
// only when it is given a string.
TaskRecord StatTask(const std::string& key, double goal, int type) {
  Json t = GameTaskJson(type, key, goal);
  t["label"] = nullptr;
  return TaskFromJson(t);
}

TaskRecord HistoricTask(const std::string& key, double goal) {
  return StatTask(key, goal, kTaskHistoric);
}

Json ReqRecord(const std::string& key, double value, int type) {
  return Json{{"key", key}, {"value", value}, {"type", type}};
}

// Lookups ask for the list each time instead of keeping it, because the answer changes once a
// Config exists.
std::vector<MissionRecord>& MissionsGet() {
  Config* c = GetConfig();
  return c ? c->missions : SpareMissions();
}

// All tasks are left waiting: nothing counts until MissionStart makes the first one active. An ID
// already in the list is not looked for, and with two records of one ID MissionById finds the
// earlier one.
MissionRecord& MissionCreate(const std::string& id, int index) {
  TasksHookInstall();
  MissionRecord m = Mission(id);
  m.index.SetWhole(index);
  if (id == "tutorial") {
    m.title.Set("Tutorial");
    TutorialTasks(m);
  }
  std::vector<MissionRecord>& list = MissionsGet();
  list.push_back(std::move(m));
  return list.back();
}

TaskRecord& MissionAddTask(MissionRecord& mission, const std::string& taskId, TaskRecord task,
                           const Json& label, const Json& pointer, const Json& req,
                           std::optional<TaskRecord> alt) {
  // The caller's task is a value of its own, so ID, pointer and requirement can be overwritten
  // here without touching the record it was copied from.
  task.Set("ID", taskId);
  task.Set("pointer", pointer);
  task.Set("req", req);
  if (alt) {
    // Not primary means that its completion is not announced, logged or given a gift; the task it
    // belongs to does all that.
    alt->isPrimary.Set(false);
    task.SetAlt(std::move(*alt));
  }
  // Only a string is measured. The width never falls below the minimum: a text 90 wide is kept as
  // 150, one 210 wide as 210.
  if (label.is_string()) {
    task.Set("label", label);
    task.labelWidth.SetReal(std::max(
        kTaskLabelWidthMin, engine::gfx::TextWidth(label.get_ref<const std::string&>())));
  }
  if (!mission.hasTasks) mission.Set("tasks", Json::array());
  // The index is read before the push and the total after it: the first task gets index 0 and
  // leaves the total at 1.
  task.index.SetWhole(static_cast<int>(mission.tasks.size()));
  mission.tasks.push_back(std::move(task));
  mission.total.SetWhole(static_cast<int>(mission.tasks.size()));
  return mission.tasks.back();
}

void MissionAddReward(MissionRecord& mission, const Json& reward) {
  Json& rewards = mission.RewardsForWrite();
  rewards.push_back(reward);
  // The reward is already in the list here, so a size of 1 means it was the first. Later rewards
  // leave the icon alone.
  if (rewards.size() != 1) return;
  const int type = TaskInt(reward, "type");
  if (type == kRewardCoins) {
    mission.iconName.Set("sprite_boost_icons");
    mission.iconIndex.SetWhole(5);
    mission.iconScaleMod.SetWhole(1);
  } else if (type == kRewardItem) {
    // A cosmetic item record names its icon sprite, frame and scale.
    const Json& item = reward.contains("value") ? reward["value"] : reward;
    std::string name = engine::JsonString(item, "itemIconSet");
    // A number is taken as a sprite handle and turned into the sprite's name, because the name is
    // what outlives this run.
    if (const Json* set = engine::JsonFind(item, "itemIconSet"); set && set->is_number())
      if (const engine::gfx::SpriteInfo* info = engine::gfx::SpriteGet(set->get<int>()))
        name = info->name;
    mission.iconName.Set(name);
    mission.iconIndex.SetReal(engine::JsonNumber(item, "itemIcon", 0));
    mission.iconScaleMod.SetReal(engine::JsonNumber(item, "itemIconScale", 1));
  } else {
    return;
  }
  const std::string& name = mission.iconName.get();
  // Needs the name set just above, so reward types without an icon return before this point. An
  // empty name gives -1.
  mission.iconSprite.SetWhole(name.empty() ? -1 : engine::gfx::SpriteFind(name));
}

// The first match wins. The pointer leads into the list itself, so look the mission up again after
// anything was added or removed.
MissionRecord* MissionById(const std::string& id) {
  for (MissionRecord& m : MissionsGet())
    if (m.object && m.ID.get() == id) return &m;
  return nullptr;
}

MissionRecord* MissionGetById(const std::string& id) { return MissionById(id); }

// Records that are no object never match but are still counted, so the result is the true place in
// the list. -1 means not found.
int MissionGetIndex(const std::string& id) {
  int i = 0;
  for (const MissionRecord& m : MissionsGet()) {
    if (m.object && m.ID.get() == id) return i;
    ++i;
  }
  return -1;
}

// True for every listed mission whatever its state, so a completed one that is still in the list
// answers true as well.
bool MissionIsActive(const std::string& id) { return MissionById(id) != nullptr; }

// Hands out copies: changing them does not change the mission. A mission that is completed or
// waiting gives an empty list, just like an unknown ID.
std::vector<TaskRecord> MissionGetTasks(const std::string& id) {
  for (const MissionRecord& m : MissionsGet())
    if (m.object && m.ID.get() == id && m.state.getInt() == kMissionActive) return m.tasks;
  return {};
}

namespace {
// One body for const and mutable missions. The decltype only takes the pointer type and never runs
// front(), so an empty task list is fine and gives null.
template <typename M>
auto* FirstTaskInState(M& mission, int state) {
  decltype(&mission.tasks.front()) none = nullptr;
  // A task without a state reads as -1, which is none of the state codes, so it is passed over.
  for (auto& t : mission.tasks)
    if (t.state.getInt(-1) == state) return &t;
  return none;
}
}  // namespace

TaskRecord* MissionGetNextTask(MissionRecord& mission) {
  return FirstTaskInState(mission, kTaskWaiting);
}
TaskRecord* MissionGetActiveTask(MissionRecord& mission) {
  return FirstTaskInState(mission, kTaskActive);
}
const TaskRecord* MissionGetActiveTask(const MissionRecord& mission) {
  return FirstTaskInState(mission, kTaskActive);
}

TaskRecord* MissionTaskAt(MissionRecord& mission, int index) {
  if (index < 0 || index >= static_cast<int>(mission.tasks.size())) return nullptr;
  return &mission.tasks[static_cast<std::size_t>(index)];
}

// Type and key together need not be unique: the tutorial has three tasks counting "guestTable".
// The first in list order is returned.
TaskRecord* MissionFindTask(MissionRecord& mission, int type, const Json& key) {
  for (TaskRecord& t : mission.tasks)
    if (t.type.getInt(-1) == type && t.object && t.KeyJson() == key) return &t;
  return nullptr;
}

// Brings over only the counts, matched by type and key. States, goals and labels stay those of the
// mission, and a task without a match keeps its own value.
void MissionSyncTasks(MissionRecord& mission, const MissionRecord& loaded) {
  if (!loaded.hasTasks) return;
  // MissionFindTask wants a mutable mission, so the search runs on a copy and the loaded record
  // stays untouched.
  MissionRecord copy = loaded;
  for (TaskRecord& t : mission.tasks) {
    if (!t.object) continue;
    if (const TaskRecord* from = MissionFindTask(copy, t.type.getInt(-1), t.KeyJson()))
      t.Set("value", TaskToJson(*from).value("value", Json(0)));
  }
}

void MissionsSave() {
  const std::vector<MissionRecord>& list = MissionsGet();
  // An empty list leaves the file as it is instead of replacing it with an empty array.
  if (list.empty()) return;
  // A missions file kept as found (unreadable at start) is never written over.
  if (OwnFileIsKept(kMissionsFile)) return;
  // The records become JSON here, before the writer gets them, so tasks may go on changing while
  // the file is being written.
  Json out = Json::array();
  for (const MissionRecord& m : list) out.push_back(ForFile(m));
  // On the background writer: the frame never waits for the disk.
  JsonSaveLater(kMissionsFile, std::move(out));
}

// Each failure ends in an empty list, so the caller cannot tell a missing file from an unusable
// one by the result.
std::vector<MissionRecord> MissionsLoad() {
  std::vector<MissionRecord> result;
  std::string text;
  if (OwnFileLoad(kMissionsFile, text, "missions file", kNoticeMissionsUnreadable,
                  kNoticeMissionsFailed) != OwnFileRead::kRead)
    return result;
  std::string error;
  const std::optional<Json> parsed = engine::JsonParse(OwnFileTextPart(text), &error);
  if (!parsed || !parsed->is_array()) {
    Log("Error: failed to parse missions.json");
    // Kept aside before the next write can replace what the player had.
    if (!text.empty())
      OwnFileSetAside(kMissionsFile, ".bad", text, "missions file could not be used",
                      kNoticeMissionsUnreadable);
    return result;
  }
  for (const Json& element : *parsed) {
    Json m = MissionValidateJson(element);
    // A reference into m. It survives the writes below because validation has already made sure of
    // the iconSprite field, so these only replace a value.
    const std::string& iconName = TaskStr(m, "iconName");
    m["iconSprite"] = -1;
    if (!iconName.empty() && engine::gfx::SpriteExists(iconName))
      m["iconSprite"] = engine::gfx::SpriteFind(iconName);
    // Active missions are kept whatever their ID. In any other state only IDs beginning with
    // "daily" stay, so a completed "tutorial" is dropped.
    const int state = TaskInt(m, "state");
    if (state == kMissionActive) {
      MissionRecord r = MissionFromJson(m);
      // Active tasks whose goal is already met are completed now, and the next ones started,
      // before the mission joins the result.
      MissionTasksCheck(r);
      result.push_back(std::move(r));
    } else if (TaskStr(m, "ID").rfind("daily", 0) == 0) {
      result.push_back(MissionFromJson(m));  // the dailies keep their own waiting time
    }
  }
  return result;
}

// Numbers match each other whatever their kind, since JSON tells integers from fractions: a stored
// 2.5 fits a default of 1. Null matches nothing, so a stored null gives way to the default.
bool dumb_compare(const Json& a, const Json& b) {
  if (a.is_null() || b.is_null()) return false;
  if (a.is_number() && b.is_number()) return true;
  return a.type() == b.type();
}

// Changes the record in place and returns it. Only the top level is compared: {"total": "x"} gets
// total 0 from the mission template, while fields the template lacks and the contents of lists
// stay as found.
Json& StructValidate(Json& record, const Json& templ) {
  if (!record.is_object()) record = Json::object();
  for (auto it = templ.begin(); it != templ.end(); ++it) {
    auto have = record.find(it.key());
    if (have == record.end() || !dumb_compare(*have, *it)) record[it.key()] = *it;
  }
  return record;
}

// A mission stored without an ID or title comes out with "test" for it, the ID the template is
// made with.
Json MissionValidateJson(Json mission) {
  StructValidate(mission, MissionJson("test"));
  return mission;
}

Json array_get_safe(const Json& list, int index, const Json& fallback) {
  if (!list.is_array() || index < 0 || index >= static_cast<int>(list.size())) return fallback;
  return list[static_cast<std::size_t>(index)];
}

// In a list of 4, index 3 with step 1 gives entry 0 when wrapping and stays at 3 otherwise; index
// 0 with step -1 gives 3 or 0. A larger step is not carried round: index 2 with step 3 also lands
// on 0. An empty list gives null.
Json array_get_moved_value(const Json& list, int index, int step, bool wrap) {
  if (!list.is_array() || list.empty()) return nullptr;
  const int n = static_cast<int>(list.size());
  int i = index + step;
  if (i >= n) i = wrap ? 0 : std::clamp(index, 0, n - 1);
  else if (i < 0) i = wrap ? n - 1 : 0;
  return list[static_cast<std::size_t>(i)];
}

TaskView TaskViewOf(const TaskRecord* task) {
  TaskView v;
  TaskViewFill(v, task);
  return v;
}

void TaskViewFill(TaskView& v, const TaskRecord* task) {
  // Every field is reset, so a view that is reused shows nothing of the task it held before.
  if (!task || task->IsNull()) {
    v.exists = false;
    v.index = -1;
    v.ID.clear();
    v.label.clear();
    v.labelWidth = v.value = v.goal = v.progress = v.state = 0;
    v.labelWidthKept = v.showProgress = v.hasGift = false;
    return;
  }
  v.exists = true;
  v.index = task->index.getInt(-1);
  v.ID = task->ID.get();
  v.label = task->label.get();
  // Kept apart from the width itself, so that a view can tell a missing width from one of 0.
  v.labelWidthKept = task->labelWidth.has();
  v.labelWidth = task->labelWidth.get();
  v.showProgress = task->showProgress.get(false);
  v.hasGift = task->hasGift.get(false);
  v.value = task->value.get();
  v.goal = task->goal.get();
  v.progress = task->progress.get();
  v.state = task->state.get(0);
}

// A task without an index (-1) matches nothing, not even a view of itself, since its place is
// unknown.
bool TaskViewSame(const TaskView& a, const TaskView& b) {
  if (!a.exists || !b.exists) return !a.exists && !b.exists;
  return a.index >= 0 && a.index == b.index && a.ID == b.ID;
}

// Compares addresses without following the pointer, so a stale one may be passed in.
bool MissionRecordListed(const MissionRecord* record) {
  if (!record) return false;
  for (const MissionRecord& m : MissionsGet())
    if (&m == record) return true;
  return false;
}

// Rounds to the nearest whole number, halves away from zero: 2.5 reads as 3 and -2.5 as -3.
int TaskInt(const Json& task, const char* field, int fallback) {
  const Json* v = task.is_object() ? engine::JsonFind(task, field) : nullptr;
  return v && v->is_number() ? static_cast<int>(std::lround(v->get<double>())) : fallback;
}

double TaskNum(const Json& task, const char* field, double fallback) {
  const Json* v = task.is_object() ? engine::JsonFind(task, field) : nullptr;
  return v && v->is_number() ? v->get<double>() : fallback;
}

// Only a real true or false counts; a stored 1 reads as the fallback.
bool TaskFlag(const Json& task, const char* field, bool fallback) {
  const Json* v = task.is_object() ? engine::JsonFind(task, field) : nullptr;
  return v && v->is_boolean() ? v->get<bool>() : fallback;
}

// The result points into the record or to one shared empty string, so it must not outlive the
// record or a change of that field.
const std::string& TaskStr(const Json& task, const char* field) {
  static const std::string empty;
  const Json* v = task.is_object() ? engine::JsonFind(task, field) : nullptr;
  return v && v->is_string() ? v->get_ref<const std::string&>() : empty;
}
