#include "frame/mission_record.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

using engine::Json;

namespace {
std::uint32_t gLastAdded = 0;
}  // namespace

void RecField::Touch() {
  if (added == 0) added = ++gLastAdded;
}

int RecNum::getInt(int fallback) const {
  return has() ? static_cast<int>(std::lround(get())) : fallback;
}

void RecNum::SetWhole(std::int64_t v) {
  Touch();
  kind = Kind::kWhole;
  whole = v;
}

void RecNum::SetReal(double v) {
  Touch();
  kind = Kind::kReal;
  real = v;
}

void RecFlag::Set(bool v) {
  Touch();
  has = true;
  value = v;
}

const std::string& RecStr::get() const {
  static const std::string empty;
  return has ? value : empty;
}

void RecStr::Set(std::string v) {
  Touch();
  has = true;
  value = std::move(v);
}

namespace {

// ---- One field of each kind: taken from JSON when of its kind, given back as JSON.

void Clear(RecNum& f) { f.kind = RecNum::Kind::kNone; }
void Clear(RecFlag& f) { f.has = false; }
void Clear(RecStr& f) {
  f.has = false;
  f.value.clear();
}
void Clear(RecKey& f) {
  Clear(f.text);
  Clear(f.num);
  f.null = false;
}

bool Take(RecNum& f, const Json& v) {
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      f.kind = RecNum::Kind::kWhole;
      f.whole = static_cast<std::int64_t>(u);
    } else {
      f.kind = RecNum::Kind::kBigWhole;
      f.bigWhole = u;
    }
    return true;
  }
  if (v.is_number_integer()) {
    f.kind = RecNum::Kind::kWhole;
    f.whole = v.get<std::int64_t>();
    return true;
  }
  if (v.is_number_float()) {
    f.kind = RecNum::Kind::kReal;
    f.real = v.get<double>();
    return true;
  }
  return false;
}
bool Take(RecFlag& f, const Json& v) {
  if (!v.is_boolean()) return false;
  f.has = true;
  f.value = v.get<bool>();
  return true;
}
bool Take(RecStr& f, const Json& v) {
  if (!v.is_string()) return false;
  f.has = true;
  f.value = v.get<std::string>();
  return true;
}
// Null is left in the shape: it reads back as it is.
bool Take(RecKey& f, const Json& v) {
  f.null = v.is_null();
  return Take(f.text, v) || Take(f.num, v);
}

bool Has(const RecNum& f) { return f.has(); }
bool Has(const RecFlag& f) { return f.has; }
bool Has(const RecStr& f) { return f.has; }
bool Has(const RecKey& f) { return f.text.has || f.num.has(); }

std::uint32_t Added(const RecField& f) { return f.added; }
std::uint32_t Added(const RecKey& f) { return std::max(f.text.added, f.num.added); }

Json Give(const RecNum& f) {
  switch (f.kind) {
    case RecNum::Kind::kWhole: return Json(f.whole);
    case RecNum::Kind::kBigWhole: return Json(f.bigWhole);
    case RecNum::Kind::kReal: return Json(f.real);
    case RecNum::Kind::kNone: break;
  }
  return nullptr;
}
Json Give(const RecFlag& f) { return Json(f.value); }
Json Give(const RecStr& f) { return Json(f.value); }
Json Give(const RecKey& f) { return f.text.has ? Give(f.text) : Give(f.num); }

// ---- The typed fields of each record, by name.

template <typename R, typename F>
struct Named {
  const char* name;
  F R::*field;
};

constexpr Named<TaskRecord, RecNum> kTaskNums[] = {
    {"type", &TaskRecord::type},
    {"value", &TaskRecord::value},
    {"goal", &TaskRecord::goal},
    {"goalOff", &TaskRecord::goalOff},
    {"progress", &TaskRecord::progress},
    {"pointerChecks", &TaskRecord::pointerChecks},
    {"pointerTimes", &TaskRecord::pointerTimes},
    {"cameraTimes", &TaskRecord::cameraTimes},
    {"state", &TaskRecord::state},
    {"index", &TaskRecord::index},
    {"labelWidth", &TaskRecord::labelWidth},
    {"pointer", &TaskRecord::pointer},
};
constexpr Named<TaskRecord, RecFlag> kTaskFlags[] = {
    {"isPrimary", &TaskRecord::isPrimary},     {"hasGift", &TaskRecord::hasGift},
    {"canPan", &TaskRecord::canPan},           {"showProgress", &TaskRecord::showProgress},
    {"reset", &TaskRecord::reset},             {"justChanged", &TaskRecord::justChanged},
    {"reqIsMet", &TaskRecord::reqIsMet},
};
constexpr Named<TaskRecord, RecStr> kTaskStrs[] = {
    {"label", &TaskRecord::label},
    {"ID", &TaskRecord::ID},
};
constexpr Named<TaskRecord, RecKey> kTaskKeys[] = {{"key", &TaskRecord::key}};

