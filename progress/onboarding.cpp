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

Json& SpareMissions() {
  static Json spare = Json::array();  // the list while no Config exists
  return spare;
}

void SetFlags(Json& task, std::initializer_list<std::pair<const char*, bool>> flags) {
  for (const auto& [field, v] : flags) task[field] = v;
}

void TutorialTasks(Json& m) {
  const Json none = nullptr;
  const Json apple = ReqRecord("apple", 1, kReqBagCount);
  Json* t = nullptr;
  auto add = [&](const char* id, Json task, const Json& label, const Json& pointer,
                 const Json& req = nullptr, const Json& alt = nullptr) -> Json& {
    return MissionAddTask(m, id, std::move(task), label, pointer, req, alt);
  };
  t = &add("coin-start", StatTask("coinsCollected", 50), "Collect your coins!", kPointItem);
  SetFlags(*t, {{"showProgress", false}});
  t = &add("first-table", GameTask(kTaskStationCount, "guestTable", 1), "Purchase a table", kPointZone);
  SetFlags(*t, {{"showProgress", false}});
  t = &add("pick-apple", GameTask(kTaskBagCount, "apple", 1), "Pick up an apple", kPointItem, none,
           StatTask("dishesServed", 1));
  SetFlags(*t, {{"showProgress", false}});
  t = &add("serve-apple", StatTask("dishesServed", 1), "Serve an apple", kPointServe, apple);
  SetFlags(*t, {{"showProgress", false}});
  t = &add("second-table", GameTask(kTaskStationCount, "guestTable", 2), "Get another table", kPointZone);
  SetFlags(*t, {{"hasGift", true}});
  t = &add("serve-more-apples", StatTask("dishesServed", 3), "Serve 3 apples", kPointServe, apple);
  SetFlags(*t, {{"canPan", false}});
  add("first-hire", GameTask(kTaskWorkerHired, "apple", 1), "Hire a worker", kPointZone, none,
      StatTask("workersHired", 1));
  add("grow-carrot", GameTask(kTaskStationCount, "carrotField", 1), "Grow a carrot", kPointZone);
  add("pause", StatTask("timePlayed", 5), none, none);
  t = &add("juicer", GameTask(kTaskStationCount, "juicer", 1), "Get a juicer", kPointZone);
  SetFlags(*t, {{"hasGift", true}});
  add("pause", StatTask("timePlayed", 10), none, none);
  add("bread-oven", GameTask(kTaskStationCount, "breadOven", 1), "Purchase an oven", kPointZone);
  add("wheat", GameTask(kTaskStationCount, "wheatField", 1), "Purchase a wheat field", kPointZone);
  t = &add("bread", GameTask(kTaskProduced, "bread", 1), "Bake some bread", kPointBread, ReqRecord("flour", 1, kReqBagCount));
  SetFlags(*t, {{"hasGift", true}});
  add("pause", StatTask("timePlayed", 10), none, none);
  add("upgrade", StatTask("cookUpgrades", 1), "Upgrade the cook", kPointUpgradeZone, none,
      HistoricTask("cookUpgrades", 1));
  add("pause", StatTask("timePlayed", 10), none, none);
  t = &add("shopping-stand", GameTask(kTaskStationCount, "stand", 1), "Get a shopping stand", kPointZone,
           ReqRecord("coins", 200, kReqRunStat));
  SetFlags(*t, {{"hasGift", true}});
  add("coin-pause", StatTask("coinsCollected", 100), "Earn more coins", none);
  add("shroom", GameTask(kTaskStationCount, "shroomField", 1), "Grow a mushroom", none);
  add("skewer", GameTask(kTaskProduced, "shrooms", 1), "Cook mushrooms", none);
  add("pause", StatTask("timePlayed", 15), none, none);
  add("food-pause", StatTask("dishesServed", 25), "Serve more food", none);
  t = &add("pie-oven", GameTask(kTaskStationCount, "pieOven", 1), "Get a pie oven", none);
  SetFlags(*t, {{"hasGift", true}});
  add("pies", GameTask(kTaskProduced, "applePie", 3), "Bake 3 pies", none);
  add("pause", StatTask("timePlayed", 15), none, none);
  add("hive", GameTask(kTaskStationCount, "hive", 1), "Get a bee hive", none);
  add("all-tables", GameTask(kTaskStationCount, "guestTable", 4), "Get more tables", none);
  add("pause", StatTask("timePlayed", 15), none, none);
  add("pause", StatTask("timePlayed", 30), "Enjoy the game!", none);
  add("last-pause", StatTask("timePlayed", 30), "More content soon", none);
}

