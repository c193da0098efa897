/*
 * Reads and edits loosely typed JSON values, and turns texts and numbers into strings for display.
 * The record editors turn a null record into an empty object first; any other non-object is logged
 * and left as it was. No variable here carries data from one call to the next.
 */
#include "frame/utils.h"

#include <cctype>

#include <cmath>
#include <cstdio>

#include "engine/core/log.h"

using OJson = nlohmann::ordered_json;

int len(const OJson& array) {
  return array.is_array() || array.is_object() ? static_cast<int>(array.size()) : 0;
}

OJson struct_get_safe(const OJson& record, std::string_view key, const OJson& fallback) {
  if (!record.is_object()) return fallback;
  auto it = record.find(key);
  return it == record.end() ? fallback : *it;
}

OJson struct_set_if_need(OJson& record, std::string_view key, const OJson& value) {
  if (record.is_null()) record = OJson::object();
  if (!record.is_object()) {
    engine::LogLine("struct_set_if_need: not a record, " + std::string(key) + " not set");
    return value;
  }
  auto it = record.find(key);
  // A key that holds null counts as present, so null is returned and the value is not stored.
  if (it != record.end()) return *it;
  record[std::string(key)] = value;
  return value;
}

double struct_change_safe(OJson& record, std::string_view key, double delta) {
  if (record.is_null()) record = OJson::object();
  if (!record.is_object()) {
    engine::LogLine("struct_change_safe: not a record, " + std::string(key) + " not changed");
    return delta;
  }
  // Indexing inserts null under an absent key; the null test below uses this to tell a new key
  // from a wrong type, which is logged.
  OJson& slot = record[std::string(key)];
  if (slot.is_number()) {
    const double next = slot.get<double>() + delta;
    // Whole counts stay whole numbers in the saved JSON.
    if (slot.is_number_integer() && delta == std::floor(delta))
      slot = slot.get<long long>() + static_cast<long long>(delta);
    else
      slot = next;
    return next;
  }
  if (!slot.is_null())
    engine::LogLine("struct_change_safe: " + std::string(key) + " was not a number, reset");
  // The bound keeps the cast within long long's range; larger, infinite and NaN deltas are stored
  // as doubles.
  if (delta == std::floor(delta) && std::fabs(delta) < 1e15)
    slot = static_cast<long long>(delta);
  else
    slot = delta;
  return delta;
}

bool function_exists(const OJson& value) {
  if (value.is_null()) return false;
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number()) return function_exists(value.get<double>());
  // Texts, arrays and objects count as functions, even when empty.
  return true;
}

namespace fu_detail {
void FunctionExecuteTooMany() {
  // The engine has no message box of its own; the line goes where every message goes.
  engine::LogLine(kFunctionExecuteTooMany);
}
void FunctionExecuteEmpty() {
  engine::LogOnce("function_execute:empty", "function_execute: no function to call");
}
}  // namespace fu_detail

std::vector<std::string> StringToArray(std::string_view text) {
  std::vector<std::string> out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    // The lead byte gives the sequence length: 0xE2 means 3 bytes. A stray continuation byte (0x80
    // to 0xBF) becomes an element of its own.
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t n = 1;
    if (lead >= 0xF0)
      n = 4;
    else if (lead >= 0xE0)
      n = 3;
    else if (lead >= 0xC0)
      n = 2;
    // A sequence cut off by the end of the text is shortened, so the index never passes the size.
    if (i + n > text.size()) n = text.size() - i;
    out.emplace_back(text.substr(i, n));
    i += n;
  }
  return out;
}

OJson MapFromPairs(std::initializer_list<OJson> args) {
  OJson map = OJson::object();
  // Null while a key is awaited, otherwise the key waiting for its value. A repeated key keeps the
  // last value.
  const OJson* key = nullptr;
  for (const OJson& arg : args) {
    if (!key) {
      key = &arg;
      continue;
    }
    map[key->is_string() ? key->get<std::string>() : std::string(StrArg(*key).View())] = arg;
    key = nullptr;
  }
  return map;
}

std::string StringLeadingZeroes(double number, int digits) {
  const bool negative = number < 0;
  const double magnitude = std::fabs(number);
  std::string zeros;
  for (int i = digits; i >= 1; --i) {
    // With 45 and 3 digits, 45 is below 1000 and 100 but not 10, giving "0045". The negated test
    // also stops at once for NaN.
    if (!(magnitude < std::pow(10.0, i))) break;
    zeros += '0';
  }
  return (negative ? "-" : "") + zeros + NumberText(magnitude);
}

std::string string_upper(std::string text) {
  // The cast matters because toupper is undefined for negative char values, which UTF-8 bytes can
  // be.
  for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return text;
}

std::string string_trim(std::string_view text) {
  auto blank = [](char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); };
  std::size_t from = 0, to = text.size();
  while (from < to && blank(text[from])) ++from;
  while (to > from && blank(text[to - 1])) --to;
  return std::string(text.substr(from, to - from));
}

std::string string_lower(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return text;
}

std::string TimeFormat(double seconds) {
  // Timers can dip below zero for a frame; a clock never shows a negative time.
  if (!(seconds > 0)) seconds = 0;
  // 3725.9 seconds gives 1 hour, 2 minutes and 5 seconds, shown as "01:02:05"; fractions are
  // dropped, not rounded.
  const double hours = std::floor(seconds / 3600);
  const double minutes = std::floor((seconds - hours * 3600) / 60);
  const double secs = std::floor(std::fmod(seconds, 60.0));
  auto two = [](double v) {
    std::string t = NumberText(v);
    return v < 10 ? "0" + t : t;
  };
  if (hours > 0) return two(hours) + ":" + two(minutes) + ":" + two(secs);
  return two(minutes) + ":" + two(secs);
}

bool PerformanceModeIsOn(const OJson& cfg) {
  if (!cfg.is_object()) return false;
  auto it = cfg.find("cfgPerformance");
  if (it == cfg.end()) return false;
  if (it->is_boolean()) return it->get<bool>();
  // Any nonzero number turns the mode on, negatives included.
  if (it->is_number()) return it->get<double>() != 0;
  return false;
}
