#pragma once
// JSON for configs, saves and messages. Nothing here throws: bad text comes back as nullopt
// with the reason, and the getters fall back when a field is missing or of the wrong type.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::ordered_json;

// Deeper nesting than this is refused: printing and walking such a value would blow the stack.
inline constexpr int kJsonMaxDepth = 512;

// The parsed value, or nullopt with the reason in `error` (logged when `error` is null).
std::optional<Json> JsonParse(std::string_view text, std::string* error = nullptr);
// Compact when indent < 0. Invalid UTF-8 in strings is replaced, never thrown.
std::string JsonDump(const Json& value, int indent = -1);
// The same text into `out` (cleared first; its buffer is reused). False (and empty) on failure.
bool JsonDumpInto(std::string& out, const Json& value, int indent = -1);

// Reads and parses a file; failures are logged with the path.
std::optional<Json> JsonLoadFile(const std::string& path, std::string* error = nullptr);
// Written whole or not at all (see FileWriteText).
bool JsonSaveFile(const std::string& path, const Json& value, int indent = -1);

// The field `key` of an object, or null when `obj` is not an object or has no such field.
const Json* JsonFind(const Json& obj, std::string_view key);
// The field as a number / string / bool, or `fallback` when missing or of another type.
double JsonNumber(const Json& obj, std::string_view key, double fallback = 0.0);
std::string JsonString(const Json& obj, std::string_view key, std::string_view fallback = {});
bool JsonBool(const Json& obj, std::string_view key, bool fallback = false);

// Records rebuilt in place: each of these makes a slot hold a value and reuses what the slot
// already holds (its strings, arrays and members), so rebuilding a record of the same shape
// allocates nothing.
// The member `key` of `obj`, appended (null) when missing; `obj` becomes an object if it is not.
Json& JsonMember(Json& obj, std::string_view key);
// `slot` equal to `value`.
void JsonAssign(Json& slot, const Json& value);
void JsonAssignText(Json& slot, std::string_view text);
// `slot` an array of n elements: those it holds are kept, new ones are null.
void JsonResizeArray(Json& slot, std::size_t n);

}  // namespace engine