// The file keeps sprite names only: a handle means nothing to the next run.
Json ForFile(const Json& mission) {
  Json out = mission;
  out["iconSprite"] = -1;
  return out;
}

}  // namespace

double ObjStatChange(GameObject& obj, const std::string& key, double delta) {
  if (!obj.stats.is_object()) obj.stats = Json::object();
  Json& v = obj.stats[key];
  const double now = (v.is_number() ? v.get<double>() : 0.0) + delta;
  v = now;
  return now;
}

Json Mission(const std::string& id) {
  return Json{{"ID", id},           {"title", id},           {"index", 0},
              {"tasks", Json::array()}, {"rewards", Json::array()}, {"total", 0},
              {"completed", 0},     {"waitStart", 0},        {"waitSeconds", 0},
              {"state", kMissionActive}, {"iconName", ""},   {"iconSprite", -1},
              {"iconIndex", 0},     {"iconScaleMod", 1}};
}

Json GameTask(int type, const Json& key, double goal) {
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

Json StatTask(const std::string& key, double goal, int type) {
  Json t = GameTask(type, key, goal);
  t["label"] = nullptr;
  return t;
}

Json HistoricTask(const std::string& key, double goal) { return StatTask(key, goal, kTaskHistoric); }

Json ReqRecord(const std::string& key, double value, int type) {
  return Json{{"key", key}, {"value", value}, {"type", type}};
}

Json& MissionsGet() {
  Config* c = GetConfig();
  Json& list = c ? c->missions : SpareMissions();
  if (!list.is_array()) list = Json::array();
  return list;
}

Json& MissionCreate(const std::string& id, int index) {
  TasksHookInstall();
  Json m = Mission(id);
  m["index"] = index;
  if (id == "tutorial") {
    m["title"] = "Tutorial";
    TutorialTasks(m);
  }
  Json& list = MissionsGet();
  list.push_back(std::move(m));
  return list.back();
}

Json& MissionAddTask(Json& mission, const std::string& taskId, Json task, const Json& label,
                     const Json& pointer, const Json& req, const Json& alt) {
  task["ID"] = taskId;
  task["pointer"] = pointer;
  task["req"] = req;
  if (alt.is_object()) {
    Json a = alt;
    a["isPrimary"] = false;
    task["alt"] = std::move(a);
  }
  if (label.is_string()) {
    task["label"] = label;
    task["labelWidth"] = std::max(kTaskLabelWidthMin,
                                  engine::gfx::TextWidth(label.get_ref<const std::string&>()));
  }
  Json& tasks = mission["tasks"];
  if (!tasks.is_array()) tasks = Json::array();
  task["index"] = static_cast<int>(tasks.size());
  tasks.push_back(std::move(task));
  mission["total"] = static_cast<int>(tasks.size());
  return tasks.back();
}

void MissionAddReward(Json& mission, const Json& reward) {
  Json& rewards = mission["rewards"];
  if (!rewards.is_array()) rewards = Json::array();
  rewards.push_back(reward);
  if (rewards.size() != 1) return;
  const int type = TaskInt(reward, "type");
  if (type == kRewardCoins) {
    mission["iconName"] = "sprite_boost_icons";
    mission["iconIndex"] = 5;
    mission["iconScaleMod"] = 1;
  } else if (type == kRewardItem) {
    // A cosmetic item record names its icon sprite, frame and scale.
    const Json& item = reward.contains("value") ? reward["value"] : reward;
    std::string name = engine::JsonString(item, "itemIconSet");
    if (const Json* set = engine::JsonFind(item, "itemIconSet"); set && set->is_number())
      if (const engine::gfx::SpriteInfo* info = engine::gfx::SpriteGet(set->get<int>()))
        name = info->name;
    mission["iconName"] = name;
    mission["iconIndex"] = engine::JsonNumber(item, "itemIcon", 0);
    mission["iconScaleMod"] = engine::JsonNumber(item, "itemIconScale", 1);
  } else {
    return;
  }
  const std::string& name = TaskStr(mission, "iconName");
  mission["iconSprite"] = name.empty() ? -1 : engine::gfx::SpriteFind(name);
}

Json* MissionById(const std::string& id) {
  for (Json& m : MissionsGet())
    if (m.is_object() && TaskStr(m, "ID") == id) return &m;
  return nullptr;
}

Json* MissionGetById(const std::string& id) { return MissionById(id); }

int MissionGetIndex(const std::string& id) {
  int i = 0;
  for (const Json& m : MissionsGet()) {
    if (m.is_object() && TaskStr(m, "ID") == id) return i;
    ++i;
  }
  return -1;
}

bool MissionIsActive(const std::string& id) { return MissionById(id) != nullptr; }

Json MissionGetTasks(const std::string& id) {
  for (const Json& m : MissionsGet())
    if (m.is_object() && TaskStr(m, "ID") == id && TaskInt(m, "state") == kMissionActive) {
      const Json* tasks = engine::JsonFind(m, "tasks");
      return tasks && tasks->is_array() ? *tasks : Json::array();
    }
  return Json::array();
}

namespace {
template <typename M>
auto* FirstTaskInState(M& mission, int state) {
  decltype(&mission) none = nullptr;
  if (!mission.is_object()) return none;
  auto it = mission.find("tasks");
  if (it == mission.end() || !it->is_array()) return none;
  for (auto& t : *it)
    if (TaskInt(t, "state", -1) == state) return &t;
  return none;
}
}  // namespace

Json* MissionGetNextTask(Json& mission) { return FirstTaskInState(mission, kTaskWaiting); }
Json* MissionGetActiveTask(Json& mission) { return FirstTaskInState(mission, kTaskActive); }
const Json* MissionGetActiveTask(const Json& mission) {
  return FirstTaskInState(mission, kTaskActive);
}

Json* MissionTaskAt(Json& mission, int index) {
  if (!mission.is_object()) return nullptr;
  auto it = mission.find("tasks");
  if (it == mission.end() || !it->is_array() || index < 0 ||
      index >= static_cast<int>(it->size()))
    return nullptr;
  return &(*it)[static_cast<std::size_t>(index)];
}

Json* MissionFindTask(Json& mission, int type, const Json& key) {
  if (!mission.is_object() || !mission.contains("tasks") || !mission["tasks"].is_array())
    return nullptr;
  for (Json& t : mission["tasks"])
    if (TaskInt(t, "type", -1) == type && t.is_object() && t.value("key", Json()) == key) return &t;
  return nullptr;
}

void MissionSyncTasks(Json& mission, const Json& loaded) {
  if (!loaded.is_object() || !loaded.contains("tasks") || !loaded["tasks"].is_array()) return;
  Json copy = loaded;
  if (!mission.is_object() || !mission.contains("tasks") || !mission["tasks"].is_array()) return;
  for (Json& t : mission["tasks"]) {
    if (!t.is_object()) continue;
    if (const Json* from = MissionFindTask(copy, TaskInt(t, "type", -1), t.value("key", Json())))
      t["value"] = from->value("value", Json(0));
  }
}

void MissionsSave() {
  const Json& list = MissionsGet();
  if (list.empty()) return;
  // A missions file kept as found (unreadable at start) is never written over.
  if (OwnFileIsKept(kMissionsFile)) return;
  Json out = Json::array();
  for (const Json& m : list) out.push_back(ForFile(m));
  // On the background writer: the frame never waits for the disk.
  JsonSaveLater(kMissionsFile, std::move(out));
}

Json MissionsLoad() {
  Json result = Json::array();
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
    const std::string& iconName = TaskStr(m, "iconName");
    m["iconSprite"] = -1;
    if (!iconName.empty() && engine::gfx::SpriteExists(iconName))
      m["iconSprite"] = engine::gfx::SpriteFind(iconName);
    const int state = TaskInt(m, "state");
    if (state == kMissionActive) {
      MissionTasksCheck(m);
      result.push_back(std::move(m));
    } else if (TaskStr(m, "ID").rfind("daily", 0) == 0) {
      result.push_back(std::move(m));  // the dailies keep their own waiting time
    }
  }
  return result;
}

