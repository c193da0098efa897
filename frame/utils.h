#pragma once
// Small shared helpers: arrays, records, callbacks, lists and maps, texts, time values, and
// the per-instance timers that work on fields of the instance that calls them.
#include <concepts>
#include <cstddef>
#include <deque>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/world/ref.h"
#include "frame/strings.h"

// Arrays, records and callbacks.

template <typename C>
requires requires(const C& c) { std::size(c); }
int len(const C& array) { return static_cast<int>(std::size(array)); }
// A JSON value: its element count when it is an array or object, else 0.
int len(const nlohmann::ordered_json& array);
template <typename C>
int len_safe(const C& array) {
  return len(array);
}

template <typename First, typename... Rest>
std::vector<std::common_type_t<std::decay_t<First>, std::decay_t<Rest>...>> array_from_args(
    First&& first, Rest&&... rest) {
  using T = std::common_type_t<std::decay_t<First>, std::decay_t<Rest>...>;
  std::vector<T> out;
  out.reserve(sizeof...(Rest) + 1);
  out.emplace_back(std::forward<First>(first));
  (out.emplace_back(std::forward<Rest>(rest)), ...);
  return out;
}

// Index of the first element equal to the value, or -1.
template <typename C, typename V>
int array_find(const C& array, const V& value) {
  int i = 0;
  for (const auto& element : array) {
    if (element == value) return i;
    ++i;
  }
  return -1;
}

// Destroys every instance held (instances, pointers or Refs; empty ones are skipped).
template <typename C>
void array_destroy_objects(C& array) {
  for (auto& element : array) {
    engine::Instance* inst = nullptr;
    if constexpr (std::is_pointer_v<std::decay_t<decltype(element)>>)
      inst = element;
    else
      inst = element.Get();
    if (inst) engine::GetWorld().Destroy(inst);
  }
}

// The key's value when the record is an object holding the key; otherwise the fallback.
nlohmann::ordered_json struct_get_safe(const nlohmann::ordered_json& record, std::string_view key,
                                       const nlohmann::ordered_json& fallback);
// Typed: the fallback also when the stored value is of another type.
template <typename T>
requires(!std::same_as<std::decay_t<T>, nlohmann::ordered_json>) T
    struct_get_safe(const nlohmann::ordered_json& record, std::string_view key, T fallback) {
  if (!record.is_object()) return fallback;
  auto it = record.find(key);
  if (it == record.end()) return fallback;
  if constexpr (std::same_as<T, bool>) {
    return it->is_boolean() ? it->template get<bool>() : fallback;
  } else if constexpr (std::is_arithmetic_v<T>) {
    return it->is_number() ? it->template get<T>() : fallback;
  } else if constexpr (std::is_convertible_v<std::string, T>) {
    return it->is_string() ? T(it->template get_ref<const std::string&>()) : fallback;
  } else {
    return fallback;
  }
}
inline std::string struct_get_safe(const nlohmann::ordered_json& record, std::string_view key,
                                   const char* fallback) {
  return struct_get_safe<std::string>(record, key, std::string(fallback));
}

// Sets the key only when it is absent; returns the key's value either way. A record that is
// neither null nor an object is left alone and the value is returned.
nlohmann::ordered_json struct_set_if_need(nlohmann::ordered_json& record, std::string_view key,
                                          const nlohmann::ordered_json& value);
// Adds delta to the key's number (or sets it to delta when absent or not a number); returns
// the new value.
double struct_change_safe(nlohmann::ordered_json& record, std::string_view key, double delta = 1);

// True unless the value is "no function": undefined, false / 0, -1 or the no-instance -4.
inline bool function_exists(std::nullptr_t) { return false; }
template <std::integral T>
bool function_exists(T v) {
  const auto n = static_cast<long long>(v);
  return n != 0 && n != -1 && n != engine::kNoInstance;
}
template <std::floating_point T>
bool function_exists(T v) {
  return v != 0 && v != -1 && v != static_cast<T>(engine::kNoInstance);
}
template <typename Sig>
bool function_exists(const std::function<Sig>& f) {
  return static_cast<bool>(f);
}
template <typename R, typename... A>
bool function_exists(R (*f)(A...)) {
  return f != nullptr;
}
bool function_exists(const nlohmann::ordered_json& value);
// Any other callable object (a lambda) is a function.
template <typename F>
requires(std::is_class_v<F> &&
         !std::same_as<F, nlohmann::ordered_json>) bool function_exists(const F&) {
  return true;
}

namespace fu_detail {
inline constexpr std::string_view kFunctionExecuteTooMany = "function_execute() needs more steps!";
void FunctionExecuteTooMany();
void FunctionExecuteEmpty();
template <typename T>
struct IsStdFunction : std::false_type {};
template <typename Sig>
struct IsStdFunction<std::function<Sig>> : std::true_type {};
template <typename F>
bool IsEmptyCallable(const F& f) {
  using D = std::decay_t<F>;
  if constexpr (std::is_pointer_v<D> || IsStdFunction<D>::value)
    return f == nullptr;
  else
    return false;
}
}  // namespace fu_detail

