#pragma once
// Missions and tasks as the game holds them at run time: the task engine reads and moves plain
// fields on every stat change and every second. The missions file stays JSON, and a record read
// from JSON and written back gives the same text: each number keeps its kind (whole or
// fraction), a field the file lacked stays absent until it is set (then it goes last, in the
// order fields were set), and a field this code does not read, or one of a kind it does not
// expect, is kept as it came, in its place.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/json.h"

// What every typed field shares: when it was first set, which orders the fields the record
// lacked behind the others.
struct RecField {
  std::uint32_t added = 0;  // 0: never set since the record was read

 protected:
  void Touch();
};

// A number as the file holds it: whole numbers stay whole, fractions stay fractions.
struct RecNum : RecField {
  enum class Kind : unsigned char { kNone, kWhole, kBigWhole, kReal };
  Kind kind = Kind::kNone;
  std::int64_t whole = 0;
  std::uint64_t bigWhole = 0;  // a whole number beyond the signed range
  double real = 0;

  bool has() const { return kind != Kind::kNone; }
  double get(double fallback = 0) const {
    switch (kind) {
      case Kind::kWhole: return static_cast<double>(whole);
      case Kind::kBigWhole: return static_cast<double>(bigWhole);
      case Kind::kReal: return real;
      case Kind::kNone: break;
    }
    return fallback;
  }
  // Rounded to the nearest whole number, halves away from zero.
  int getInt(int fallback = 0) const;
  void SetWhole(std::int64_t v);
  void SetReal(double v);
};

struct RecFlag : RecField {
  bool has = false;
  bool value = false;
  bool get(bool fallback = false) const { return has ? value : fallback; }
  void Set(bool v);
};

struct RecStr : RecField {
  bool has = false;
  std::string value;
  // The string, or an empty one.
  const std::string& get() const;
  void Set(std::string v);
};

// A task's key: a text (a stat or an ID) or a number. Any other kind stays in the shape.
struct RecKey {
  RecStr text;
  RecNum num;
  bool null = false;  // the record holds null
};

// A task's requirement, copied out of its "req" record (which the shape keeps as it came:
// nothing changes it at run time).
struct TaskReqCopy {
  bool has = false;  // false: "req" is no record
  std::string key;
  double value = 0;
  int type = 0;
};

struct TaskRecord {
  RecNum type, value, goal, goalOff, progress, pointerChecks, pointerTimes, cameraTimes, state,
      index, labelWidth, pointer;
  RecFlag isPrimary, hasGift, canPan, showProgress, reset, justChanged, reqIsMet;
  RecStr label, ID;
  RecKey key;
  // The alternative task, when the record has one (at most one element).
  std::vector<TaskRecord> alt;
  TaskReqCopy req;
  // Every field in the record's order: a typed field holds null here (its value is in the
  // struct), any other field its value as read. A record that was no object is kept here whole.
  engine::Json shape = engine::Json::object();
  bool object = true;

  // Whether the record is JSON null (no task at all).
  bool IsNull() const { return !object && shape.is_null(); }
  // Whether the key equals the value; numbers compare as numbers.
  bool KeyMatches(const engine::Json& key) const;
  bool KeyIs(const std::string& text) const { return key.text.has && key.text.value == text; }
  // Whether the key equals the value as JSON values compare (a missing key is null).
  bool KeyEquals(const engine::Json& v) const;
  // The key as the record holds it (null when it has none).
  engine::Json KeyJson() const;
  // Any field assigned as a JSON record's would be (for building records, not per frame).
  void Set(const std::string& name, const engine::Json& v);
  void SetAlt(TaskRecord a);
};

struct MissionRecord {
  RecNum index, total, completed, waitStart, waitSeconds, state, iconSprite, iconIndex,
      iconScaleMod;
  RecStr ID, title, iconName;
  bool hasTasks = false;  // false: "tasks" was missing or no list (the shape keeps it)
  std::vector<TaskRecord> tasks;
  // As in a task; "rewards" stays here as it came, read only when the mission completes.
  engine::Json shape = engine::Json::object();
  bool object = true;

  // The rewards list, or null when the record has none.
  const engine::Json* Rewards() const;
  engine::Json& RewardsForWrite();
  void Set(const std::string& name, const engine::Json& v);
};

TaskRecord TaskFromJson(const engine::Json& json);
engine::Json TaskToJson(const TaskRecord& task);
MissionRecord MissionFromJson(const engine::Json& json);
engine::Json MissionToJson(const MissionRecord& mission);
