/*
 * Counts stats in an object's own JSON record and finds the task of a mission that is currently
 * active.
 */
#include "customers/onboarding.h"

#include "frame/standin.h"

double ObjStatChange(GameObject& obj, const std::string& key, double delta) {
  if (!obj.stats.is_object()) obj.stats = Json::object();
  Json& v = obj.stats[key];
  // A stat that is missing or not a number counts as 0, so a delta of 2 stores and returns 2.
  const double now = (v.is_number() ? v.get<double>() : 0.0) + delta;
  v = now;
  return now;
}

Json MissionCreate(const std::string& id) {
  StandIn("MissionCreate");
  return Json{{"ID", id}, {"tasks", Json::array()}};
}

void MissionStart(const std::string&) { StandIn("MissionStart"); }

void MissionsUpdateWithLoadedStats() { StandIn("MissionsUpdateWithLoadedStats"); }

void MissionUpdateTaskPointer(const Json&) { StandIn("MissionUpdateTaskPointer"); }

void MissionTasksCheck(Json&) { StandIn("MissionTasksCheck"); }

Json MissionGetActiveTask(const Json& mission) {
  StandIn("MissionGetActiveTask");
  if (!mission.is_object() || !mission.contains("tasks") || !mission["tasks"].is_array())
    return nullptr;
  for (const Json& task : mission["tasks"])
    if (task.is_object() && task.value("state", 2) == 0) return task;
  return nullptr;
}
