#include "engine/io/json.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "engine/io/files.h"

namespace engine {
namespace {

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest is the useful part.
std::string Tidy(const char* what) {
  std::string_view text(what);
  if (!text.empty() && text.front() == '[') {
    std::size_t close = text.find("] ");
    if (close != std::string_view::npos) text.remove_prefix(close + 2);
  }
  return std::string(text);
}

// How deep the brackets go, ignoring those inside strings. The parser itself would accept any
// depth, but the value it built could not be dumped or compared without deep recursion.
int NestingDepth(std::string_view text) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        if (++depth > deepest) deepest = depth;
        if (deepest > kJsonMaxDepth) return deepest;
        break;
      case ']':
      case '}':
        --depth;
        break;
      default:
        break;
    }
  }
  return deepest;
}

void Report(std::string* error, const std::string& message) {
  if (error)
    *error = message;
  else
    LogLine("json: " + message);
}

}  // namespace

std::optional<Json> JsonParse(std::string_view text, std::string* error) {
  if (NestingDepth(text) > kJsonMaxDepth) {
    Report(error, "nested deeper than " + std::to_string(kJsonMaxDepth) + " levels");
    return std::nullopt;
  }
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    Report(error, Tidy(e.what()));
  }
  return std::nullopt;
}

std::string JsonDump(const Json& value, int indent) {
  try {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
  } catch (const std::exception& e) {
    // Only allocation can fail here now; an empty text is the safe answer.
    LogLine("json: cannot write value: " + Tidy(e.what()));
  }
  return {};
}

bool JsonDumpInto(std::string& out, const Json& value, int indent) {
  out.clear();
  try {
    nlohmann::detail::serializer<Json> s(nlohmann::detail::output_adapter<char, std::string>(out),
                                         ' ', Json::error_handler_t::replace);
    s.dump(value, indent >= 0, false, static_cast<unsigned>(std::max(indent, 0)));
    return true;
  } catch (const std::exception& e) {
    out.clear();
    LogLine("json: cannot write value: " + Tidy(e.what()));
  }
  return false;
}

std::optional<Json> JsonLoadFile(const std::string& path, std::string* error) {
  std::optional<std::string> text = FileReadText(path);
  if (!text) {
    if (error) *error = "cannot read " + path;
    return std::nullopt;
  }
  std::string why;
  std::optional<Json> value = JsonParse(*text, &why);
  if (!value) {
    LogLine("json: " + path + ": " + why);
    if (error) *error = std::move(why);
  }
  return value;
}

bool JsonSaveFile(const std::string& path, const Json& value, int indent) {
  return FileWriteText(path, JsonDump(value, indent));
}

const Json* JsonFind(const Json& obj, std::string_view key) {
  if (!obj.is_object()) return nullptr;
  // The ordered object is a vector of pairs: a plain scan, no key copy.
  for (const auto& [name, field] : obj.get_ref<const Json::object_t&>()) {
    if (name == key) return &field;
  }
  return nullptr;
}

double JsonNumber(const Json& obj, std::string_view key, double fallback) {
  const Json* field = JsonFind(obj, key);
  if (!field || !field->is_number()) return fallback;
  return field->get<double>();
}

std::string JsonString(const Json& obj, std::string_view key, std::string_view fallback) {
  const Json* field = JsonFind(obj, key);
  if (!field || !field->is_string()) return std::string(fallback);
  return field->get_ref<const std::string&>();
}

bool JsonBool(const Json& obj, std::string_view key, bool fallback) {
  const Json* field = JsonFind(obj, key);
  if (!field || !field->is_boolean()) return fallback;
  return field->get<bool>();
}

Json& JsonMember(Json& obj, std::string_view key) {
  if (!obj.is_object()) obj = Json::object();
  for (auto& [name, field] : obj.get_ref<Json::object_t&>())
    if (name == key) return field;
  return obj[std::string(key)];
}

void JsonAssignText(Json& slot, std::string_view text) {
  if (slot.is_string())
    slot.get_ref<std::string&>().assign(text.data(), text.size());
  else
    slot = std::string(text);
}

void JsonResizeArray(Json& slot, std::size_t n) {
  if (!slot.is_array()) slot = Json::array();
  slot.get_ref<Json::array_t&>().resize(n);
}

void JsonAssign(Json& slot, const Json& value) {
  if (&slot == &value) return;
  switch (value.type()) {
    case Json::value_t::object: {
      if (slot.is_object() && slot.size() == value.size()) {
        auto& to = slot.get_ref<Json::object_t&>();
        const auto& from = value.get_ref<const Json::object_t&>();
        // An ordered object is a vector of pairs: the same keys in the same order, or anew.
        if (std::equal(to.begin(), to.end(), from.begin(),
                       [](const auto& a, const auto& b) { return a.first == b.first; })) {
          auto t = to.begin();
          for (auto f = from.begin(); f != from.end(); ++f, ++t) JsonAssign(t->second, f->second);
          return;
        }
      }
      slot = value;  // other members: made anew
      return;
    }
    case Json::value_t::array: {
      const auto& from = value.get_ref<const Json::array_t&>();
      JsonResizeArray(slot, from.size());
      auto& to = slot.get_ref<Json::array_t&>();
      for (std::size_t i = 0; i < from.size(); ++i) JsonAssign(to[i], from[i]);
      return;
    }
    case Json::value_t::string:
      JsonAssignText(slot, value.get_ref<const std::string&>());
      return;
    default:
      slot = value;  // a number, bool or null holds no buffer
      return;
  }
}

}  // namespace engine