bool dumb_compare(const Json& a, const Json& b) {
  if (a.is_null() || b.is_null()) return false;
  if (a.is_number() && b.is_number()) return true;
  return a.type() == b.type();
}

Json& StructValidate(Json& record, const Json& templ) {
  if (!record.is_object()) record = Json::object();
  for (auto it = templ.begin(); it != templ.end(); ++it) {
    auto have = record.find(it.key());
    if (have == record.end() || !dumb_compare(*have, *it)) record[it.key()] = *it;
  }
  return record;
}

Json MissionValidateJson(Json mission) {
  StructValidate(mission, Mission("test"));
  return mission;
}

Json array_get_safe(const Json& list, int index, const Json& fallback) {
  if (!list.is_array() || index < 0 || index >= static_cast<int>(list.size())) return fallback;
  return list[static_cast<std::size_t>(index)];
}

Json array_get_moved_value(const Json& list, int index, int step, bool wrap) {
  if (!list.is_array() || list.empty()) return nullptr;
  const int n = static_cast<int>(list.size());
  int i = index + step;
  if (i >= n) i = wrap ? 0 : std::clamp(index, 0, n - 1);
  else if (i < 0) i = wrap ? n - 1 : 0;
  return list[static_cast<std::size_t>(i)];
}

TaskView TaskViewOf(const Json* task) {
  TaskView v;
  TaskViewFill(v, task);
  return v;
}

