#pragma once
// The onboarding pointer: where the chef is shown to go next. The task of the moment picks the
// target once a second; the chef keeps it as his point of interest (arrows over the target and
// beside him) and an arrow path is laid on the ground towards it.
#include "engine/io/json.h"
#include "engine/world/instance.h"
#include "engine/world/kind.h"
#include "frame/mission_record.h"

class Character;
class Item;
class Zone;
class GameObject;

// Sets the character's pointer; a target also lays the arrow path from him and, with preview,
// swings the camera over for a look. No target only clears the pointer (the path fades).
void PointToInterest(Character& chr, engine::Instance* target, bool preview = false);
// The same for every character of the kind; the path starts from its first one.
void PointToInterest(const engine::KindInfo& kind, engine::Instance* target, bool preview = false);
// Shadows.arrowPath from 50 px below the character's base point to the target's.
void ShowPath(const Character& from, const engine::Instance& to);

// Applies the task's pointer rule (see the table in interest.cpp); false when the chef is not
// playing yet or select mode is on.
bool MissionUpdateTaskPointer(TaskRecord& task);

Item* ItemFindNearest(const Character& chr, const std::string& ID);
Zone* ZoneBySpawnId(const engine::Json& targetId);
// The enabled zone whose target is the task's key.
Zone* ZoneBySpawnId(const TaskRecord& task);
Zone* ZoneByOwner(const engine::Instance& station);

// What the dump shows of a pointer target: its kind, ID and position (null for none).
engine::Json InterestDump(const engine::Instance* target);