// Calls the function with 0 to 5 values and returns its result. With more values, or an empty
// function, nothing is called: a message is logged and the result is false (or the result
// type's empty value when false does not convert to it).
template <typename F, typename... Args>
auto function_execute(F&& f, Args&&... args) {
  using R = std::invoke_result_t<F, Args...>;
  auto empty = []() -> R {
    if constexpr (std::is_void_v<R>)
      return;
    else if constexpr (std::is_constructible_v<R, bool>)
      return R(false);
    else
      return R{};
  };
  if constexpr (sizeof...(Args) > 5) {
    fu_detail::FunctionExecuteTooMany();
    return empty();
  } else {
    if (fu_detail::IsEmptyCallable(f)) {
      fu_detail::FunctionExecuteEmpty();
      return empty();
    }
    return std::invoke(std::forward<F>(f), std::forward<Args>(args)...);
  }
}

// The text's characters (UTF-8 sequences kept whole), first to last.
std::vector<std::string> StringToArray(std::string_view text);

// Engine lists and maps.

template <typename First, typename... Rest>
std::deque<std::common_type_t<std::decay_t<First>, std::decay_t<Rest>...>> ListFromArgs(
    First&& first, Rest&&... rest) {
  std::deque<std::common_type_t<std::decay_t<First>, std::decay_t<Rest>...>> out;
  out.emplace_back(std::forward<First>(first));
  (out.emplace_back(std::forward<Rest>(rest)), ...);
  return out;
}

// Moves the first element to the end and returns it; empty for an empty list.
template <typename T>
std::optional<T> ListLoop(std::deque<T>& list) {
  if (list.empty()) return std::nullopt;
  T front = std::move(list.front());
  list.pop_front();
  list.push_back(front);
  return front;
}

// A map of the key / value pairs; an odd last argument is ignored. Keys that are not texts
// are written as text.
nlohmann::ordered_json MapFromPairs(std::initializer_list<nlohmann::ordered_json> args);
template <typename... Args>
nlohmann::ordered_json MapFromPairs(const Args&... args) {
  return MapFromPairs({nlohmann::ordered_json(args)...});
}

// The elements' texts joined by glue.
template <typename C>
std::string ListJoin(const C& list, std::string_view glue) {
  std::string out;
  bool first = true;
  for (const auto& element : list) {
    if (!first) out.append(glue);
    first = false;
    out.append(StrArg(element).View());
  }
  return out;
}

// Texts and time.

// The number's text with one "0" in front for each power of ten from 10^digits down to 10
// that the number is below: 7 with 2 gives "007", 123 gives "123". A negative number keeps
// its sign in front of the zeros.
std::string StringLeadingZeroes(double number, int digits);
// The text in capitals, or in small letters (ASCII letters only).
std::string string_upper(std::string text);
std::string string_lower(std::string text);
// The text without the white space (tab, line ends, form feed, space) at its two ends.
std::string string_trim(std::string_view text);
// "mm:ss", or "h:mm:ss" once there are hours (hours padded to two digits as well).
std::string TimeFormat(double seconds);

// Per-instance timers and waits: the instance type only needs the named fields.

// Arms the delay: delayTime 0, mDelay = frames.
template <typename T>
void DelayThis(T& self, int frames) {
  self.delayTime = 0;
  self.mDelay = frames;
}
// Ticks the delay: true once it has run out.
template <typename T>
bool DelayThis(T& self) {
  self.delayTime += 1;
  if (self.mDelay > 0) {
    self.delayEnd = 0;
    self.mDelay -= 1;
    return false;
  }
  self.delayEnd += 1;
  return true;
}

template <typename T>
void Wait(T& inst, int frames) {
  inst.wait = frames;
  inst.waiting = true;
}
template <typename T>
void Wait(T* inst, int frames) {
  if (inst) Wait(*inst, frames);
}
template <typename T>
void Wait(const engine::Ref<T>& inst, int frames) {
  Wait(inst.Get(), frames);
}

template <typename T>
void ActionTimerSet(T& self, int delay, int max) {
  self.actionDelay = delay;
  self.actionMax = max;
  self.actionTimes = 0;
  self.actionTimer = delay;
}
template <typename T>
void ActionTimerReset(T& self) {
  self.actionTimes = 0;
  self.actionTimer = self.actionDelay;
}
// Counts the timer down; each time it runs out it counts one action and restarts. True on
// such a step once the actions reach actionMax (or always when actionMax is 0).
template <typename T>
bool ActionTimer(T& self) {
  if (self.actionTimer > 0) self.actionTimer -= 1;
  if (self.actionTimer > 0) return false;
  self.actionTimes += 1;
  self.actionTimer = self.actionDelay;
  return self.actionTimes >= self.actionMax || self.actionMax == 0;
}

// Settings shortcut: the "cfgPerformance" setting of the given settings record.
bool PerformanceModeIsOn(const nlohmann::ordered_json& cfg);

// Placeholders kept from the game's code; nothing calls them.
inline void TODO() {}
inline void LockDeprecated() {}
inline void function_a() {}
inline void function_b() {}
template <typename A, typename B>
B Default(const A&, B b) {
  return b;
}