void TaskViewFill(TaskView& v, const Json* task) {
  if (!task || task->is_null()) {
    v.exists = false;
    v.index = -1;
    v.ID.clear();
    v.label.clear();
    v.labelWidth = v.value = v.goal = v.progress = v.state = 0;
    v.labelWidthKept = v.showProgress = v.hasGift = false;
    return;
  }
  v.exists = true;
  v.index = TaskInt(*task, "index", -1);
  v.ID = TaskStr(*task, "ID");
  v.label = TaskStr(*task, "label");
  const Json* width = task->is_object() ? engine::JsonFind(*task, "labelWidth") : nullptr;
  v.labelWidthKept = width && width->is_number();
  v.labelWidth = v.labelWidthKept ? width->get<double>() : 0;
  v.showProgress = TaskFlag(*task, "showProgress", false);
  v.hasGift = TaskFlag(*task, "hasGift", false);
  v.value = TaskNum(*task, "value");
  v.goal = TaskNum(*task, "goal");
  v.progress = TaskNum(*task, "progress");
  v.state = TaskNum(*task, "state", 0);
}

bool TaskViewSame(const TaskView& a, const TaskView& b) {
  if (!a.exists || !b.exists) return !a.exists && !b.exists;
  return a.index >= 0 && a.index == b.index && a.ID == b.ID;
}

bool MissionRecordListed(const Json* record) {
  if (!record) return false;
  for (const Json& m : MissionsGet())
    if (&m == record) return true;
  return false;
}

int TaskInt(const Json& task, const char* field, int fallback) {
  const Json* v = task.is_object() ? engine::JsonFind(task, field) : nullptr;
  return v && v->is_number() ? static_cast<int>(std::lround(v->get<double>())) : fallback;
}

double TaskNum(const Json& task, const char* field, double fallback) {
  const Json* v = task.is_object() ? engine::JsonFind(task, field) : nullptr;
  return v && v->is_number() ? v->get<double>() : fallback;
}

bool TaskFlag(const Json& task, const char* field, bool fallback) {
  const Json* v = task.is_object() ? engine::JsonFind(task, field) : nullptr;
  return v && v->is_boolean() ? v->get<bool>() : fallback;
}

const std::string& TaskStr(const Json& task, const char* field) {
  static const std::string empty;
  const Json* v = task.is_object() ? engine::JsonFind(task, field) : nullptr;
  return v && v->is_string() ? v->get_ref<const std::string&>() : empty;
}