constexpr Named<MissionRecord, RecNum> kMissionNums[] = {
    {"index", &MissionRecord::index},
    {"total", &MissionRecord::total},
    {"completed", &MissionRecord::completed},
    {"waitStart", &MissionRecord::waitStart},
    {"waitSeconds", &MissionRecord::waitSeconds},
    {"state", &MissionRecord::state},
    {"iconSprite", &MissionRecord::iconSprite},
    {"iconIndex", &MissionRecord::iconIndex},
    {"iconScaleMod", &MissionRecord::iconScaleMod},
};
constexpr Named<MissionRecord, RecStr> kMissionStrs[] = {
    {"ID", &MissionRecord::ID},
    {"title", &MissionRecord::title},
    {"iconName", &MissionRecord::iconName},
};

// Calls f(name, field) for every typed field of the record (a task or a mission, const or not).
template <typename R, typename F>
void EachField(R& rec, F&& f) {
  if constexpr (std::is_same_v<std::remove_const_t<R>, TaskRecord>) {
    for (const auto& n : kTaskNums) f(n.name, rec.*n.field);
    for (const auto& n : kTaskFlags) f(n.name, rec.*n.field);
    for (const auto& n : kTaskStrs) f(n.name, rec.*n.field);
    for (const auto& n : kTaskKeys) f(n.name, rec.*n.field);
  } else {
    for (const auto& n : kMissionNums) f(n.name, rec.*n.field);
    for (const auto& n : kMissionStrs) f(n.name, rec.*n.field);
  }
}

// Takes the value into the typed field of the name; false when the name is no typed field or
// the value is not of its kind (the field is then empty).
template <typename R>
bool TakeField(R& rec, const std::string& name, const Json& v) {
  bool typed = false;
  EachField(rec, [&](const char* n, auto& field) {
    if (name != n) return;
    Clear(field);
    typed = Take(field, v);
  });
  return typed;
}

// The typed field's value by name; false when it is no typed field or holds nothing.
template <typename R>
bool GiveField(const R& rec, const std::string& name, Json& out) {
  bool given = false;
  EachField(rec, [&](const char* n, const auto& field) {
    if (given || name != n || !Has(field)) return;
    out = Give(field);
    given = true;
  });
  return given;
}

// Fields set that the record lacked go after the others, in the order they were first set.
template <typename R>
void GiveAdded(const R& rec, Json& out) {
  struct Late {
    std::uint32_t added;
    const char* name;
    Json value;
  };
  std::vector<Late> late;
  EachField(rec, [&](const char* n, const auto& field) {
    if (Has(field) && !rec.shape.contains(n)) late.push_back({Added(field), n, Give(field)});
  });
  std::stable_sort(late.begin(), late.end(),
                   [](const Late& a, const Late& b) { return a.added < b.added; });
  for (Late& l : late) out[l.name] = std::move(l.value);
}

// One field set by name, on a record that becomes an object if it was not one. `nested` takes
// the record's nested field (true when the record now holds the value); the shape keeps the
// field's place, and its value unless a typed or nested field holds it.
template <typename R, typename Nested>
void SetByName(R& rec, const std::string& name, const Json& v, Nested&& nested) {
  if (!rec.object) {
    rec.object = true;
    rec.shape = Json::object();
  }
  const bool typed = TakeField(rec, name, v);
  const bool held = nested();
  rec.shape[name] = typed || held ? Json(nullptr) : v;
}

TaskReqCopy ReqFrom(const Json& r) {
  TaskReqCopy out;
  if (!r.is_object()) return out;
  out.has = true;
  if (const Json* k = engine::JsonFind(r, "key"); k && k->is_string())
    out.key = k->get<std::string>();
  if (const Json* v = engine::JsonFind(r, "value"); v && v->is_number())
    out.value = v->get<double>();
  if (const Json* t = engine::JsonFind(r, "type"); t && t->is_number())
    out.type = static_cast<int>(std::lround(t->get<double>()));
  return out;
}

}  // namespace

