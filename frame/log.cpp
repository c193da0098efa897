/*
 * Turns values, containers and instance counts into text for the engine's log. The header's Log
 * ends in Write, while the other functions here call the engine directly and so add no caller or
 * kind prefix. The JSON printers render values through StrArg and give nothing for JSON of the
 * wrong type. The debug lines are shared state, held by the Config when there is one.
 */
#include "frame/log.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "frame/config.h"

using OJson = nlohmann::ordered_json;

namespace log_detail {

void Write(std::string text, bool withStack, const engine::Instance* self, const char* caller) {
  // The caller goes in first and the kind in front of it, so both together read "Kind: caller ->
  // text"; the order of the two inserts sets the order of the prefixes.
  if (withStack && caller && *caller) text.insert(0, std::string(caller) + " -> ");
  if (self) text.insert(0, self->Kind().name + ": ");
  engine::LogLine(text);
}

}  // namespace log_detail

std::vector<std::string>& DebugLines() {
  if (Config* config = GetConfig()) return config->debugs;
  // Lines kept here are not carried over once a Config exists; callers then get its list instead.
  static std::vector<std::string> spare;
  return spare;
}

std::string DebugPrint() {
  std::string text;
  for (const std::string& line : DebugLines()) {
    text += line;
    text += '\n';
  }
  engine::LogLine(text);
  return text;
}

void InstAdd(std::vector<Inst>& list, const engine::KindInfo& kind) {
  for (Inst& inst : list) {
    if (inst.index == kind.id) {
      ++inst.count;
      return;
    }
  }
  list.push_back({kind.id, kind.name, 1});
}

void InstancesPrint() {
  std::vector<Inst> list;
  for (engine::Instance* inst : engine::GetWorld().AllInstances())
    if (inst->IsActive()) InstAdd(list, inst->Kind());
  // Stable, so kinds with equal counts stay in the order they were first met.
  std::stable_sort(list.begin(), list.end(),
                   [](const Inst& a, const Inst& b) { return a.count < b.count; });
  for (const Inst& inst : list) engine::LogLine(std::to_string(inst.count) + " " + inst.name);
}

namespace {
// Values with the texts 1 and 2 in "a % b" give "a 1 b 2" with a blank as the gap and "a 1 b2"
// with none.
std::string FormatWithLeftovers(std::string_view format, std::initializer_list<StrArg> values,
                                std::string_view leftoverGap) {
  std::string out(format);
  std::size_t from = 0;
  for (const StrArg& value : values) {
    const auto at = from < out.size() ? out.find('%', from) : std::string::npos;
    if (at == std::string::npos) {
      out += leftoverGap;
      out += value.View();
      // Moves the search past the appended text, so a "%" in this value does not take the next
      // one.
      from = out.size();
      continue;
    }
    out.replace(at, 1, value.View());
    // Past the inserted text, so a "%" inside a value stays as it is.
    from = at + value.View().size();
  }
  return out;
}
}  // namespace

std::string TraceFormat(std::string_view format, std::initializer_list<StrArg> values) {
  return FormatWithLeftovers(format, values, " ");
}

std::string StrFormat(std::string_view format, std::initializer_list<StrArg> values) {
  return FormatWithLeftovers(format, values, "");
}

void debug_log(std::string_view text, std::string_view file) {
  const engine::DateTime now = engine::GameClock().Now();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d", now.year, now.month, now.day,
                now.hour, now.minute, now.second);
  // The window caption is the product name; the engine keeps no getter for it.
  std::string line = "[fennodrip][" + std::string(stamp) + "]" + std::string(text);
  const std::string path = engine::DataPath(file);
  // An empty path skips the append and is reported like a failed one; the line still reaches the
  // log below.
  if (path.empty() || !engine::FileAppendText(path, line + "\n"))
    engine::LogLine("debug_log: cannot append to " + std::string(file));
  engine::LogLine("logging: " + line);
}

void MapPrint(const OJson& map) {
  if (!map.is_object()) return;
  for (auto it = map.begin(); it != map.end(); ++it)
    engine::LogLine(it.key() + ": " + std::string(StrArg(it.value()).View()));
}

// Each entry ends in "#", the last included: "a : x#b : y#", where MapDump gives "a : x#b : y".
std::string MapString(const OJson& map) {
  std::string out;
  if (!map.is_object()) return out;
  for (auto it = map.begin(); it != map.end(); ++it)
    out += it.key() + " : " + std::string(StrArg(it.value()).View()) + "#";
  return out;
}

std::string MapDump(const OJson& map) {
  std::string out;
  if (!map.is_object()) return out;
  bool first = true;
  for (auto it = map.begin(); it != map.end(); ++it) {
    std::string line = it.key() + " : " + std::string(StrArg(it.value()).View());
    engine::LogLine(line);
    if (!first) out += '#';
    first = false;
    out += line;
  }
  return out;
}

void ListPrint(const OJson& list) {
  if (!list.is_array()) return;
  for (std::size_t i = 0; i < list.size(); ++i)
    engine::LogLine(std::to_string(i) + ": " + std::string(StrArg(list[i]).View()));
}

std::string BufferDump(std::span<const std::uint8_t> bytes) {
  std::string out = "Buffer <";
  // Holds two digits, the blank and the terminating zero; bytes 10 and 255 give "Buffer <0A FF >".
  char hex[4];
  for (std::uint8_t b : bytes) {
    std::snprintf(hex, sizeof hex, "%02X ", b);
    out += hex;
  }
  out += '>';
  return out;
}
