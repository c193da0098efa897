#pragma once
// The game's debug output: Log writes one line through the engine's log, with optional
// caller and object-kind prefixes. The rest are developer tools for printing containers,
// instance counts and formatted traces.
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/world/instance.h"
#include "frame/strings.h"

namespace log_detail {
// "undefined" for empty values, else the value's text form.
inline std::string Text(const StrArg& value) { return std::string(value.View()); }
inline std::string Text(std::nullptr_t) { return "undefined"; }
template <typename T>
std::string Text(const std::optional<T>& value) {
  return value ? Text(*value) : std::string("undefined");
}
void Write(std::string text, bool withStack, const engine::Instance* self, const char* caller);
}  // namespace log_detail

// Writes the value's text as one line. With withStack the calling function's name and " -> "
// go in front (the caller is all the language tells of the stack); with an instance the
// kind's name and ": " go in front of that.
template <typename T>
void Log(const T& value, bool withStack = false, const engine::Instance* self = nullptr,
         const char* caller = __builtin_FUNCTION()) {
  log_detail::Write(log_detail::Text(value), withStack, self, caller);
}

// The lines that a crash report carries (Config.debugs; a spare list without a Config).
std::vector<std::string>& DebugLines();
// Keeps the value as the only debug line.
template <typename T>
void DebugLog(const T& value) {
  auto& lines = DebugLines();
  lines.assign(1, log_detail::Text(value));
}
// The debug lines, each followed by a line break; also written to the log.
std::string DebugPrint();

// One counted kind of InstancesPrint.
struct Inst {
  int index = 0;
  std::string name;
  int count = 1;
};
void InstAdd(std::vector<Inst>& list, const engine::KindInfo& kind);
// Logs "count name" for every kind with active instances, fewest first.
void InstancesPrint();

// Each value replaces the next "%" of the format; values left over are appended after a
// blank. The text is logged.
std::string TraceFormat(std::string_view format, std::initializer_list<StrArg> values);
template <typename... Args>
void trace(std::string_view format, const Args&... values) {
  Log(TraceFormat(format, {StrArg(values)...}));
}
// The same, but leftover values are appended without a blank, and the text is returned.
std::string StrFormat(std::string_view format, std::initializer_list<StrArg> values);
template <typename... Args>
std::string str_format(std::string_view format, const Args&... values) {
  return StrFormat(format, {StrArg(values)...});
}

// Appends "[caption][date time]text" to the file in the data folder and logs
// "logging: " with the same line.
void debug_log(std::string_view text, std::string_view file = "log.txt");

// Map and list printing (maps are JSON objects, lists JSON arrays or vectors).
void MapPrint(const nlohmann::ordered_json& map);
std::string MapString(const nlohmann::ordered_json& map);
std::string MapDump(const nlohmann::ordered_json& map);
void ListPrint(const nlohmann::ordered_json& list);
template <typename T>
void ListPrint(const std::vector<T>& list) {
  for (std::size_t i = 0; i < list.size(); ++i)
    Log(std::to_string(i) + ": " + log_detail::Text(list[i]));
}
// "Buffer <" then every byte in hexadecimal followed by a blank, then ">".
std::string BufferDump(std::span<const std::uint8_t> bytes);
