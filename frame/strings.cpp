/*
 * Looks up texts by key and fills their "%" marks, and loads the English table that the lookups
 * can use. Lookups go through FindText, and a key without a usable text stands in for its own
 * text, so callers need no error path. StringsFormat joins the two halves: it finds the text, then
 * TextFormat runs StringFormatInto over it. Loading passes from folder to file to parsed text, and
 * each failure ends in an empty table.
 */
#include "frame/strings.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"
#include "frame/config.h"

using OJson = nlohmann::ordered_json;

std::string NumberText(double n) {
  if (std::isnan(n)) return "nan";
  if (std::isinf(n)) return n < 0 ? "-inf" : "inf";
  char buf[64];
  // The bound keeps the cast inside the range of long long. 50.0 gives "50", while 1e18 falls
  // through to the shortest form, "1e+18".
  if (n == std::floor(n) && std::fabs(n) < 1e18) {
    const auto whole = static_cast<long long>(n);  // also turns -0 into 0
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, whole);
    return std::string(buf, end);
  }
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n);
  if (ec != std::errc()) {
    const int len = std::snprintf(buf, sizeof buf, "%.17g", n);
    return std::string(buf, static_cast<std::size_t>(len > 0 ? len : 0));
  }
  return std::string(buf, end);
}

// The view is set in the body, once own_ holds its final text.
StrArg::StrArg(double n) : own_(NumberText(n)), owns_(true) { view_ = own_; }

StrArg::StrArg(const OJson& value) : owns_(true) {
  // Copied, not viewed: JSON arguments are often temporaries picked out of a record.
  if (value.is_string()) {
    own_ = value.get_ref<const std::string&>();
  } else if (value.is_number_unsigned()) {
    // Tested before the signed case, because is_number_integer is true for unsigned values too;
    // 18446744073709551615 read as signed would print as -1.
    own_ = std::to_string(value.get<std::uint64_t>());
  } else if (value.is_number_integer()) {
    own_ = std::to_string(value.get<std::int64_t>());
  } else if (value.is_number()) {
    own_ = NumberText(value.get<double>());
  } else if (value.is_null()) {
    own_ = "undefined";
  } else {
    // Booleans, arrays and objects arrive here as compact JSON. The replace handler swaps invalid
    // UTF-8 for a substitute character, where the default would throw.
    own_ = value.dump(-1, ' ', false, OJson::error_handler_t::replace);
  }
  view_ = own_;
}

StrArg& StrArg::operator=(const StrArg& other) {
  if (this == &other) return *this;
  owns_ = other.owns_;
  if (owns_) {
    own_ = other.own_;
    // The view must point at this object's own copy; taking over other's view would leave it
    // dangling once other is destroyed.
    view_ = own_;
  } else {
    own_.clear();
    view_ = other.view_;
  }
  return *this;
}

void StringFormatInto(std::string& out, std::string_view text, std::span<const StrArg> args) {
  // Overwrites out first, so neither the text nor an argument may be a view into it.
  out.assign(text);
  for (const StrArg& arg : args) {
    // From the start every time, so a "%" that an argument brought in takes the next one.
    const auto at = out.find('%');
    if (at == std::string::npos) continue;
    // "% of %" with 3 and 10 gives "3 of 10". With "50%" and 10 it becomes "50% of %" and then
    // "5010 of %".
    out.replace(at, 1, arg.View());
  }
}

OJson& StringsTable() {
  if (Config* config = GetConfig()) return config->strings;
  static OJson spare;
  return spare;
}

namespace {
// The stored text for the key, or nullptr when the table has none.
const std::string* FindText(const OJson& table, std::string_view key) {
  if (!table.is_object()) return nullptr;
  auto it = table.find(key);
  if (it == table.end()) return nullptr;
  if (!it->is_string()) {
    // A broken table, not a missing key; the key shows, as for a missing one.
    engine::LogOnce("strings:nontext:" + std::string(key),
                    "strings: the text of " + std::string(key) + " is not a string");
    return nullptr;
  }
  // Points into the table, so it holds only until that entry is changed or the table replaced.
  return &it->get_ref<const std::string&>();
}
}  // namespace

std::string StringByKey(const OJson& table, std::string_view key) {
  const std::string* text = FindText(table, key);
  return text ? *text : std::string(key);
}

std::string StringByKey(std::string_view key) { return StringByKey(StringsTable(), key); }

std::string_view StringView(std::string_view key) {
  const std::string* text = FindText(StringsTable(), key);
  return text ? std::string_view(*text) : key;
}

// Works from the stored text without copying it; the only string built is the result.
std::string StringsFormat(std::string_view key, std::initializer_list<StrArg> args) {
  const std::string* text = FindText(StringsTable(), key);
  return TextFormat(text ? std::string_view(*text) : key, args);
}

std::string TextFormat(std::string_view text, std::initializer_list<StrArg> args) {
  std::string out;
  StringFormatInto(out, text, {args.begin(), args.size()});
  return out;
}

std::string Str(std::string_view key) { return StringByKey(key); }

OJson StringsLoadFile(const std::string& path) {
  auto text = engine::FileReadText(path);
  if (!text) {
    engine::LogLine("strings: cannot read " + path + "; keys show as themselves");
    return OJson::object();
  }
  return StringsFromText(*text, path);
}

OJson StringsFromText(std::string_view text, const std::string& where) {
  OJson table = OJson::object();
  std::string why;
  std::optional<OJson> parsed = engine::JsonParse(text, &why);
  // Valid JSON of another kind, such as an array, is refused here too; the log line then has no
  // parser message to add.
  if (!parsed || !parsed->is_object()) {
    engine::LogLine("strings: " + where + " is not a table of texts" +
                    (parsed ? std::string() : " (" + why + ")") + "; keys show as themselves");
    return table;
  }
  for (auto& [key, value] : parsed->items()) {
    if (!value.is_string()) {
      engine::LogLine("strings: " + where + ": the text of " + key + " is not a string, skipped");
      continue;
    }
    table[key] = std::move(value);
  }
  return table;
}

OJson StringsEN() {
  std::string dir = engine::Options().stringsDir;
  // A folder given in the options wins, and the search runs only when there is none.
  if (dir.empty()) dir = engine::FindReadOnlyDir("strings");
  if (dir.empty()) {
    engine::LogOnce("strings:nodir", "strings: no strings folder found; keys show as themselves");
    return OJson::object();
  }
  return StringsLoadFile(dir + "/english.json");
}
