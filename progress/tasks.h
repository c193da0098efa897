#pragma once
// The task engine: stat changes, the once-a-second check against the world and the replay of a
// loaded game's run stats move the active task of each mission forward; a finished task starts
// the next one, clears the chef's pointer, may drop a gift and may ask for a VIP customer.
// Every move of a task is posted as a notice (a count, a completion, the end of the list).
#include <string>

#include "engine/io/json.h"
#include "frame/mission_record.h"
#include "progress/task_codes.h"

class GameObject;

// The engine listens to the stats' notices, after the views (registering again adds nothing).
void TasksHookInstall();

// What the stats store hands on for every change. A change made while the engine is already
// handling one waits until that one is through, so nothing recurses.
void MissionsUpdateWithChange(const std::string& key, double delta, bool all = false);
void MissionStatTasksUpdate(MissionRecord& mission, const std::string& key, double delta,
                            bool all = false);
// Stat tasks of the key collect the delta; true when this one did.
bool StatTaskUpdate(TaskRecord* task, const std::string& key, double delta);
// Checks an active task (any task when forced) against its type's rule, and its alternative.
bool TaskCheck(MissionRecord& mission, TaskRecord& task, bool force = false);
// Whether the task's own rule holds now (the alternative aside).
bool TaskIsDone(TaskRecord& task);
void MissionTasksCheck(MissionRecord& mission);
void MissionTaskCompleted(MissionRecord& mission, TaskRecord& task);
void MissionStart(const std::string& id);
bool MissionStartNextTask(MissionRecord& mission);
// Completes the mission's active task as if its rule held, its count filled to the goal (the
// developer's key); false when none is active.
bool MissionCompleteActiveTask(MissionRecord& mission);
// Progress (0..1) of the active tutorial task of the type aimed at the target.
void GameTasksUpdate(int type, const engine::Json& key, double progress);
// Runs the run stats a save restored through the tutorial, from its first task on.
void MissionsUpdateWithLoadedStats();

void MissionsCheckAll();
void MissionCompleted(MissionRecord& mission);
void MissionGrantRewards(const MissionRecord& mission);
void MissionsReduceWait(double seconds);
void MissionsReset();
bool MissionIsCompleted(const std::string& id);
