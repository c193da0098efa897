// JSON that never throws: parse errors come back as text, getters fall back, saves are atomic.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/json.h"
#include "tests/engine/io_test_util.h"

namespace {

using engine::Json;

TEST(IoJson, BadTextIsReportedNotThrown) {
  const std::vector<std::string> bad = {
      "",
      "   ",
      "{",
      "[1, 2",
      "{\"a\":}",
      "{\"a\" 1}",
      "{'a': 1}",
      "[1, 2,]",
      "nul",
      "1 2",
      "\"unterminated",
      "\"bad escape \\q\"",
      "{\"a\": 1} trailing",
      std::string("[\"\0\"]", 5),
      std::string(100000, '['),                       // would recurse far too deep
      std::string(600, '[') + std::string(600, ']'),  // deeper than allowed, even balanced
  };
  for (const std::string& text : bad) {
    // Cut to 40 characters, or a failure would print all 100000 brackets.
    SCOPED_TRACE(text.substr(0, 40));
    std::string error;
    std::optional<Json> parsed;
    EXPECT_NO_THROW(parsed = engine::JsonParse(text, &error));
    EXPECT_FALSE(parsed.has_value());
    EXPECT_FALSE(error.empty());
    // The message must be the engine's own wording, without the prefix the JSON library puts on
    // its exceptions.
    EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
  }
  fdtest::LogCatcher log;
  // With no place to put the error, the reason goes to the log instead.
  EXPECT_FALSE(engine::JsonParse("{", nullptr).has_value());
  EXPECT_TRUE(log.Saw("json: "));
}

TEST(IoJson, ParsesKeepingKeyOrderAndDepthInsideStringsIsNotNesting) {
  auto parsed = engine::JsonParse(R"({"zeta": 1, "alpha": [true, null, 2.5], "mid": {"k": "v"}})");
  ASSERT_TRUE(parsed.has_value());
  // "zeta" stays ahead of "alpha", so keys come out in the order they were read and not sorted.
  EXPECT_EQ(engine::JsonDump(*parsed), R"({"zeta":1,"alpha":[true,null,2.5],"mid":{"k":"v"}})");
  // With an indent of 1, the first 12 characters are the brace, a line break, one space and the
  // first member.
  EXPECT_EQ(engine::JsonDump(*parsed, 1).substr(0, 12), "{\n \"zeta\": 1");

  // These 4000 brackets are far more than the depth limit but sit inside one string. The escaped
  // quote in the middle catches a depth count that takes it for the end of the string and counts
  // the second half as nesting.
  const std::string brackets(2000, '[');
  auto quoted = engine::JsonParse("[\"" + brackets + "\\\"" + brackets + "\"]");
  ASSERT_TRUE(quoted.has_value());
  EXPECT_EQ((*quoted)[0].get<std::string>(), brackets + "\"" + brackets);
  // Nesting up to the limit is fine.
  const int depth = engine::kJsonMaxDepth;
  EXPECT_TRUE(engine::JsonParse(std::string(depth, '[') + std::string(depth, ']')).has_value());
}

TEST(IoJson, DumpReplacesInvalidUtf8) {
  // The bytes ff and fe cannot occur in UTF-8, and each becomes its own replacement character, ef
  // bf bd. The valid two-byte letter in "ok" must pass through untouched.
  Json value = {{"name", std::string("pig\xff\xfe chef")}, {"ok", "caf\xc3\xa9"}};
  std::string text;
  EXPECT_NO_THROW(text = engine::JsonDump(value));
  auto back = engine::JsonParse(text);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ((*back)["name"].get<std::string>(), "pig\xef\xbf\xbd\xef\xbf\xbd chef");
  EXPECT_EQ((*back)["ok"].get<std::string>(), "caf\xc3\xa9");
}

TEST(IoJson, TypedGettersFallBackOnMissingOrWrongTypes) {
  const Json obj = {{"num", 3.5},           {"int", -7},      {"str", "soup"},
                    {"yes", true},          {"nil", nullptr}, {"arr", Json::array({1})},
                    {"obj", Json::object()}};
  struct Case {
    const char* key;
    double number;
    std::string text;
    bool flag;
  };
  // Fallbacks are 99, "fb" and false; only a field of the asked type is taken.
  const std::vector<Case> cases = {
      {"num", 3.5, "fb", false}, {"int", -7, "fb", false},     {"str", 99, "soup", false},
      {"yes", 99, "fb", true},   {"nil", 99, "fb", false},     {"arr", 99, "fb", false},
      {"obj", 99, "fb", false},  {"missing", 99, "fb", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(engine::JsonNumber(obj, c.key, 99), c.number);
    EXPECT_EQ(engine::JsonString(obj, c.key, "fb"), c.text);
    EXPECT_EQ(engine::JsonBool(obj, c.key, false), c.flag);
    // A member holding null is still found, so "nil" gives a pointer while the typed getters fall
    // back. Only "missing" gives a null pointer.
    EXPECT_EQ(engine::JsonFind(obj, c.key) != nullptr, std::string(c.key) != "missing");
  }
  EXPECT_TRUE(engine::JsonBool(obj, "num", true));  // a number is not a bool
  // Not an object at all.
  for (const Json& other : {Json(nullptr), Json::array({1, 2}), Json("num"), Json(4)}) {
    // Asking a null, an array, a string or a number for a member is allowed and acts as if the
    // member were missing. The string "num" equals the key looked for, yet it does not count as a
    // match.
    EXPECT_EQ(engine::JsonFind(other, "num"), nullptr);
    EXPECT_EQ(engine::JsonNumber(other, "num", 1.5), 1.5);
    EXPECT_EQ(engine::JsonString(other, "num", "x"), "x");
    EXPECT_TRUE(engine::JsonBool(other, "num", true));
  }
  // The pointer leads to the member inside obj, not to a copy, so it is good only as long as obj
  // keeps that member.
  EXPECT_EQ(engine::JsonFind(obj, "str"), &obj["str"]);
}

TEST(IoJson, SaveAndLoadFile) {
  fdtest::TempDir dir;
  const std::string path = dir / "save.json";
  const Json first = {{"day", 3}, {"coins", 120.5}, {"pig", {{"hat", "toque"}}}};
  ASSERT_TRUE(engine::JsonSaveFile(path, first, 2));
  std::string error;
  auto loaded = engine::JsonLoadFile(path, &error);
  ASSERT_TRUE(loaded.has_value()) << error;
  EXPECT_EQ(*loaded, first);

  // A failed save leaves the previous one loadable.
  engine::FilesFailNextWrites(1);
  EXPECT_FALSE(engine::JsonSaveFile(path, Json{{"day", 4}}));
  // Set back to zero so that no forced failure is left over for the writes below.
  engine::FilesFailNextWrites(0);
  loaded = engine::JsonLoadFile(path);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(*loaded, first);

  fdtest::LogCatcher log;
  // Written as plain text to stand for a save cut off halfway, which JsonSaveFile would not
  // produce.
  ASSERT_TRUE(engine::FileWriteText(path, "{\"day\": 3, \"coi"));
  EXPECT_FALSE(engine::JsonLoadFile(path, &error).has_value());
  EXPECT_FALSE(error.empty());
  // The file is named in the log even though the caller also asked for the error text.
  EXPECT_TRUE(log.Saw("save.json"));
  // Emptied so that the next check proves a missing file sets a message of its own.
  error.clear();
  EXPECT_FALSE(engine::JsonLoadFile(dir / "none.json", &error).has_value());
  EXPECT_FALSE(error.empty());
}

}  // namespace

// A slot rebuilt in place must end equal to what it is given, whatever it held before; the
// dump of an ordered object keeps the order it was given.
TEST(IoJson, AssigningInPlaceEndsEqualToTheValueWhateverTheSlotHeld) {
  // The record mixes a string, a nested object with a whole and a fractional number, and a list of
  // objects, so assigning has to work at each of these levels.
  const Json record = {{"ID", "juicer"}, {"stats", {{"made", 3}, {"sold", 1.5}}},
                       {"reqs", Json::array({{{"key", "wheat"}, {"value", 2}}})}};
  struct Case {
    const char* name;
    Json slot;
  };
  const Case cases[] = {
      {"null", nullptr},
      {"the same shape", {{"ID", "oven-with-a-long-name"}, {"stats", {{"made", 9}, {"sold", 0}}},
                          {"reqs", Json::array({{{"key", "x"}, {"value", 1}}})}}},
      {"other keys", {{"stats", 1}, {"ID", "juicer"}, {"extra", true}}},
      {"keys out of order", {{"stats", {{"sold", 1}, {"made", 2}}}, {"ID", 4}, {"reqs", 5}}},
      {"a longer list", {{"ID", ""}, {"stats", {}}, {"reqs", Json::array({1, 2, 3})}}},
      {"members added since", {{"ID", "juicer"}, {"stats", {{"made", 1}}}}},
      {"members dropped since", {{"ID", "x"}, {"stats", {{"made", 1}, {"sold", 2}, {"lost", 3}}},
                                 {"reqs", Json::array()}, {"gone", 1}}},
      {"a member renamed", {{"ID", "juicer"}, {"statistics", 1}, {"reqs", 5}}},
      {"a string", "text"},
      {"an array", Json::array({record})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // JsonAssign changes its first argument, and the cases are const, so each round works on a
    // copy.
    Json slot = c.slot;
    engine::JsonAssign(slot, record);
    EXPECT_EQ(slot, record);
    // The text is compared as well because 3 and 3.0 count as equal values but are written
    // differently. It also shows the key order: the slot that began with "stats" must end with
    // "ID" first.
    EXPECT_EQ(engine::JsonDump(slot), engine::JsonDump(record));
  }
  // Numbers keep their kind: a whole number is written without a fraction.
  Json slot = 1.5;
  engine::JsonAssign(slot, Json(3));
  EXPECT_EQ(engine::JsonDump(slot), "3");
}

// One buffer dumped into again and again, indented or not, ends as the plain dump would.
TEST(IoJson, DumpingIntoAReusedBufferMatchesTheDump) {
  const Json values[] = {Json::object(), {{"a", 1}, {"b", {1, 2.5, "three"}}},
                         Json::array({{{"deep", {{"er", nullptr}}}}}), "\xff not utf-8"};
  // The old contents must be replaced, not added to. The buffer is carried from round to round, so
  // a longer earlier dump would show up as a tail on a shorter one.
  std::string out = "left over";
  for (const Json& v : values)
    for (int indent : {-1, 2, 0}) {
      SCOPED_TRACE(engine::JsonDump(v) + " indent " + std::to_string(indent));
      ASSERT_TRUE(engine::JsonDumpInto(out, v, indent));
      EXPECT_EQ(out, engine::JsonDump(v, indent));
    }
}

TEST(IoJson, MembersAreFoundOrAppendedAndListsResized) {
  Json obj = {{"a", 1}};
  // An existing member is returned for writing and keeps its place, so "a" stays first; "b" is not
  // there yet and is added at the end.
  engine::JsonMember(obj, "a") = 2;
  engine::JsonMember(obj, "b") = "x";
  EXPECT_EQ(engine::JsonDump(obj), R"({"a":2,"b":"x"})");
  Json notObject = 5;
  // A value that is not an object is turned into one, and the 5 it held is lost.
  engine::JsonMember(notObject, "k") = true;
  EXPECT_EQ(notObject, Json({{"k", true}}));

  engine::JsonAssignText(engine::JsonMember(obj, "b"), "longer than any small string buffer");
  // The slot held the number 2 until now, so assigning text has to change its type as well as its
  // value.
  engine::JsonAssignText(engine::JsonMember(obj, "a"), "was a number");
  EXPECT_EQ(obj["b"], "longer than any small string buffer");
  EXPECT_EQ(obj["a"], "was a number");

  Json list = Json::array({1, 2, 3});
  engine::JsonResizeArray(list, 1);
  EXPECT_EQ(list, Json::array({1}));
  // Shrinking to 1 dropped the 2 and the 3 for good; growing again adds nulls and does not bring
  // them back.
  engine::JsonResizeArray(list, 3);
  EXPECT_EQ(list, Json::array({1, nullptr, nullptr}));
  Json notList = "x";
  // Anything but an array is replaced by one, filled with nulls, and the old text is gone.
  engine::JsonResizeArray(notList, 2);
  EXPECT_EQ(notList, Json::array({nullptr, nullptr}));
}
