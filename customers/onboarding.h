#pragma once
// The onboarding mission and the per-object stats, as the customer controller and the orders call
// them. Missions and tasks are records (Json): a mission has "ID" and "tasks"; a task has "ID",
// "label", "labelWidth", "showProgress", "hasGift", "goal", "value", "progress" and "state".
// Least forms until the onboarding tasks are built.
#include <string>

#include "engine/io/json.h"
#include "frame/game_object.h"

using Json = engine::Json;

// Adds the delta to the object's own stat (made at the delta when missing); the new value.
double ObjStatChange(GameObject& obj, const std::string& key, double delta = 1);

// The mission record of the id.
Json MissionCreate(const std::string& id);
void MissionStart(const std::string& id);
// Replays the run's restored stats into the active tasks.
void MissionsUpdateWithLoadedStats();
// Aims the chef's pointer at what the task asks for.
void MissionUpdateTaskPointer(const Json& task);
// The once-a-second check of the mission's active task against the world.
void MissionTasksCheck(Json& mission);
// The mission's first active task; null when none is left.
Json MissionGetActiveTask(const Json& mission);
