#pragma once
// Missions: ordered task lists, of which the onboarding "tutorial" leads a new player from the
// first coins to four guest tables. Missions and tasks are typed records (frame/mission_record.h)
// that go to the missions file as the same JSON they came from. A mission lives in
// Config.missions; everyone else finds it there by its ID, never by keeping a copy, since its
// tasks change with every stat change.
#include <optional>
#include <string>
#include <vector>

#include "engine/io/json.h"
#include "frame/game_object.h"
#include "frame/mission_record.h"
#include "kitchen/catalogue.h"
#include "progress/task_codes.h"

using Json = engine::Json;

// Labels are measured once; a narrow one still gets a bar this wide.
constexpr double kTaskLabelWidthMin = 150;

// Adds the delta to the object's own stat (made at the delta when missing); the new value.
double ObjStatChange(GameObject& obj, const std::string& key, double delta = 1);

// ---- Records. Each returns a fresh record with every field at its start value.
MissionRecord Mission(const std::string& id);
// key and goal may be left out (null key, goal 0).
TaskRecord GameTask(int type, const Json& key = nullptr, double goal = 0);
// Counts one stat while active (kTaskStatOnly counts but is never done by itself).
TaskRecord StatTask(const std::string& key, double goal = 1, int type = kTaskStat);
// Done once the run stat reaches the goal, whenever it got there.
TaskRecord HistoricTask(const std::string& key, double goal);
// A requirement record as a task keeps it: key, value, type (kReq*).
Json ReqRecord(const std::string& key, double value, int type = kReqRunStat);

// ---- Building.
// A new mission appended to Config.missions (or kept aside when there is no Config); "tutorial"
// gets its 31 tasks, any other ID none. The reference holds until the list changes.
MissionRecord& MissionCreate(const std::string& id, int index = 0);
// Appends the task with its ID, pointer rule, requirement and alternative; a label is measured.
TaskRecord& MissionAddTask(MissionRecord& mission, const std::string& taskId, TaskRecord task,
                           const Json& label = nullptr, const Json& pointer = nullptr,
                           const Json& req = nullptr,
                           std::optional<TaskRecord> alt = std::nullopt);
// Appends the reward; the first one gives the mission its icon (kept by sprite name).
void MissionAddReward(MissionRecord& mission, const Json& reward);

// ---- Lookups over Config.missions (null when there is none).
std::vector<MissionRecord>& MissionsGet();
MissionRecord* MissionById(const std::string& id);
MissionRecord* MissionGetById(const std::string& id);
int MissionGetIndex(const std::string& id);
bool MissionIsActive(const std::string& id);
std::vector<TaskRecord> MissionGetTasks(const std::string& id);
TaskRecord* MissionGetNextTask(MissionRecord& mission);
// The first active task; null when none is left.
TaskRecord* MissionGetActiveTask(MissionRecord& mission);
const TaskRecord* MissionGetActiveTask(const MissionRecord& mission);
// The task at the index of the mission's list, or null.
TaskRecord* MissionTaskAt(MissionRecord& mission, int index);
TaskRecord* MissionFindTask(MissionRecord& mission, int type, const Json& key);
void MissionSyncTasks(MissionRecord& mission, const MissionRecord& loaded);

// ---- The missions file.
void MissionsSave();
// The missions of the file worth keeping (the running ones and the dailies), checked.
std::vector<MissionRecord> MissionsLoad();
Json MissionValidateJson(Json mission);
Json& StructValidate(Json& record, const Json& templ);
bool dumb_compare(const Json& a, const Json& b);

// ---- Small list helpers.
Json array_get_safe(const Json& list, int index, const Json& fallback);
Json array_get_moved_value(const Json& list, int index, int step = 1, bool wrap = true);

// ---- What a view shows of a task, copied out of its record when the task moves, so views
// that draw every frame read no record.
struct TaskView {
  bool exists = false;  // false: no task
  int index = -1;       // -1: the record kept none
  std::string ID, label;
  double labelWidth = 0;
  bool labelWidthKept = false;
  bool showProgress = false, hasGift = false;
  double value = 0, goal = 0, progress = 0, state = 0;
};
TaskView TaskViewOf(const TaskRecord* task);
// The same, into a view kept by its owner: its strings keep their room, so a refresh of the
// same task allocates nothing.
void TaskViewFill(TaskView& view, const TaskRecord* task);
// The same task of a mission (tasks share IDs, so by place and ID); two empty views match.
bool TaskViewSame(const TaskView& a, const TaskView& b);
// Whether the record is still one of Config.missions (by address; nothing is read).
bool MissionRecordListed(const MissionRecord* record);

// ---- Field readers of JSON records such as rewards (missing or mistyped fields read as the
// fallback).
int TaskInt(const Json& task, const char* field, int fallback = 0);
double TaskNum(const Json& task, const char* field, double fallback = 0);
bool TaskFlag(const Json& task, const char* field, bool fallback = false);
// The string field, or an empty one; never allocates.
const std::string& TaskStr(const Json& task, const char* field);
