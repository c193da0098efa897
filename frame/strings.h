#pragma once
// String lookup and formatting. Translatable texts are named by key and looked up in the
// current table (Config.strings); "%" marks in a text are filled by the arguments in turn.
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// One argument of _s / _f (and of the log helpers): a text, a number or a JSON value, turned
// into the text that replaces a "%".
class StrArg {
 public:
  StrArg(const char* text) : view_(text ? text : "") {}  // NOLINT: implicit by design
  StrArg(std::string_view text) : view_(text) {}         // NOLINT
  StrArg(const std::string& text) : view_(text) {}       // NOLINT
  StrArg(bool b) : view_(b ? "true" : "false") {}        // NOLINT
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>) StrArg(T n)
      : own_(std::to_string(n)), owns_(true) {  // NOLINT
    view_ = own_;
  }
  StrArg(double n);                             // NOLINT
  StrArg(const nlohmann::ordered_json& value);  // NOLINT

  StrArg(const StrArg& other) { *this = other; }
  StrArg& operator=(const StrArg& other);

  std::string_view View() const { return view_; }

 private:
  // Numbers and JSON values are written into the object; texts are only viewed, so a text
  // argument must outlive the call it is passed to (as a function argument always does).
  std::string own_;
  std::string_view view_;
  bool owns_ = false;
};

// The text form of a number: whole numbers without a fraction ("50"), others as the shortest
// text that reads back as the same value.
std::string NumberText(double n);

// Fills the "%" marks of `text` with `args` into `out` (its storage is reused). Each argument
// replaces the first "%" of the text as it stands, searching from its start; an argument that
// finds no "%" is dropped.
void StringFormatInto(std::string& out, std::string_view text, std::span<const StrArg> args);

// The current table: Config.strings once the configuration object exists, else a table of
// this module (tests, tools). A null or non-object table counts as empty.
nlohmann::ordered_json& StringsTable();

// The table's text for the key; the key itself when the table has no text for it.
std::string StringByKey(std::string_view key);
// The same against a given table.
std::string StringByKey(const nlohmann::ordered_json& table, std::string_view key);
// Without a copy, for per-frame drawing: a view into the table, or the key itself (so it lives
// as long as the key does, and until the table is rebuilt).
std::string_view StringView(std::string_view key);

std::string StringsFormat(std::string_view key, std::initializer_list<StrArg> args);
std::string TextFormat(std::string_view text, std::initializer_list<StrArg> args);

// _s(key, args...): the key's text with the arguments filled in.
template <typename... Args>
std::string _s(std::string_view key, const Args&... args) {
  return StringsFormat(key, {StrArg(args)...});
}
// _f(text, args...): the given text with the arguments filled in, without a lookup.
template <typename... Args>
std::string _f(std::string_view text, const Args&... args) {
  return TextFormat(text, {StrArg(args)...});
}
std::string Str(std::string_view key);
// Kept from the game's code; nothing calls it.
inline void StrUnlock() {}

// The English table, read from the strings folder ("english.json" in
// engine::Options().stringsDir, else the read-only "strings" folder). Every call builds a new
// table; a missing or broken file gives an empty one (and a log line), so every key then
// shows as itself.
nlohmann::ordered_json StringsEN();
// A key-to-text table from a JSON file holding one object of texts. Entries whose text is not
// a string are skipped with a log line; an unreadable or malformed file gives an empty table.
nlohmann::ordered_json StringsLoadFile(const std::string& path);
// The same from the file's text; `where` names it in log lines.
nlohmann::ordered_json StringsFromText(std::string_view text, const std::string& where);
