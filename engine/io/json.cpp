#include "engine/io/json.h"

#include <algorithm>
#include <exception>
#include <memory>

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

namespace {

// Where a reused serializer writes: the buffer of the dump under way.
class StringSink : public nlohmann::detail::output_adapter_protocol<char> {
 public:
  void write_character(char c) override { out->push_back(c); }
  void write_characters(const char* s, std::size_t length) override { out->append(s, length); }
  std::string* out = nullptr;
};

// One serializer per thread, kept: making one costs its sink and its indent buffer.
struct Dumper {
  std::shared_ptr<StringSink> sink = std::make_shared<StringSink>();
  nlohmann::detail::serializer<Json> s{sink, ' ', Json::error_handler_t::replace};
};

}  // namespace

bool JsonDumpInto(std::string& out, const Json& value, int indent) {
  out.clear();
  thread_local Dumper dumper;
  dumper.sink->out = &out;
  try {
    dumper.s.dump(value, indent >= 0, false, static_cast<unsigned>(std::max(indent, 0)));
    dumper.sink->out = nullptr;
    return true;
  } catch (const std::exception& e) {
    dumper.sink->out = nullptr;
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
      if (!slot.is_object()) {
        slot = value;
        return;
      }
      // An ordered object is a vector of pairs with constant keys: the leading members whose
      // keys match are assigned in place, the rest made anew (most often members added since).
      using Members = Json::object_t::Container;
      auto& to = static_cast<Members&>(slot.get_ref<Json::object_t&>());
      const auto& from = static_cast<const Members&>(value.get_ref<const Json::object_t&>());
      const std::size_t common = std::min(to.size(), from.size());
      std::size_t same = 0;
      while (same < common && to[same].first == from[same].first) ++same;
      for (std::size_t i = 0; i < same; ++i) JsonAssign(to[i].second, from[i].second);
      while (to.size() > same) to.pop_back();
      for (std::size_t i = same; i < from.size(); ++i) to.emplace_back(from[i]);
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