bool TaskRecord::KeyMatches(const Json& k) const {
  if (key.num.has()) return k.is_number() && key.num.get() == k.get<double>();
  if (key.text.has) return k.is_string() && k.get_ref<const std::string&>() == key.text.value;
  if (key.null) return k.is_null();
  // A key of another kind (a file's own) compares as it was read.
  if (!object) return false;
  auto it = shape.find("key");
  return it != shape.end() && *it == k;
}

bool TaskRecord::KeyEquals(const Json& v) const {
  if (key.text.has) return v.is_string() && v.get_ref<const std::string&>() == key.text.value;
  if (key.num.has()) return v.is_number() && Give(key.num) == v;
  if (key.null) return v.is_null();
  return KeyJson() == v;
}

Json TaskRecord::KeyJson() const {
  if (Has(key)) return Give(key);
  if (!object) return nullptr;
  auto it = shape.find("key");
  return it != shape.end() ? *it : Json(nullptr);
}

void TaskRecord::Set(const std::string& name, const Json& v) {
  SetByName(*this, name, v, [&] {
    if (name == "req") req = ReqFrom(v);
    if (name != "alt") return false;
    alt.clear();
    if (!v.is_object()) return false;
    alt.push_back(TaskFromJson(v));
    return true;
  });
}

void TaskRecord::SetAlt(TaskRecord a) {
  alt.clear();
  alt.push_back(std::move(a));
  shape["alt"] = nullptr;
}

const Json* MissionRecord::Rewards() const {
  if (!object) return nullptr;
  auto it = shape.find("rewards");
  return it != shape.end() && it->is_array() ? &*it : nullptr;
}

Json& MissionRecord::RewardsForWrite() {
  Json& rewards = shape["rewards"];
  if (!rewards.is_array()) rewards = Json::array();
  return rewards;
}

void MissionRecord::Set(const std::string& name, const Json& v) {
  SetByName(*this, name, v, [&] {
    if (name != "tasks") return false;
    tasks.clear();
    hasTasks = v.is_array();
    if (!hasTasks) return false;
    tasks.reserve(v.size());
    for (const Json& t : v) tasks.push_back(TaskFromJson(t));
    return true;
  });
}

namespace {

// A record of a file: each field as Set takes it, in the file's order; anything but an object
// is kept as it was.
template <typename R>
R RecordFromJson(const Json& json) {
  R rec;
  if (!json.is_object()) {
    rec.object = false;
    rec.shape = json;
    return rec;
  }
  for (auto it = json.begin(); it != json.end(); ++it) rec.Set(it.key(), *it);
  return rec;
}

// Fields where the file had them, typed ones from the record, those it lacked after them; the
// nested field (alt, tasks) is made by `nested`, and goes last when the file lacked it.
template <typename R, typename Nested>
Json RecordToJson(const R& rec, const char* nestedName, bool hasNested, Nested&& nested) {
  if (!rec.object) return rec.shape;
  Json out = Json::object();
  for (auto it = rec.shape.begin(); it != rec.shape.end(); ++it) {
    const std::string& name = it.key();
    Json& slot = out[name];
    if (GiveField(rec, name, slot)) continue;
    if (hasNested && name == nestedName) slot = nested();
    else slot = *it;
  }
  GiveAdded(rec, out);
  if (hasNested && !rec.shape.contains(nestedName)) out[nestedName] = nested();
  return out;
}

}  // namespace

TaskRecord TaskFromJson(const Json& json) { return RecordFromJson<TaskRecord>(json); }

Json TaskToJson(const TaskRecord& t) {
  return RecordToJson(t, "alt", !t.alt.empty(), [&] { return TaskToJson(t.alt.front()); });
}

MissionRecord MissionFromJson(const Json& json) { return RecordFromJson<MissionRecord>(json); }

Json MissionToJson(const MissionRecord& m) {
  return RecordToJson(m, "tasks", m.hasTasks, [&] {
    Json list = Json::array();
    for (const TaskRecord& t : m.tasks) list.push_back(TaskToJson(t));
    return list;
  });
}
