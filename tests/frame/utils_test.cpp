// Shared helpers: time and number texts, safe record access, callbacks, lists and timers.
#include "frame/utils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/engine.h"

namespace {

using OJson = nlohmann::ordered_json;

// Fixture that gives each test an empty world and a record of what the helpers log. SetUp resets
// the world before the sink goes in, and TearDown resets it again, so instances made by one test
// are not counted in the next.
class FrameUtils : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetWorld();
    engine::SetLogSink([this](std::string_view line) { lines_.emplace_back(line); });
  }
  void TearDown() override {
    // The sink holds a pointer to this fixture, so it has to go before the fixture does; a line
    // logged later would otherwise be appended to a destroyed vector.
    engine::SetLogSink(nullptr);
    engine::ResetWorld();
  }
  // Log lines in the order they came, copied into strings because a string_view does not own its
  // text.
  std::vector<std::string> lines_;
};

TEST_F(FrameUtils, TimeFormatWritesMinutesSecondsAndHoursWhenThereAreAny) {
  const std::vector<std::pair<double, const char*>> cases = {
      {0, "00:00"},
      {75, "01:15"},
      {3725, "01:02:05"},
      {36000, "10:00:00"},
      {59.9, "00:59"},
      {60, "01:00"},
      {599, "09:59"},
      {3599.99, "59:59"},
      {3600, "01:00:00"},
      {360000, "100:00:00"},
      // A timer that dipped below zero shows no time left.
      {-5, "00:00"},
      {-3725, "00:00"},
  };
  // Fractions of a second are cut, not rounded: 59.9 stays "00:59" and 3599.99 stays "59:59". The
  // hours part appears from 3600 on, so 3725 = 1*3600 + 2*60 + 5 reads "01:02:05", and it may grow
  // past two digits.
  for (const auto& [seconds, text] : cases) EXPECT_EQ(TimeFormat(seconds), text) << seconds;
  // NaN compares false with everything, so a plain below-zero test would let it through; it needs
  // its own check.
  EXPECT_EQ(TimeFormat(std::nan("")), "00:00");
}

TEST_F(FrameUtils, StringLeadingZeroesPadsBelowEachPowerOfTen) {
  struct Case {
    double number;
    int digits;
    const char* text;
  };
  // The second value counts powers of ten, not the width: with 2, a zero is added below 10 and
  // another below 100, so 7 becomes "007", 42 becomes "042" and 123 stays as it is. A minus sign
  // stands before the zeroes and takes none of their places.
  const std::vector<Case> cases = {
      {7, 2, "007"},   {42, 2, "042"},   {0, 2, "000"},     {123, 2, "123"}, {1000, 2, "1000"},
      {99, 3, "0099"}, {100, 2, "100"},  {9, 1, "09"},      {5, 0, "5"},     {10, 1, "10"},
      {-5, 2, "-005"}, {-42, 2, "-042"}, {-123, 2, "-123"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StringLeadingZeroes(c.number, c.digits), c.text) << c.number << "/" << c.digits;
}

TEST_F(FrameUtils, StructGetSafeFallsBackOnAnythingButAPresentKey) {
  const OJson fallback = "fb";
  const OJson record = {{"coins", 12}, {"name", "pig"}, {"on", true}, {"none", nullptr}};
  // One value for each way to miss: null, a number, a text, an array, and a record without the
  // key.
  for (const OJson& bad :
       {OJson(), OJson(5), OJson("text"), OJson::array({1, 2}), OJson{{"other", 1}}})
    EXPECT_EQ(struct_get_safe(bad, "coins", fallback), fallback) << bad.dump();
  EXPECT_EQ(struct_get_safe(record, "coins", fallback), 12);
  EXPECT_EQ(struct_get_safe(record, "none", fallback), nullptr) << "a stored null is a value";

  // Typed reads also fall back when the stored value has another type.
  EXPECT_EQ(struct_get_safe(record, "coins", 0), 12);
  // Whole and fractional numbers count as the same type here, so the stored integer 12 is read as
  // 12.0, while a bool read of it further down falls back.
  EXPECT_EQ(struct_get_safe(record, "coins", 0.5), 12.0);
  EXPECT_EQ(struct_get_safe(record, "name", 7), 7);
  EXPECT_EQ(struct_get_safe(record, "name", "x"), "pig");
  EXPECT_EQ(struct_get_safe(record, "coins", "x"), "x");
  EXPECT_EQ(struct_get_safe(record, "on", false), true);
  EXPECT_EQ(struct_get_safe(record, "coins", false), false);
  EXPECT_EQ(struct_get_safe(OJson(), "coins", 3), 3);
}

TEST_F(FrameUtils, StructSetIfNeedAndChangeSafe) {
  OJson record = {{"a", 1}};
  // The result is what the record holds after the call: the stored 1 wins over the offered 5, and
  // a missing key is filled first.
  EXPECT_EQ(struct_set_if_need(record, "a", 5), 1);
  EXPECT_EQ(struct_set_if_need(record, "b", 5), 5);
  EXPECT_EQ(record, (OJson{{"a", 1}, {"b", 5}}));

  // A null value turns into a record on the first write.
  OJson empty;
  EXPECT_EQ(struct_set_if_need(empty, "k", "v"), "v");
  EXPECT_EQ(empty, (OJson{{"k", "v"}}));

  // Any other non-record is left untouched: the caller still gets the value it offered, and a line
  // is logged.
  OJson notRecord = 3;
  EXPECT_EQ(struct_set_if_need(notRecord, "k", 1), 1);
  EXPECT_EQ(notRecord, 3);
  EXPECT_FALSE(lines_.empty());

  OJson stats = {{"orders", 4}, {"label", "x"}};
  EXPECT_EQ(struct_change_safe(stats, "orders"), 5);
  EXPECT_TRUE(stats["orders"].is_number_integer()) << "whole counts stay whole";
  EXPECT_EQ(struct_change_safe(stats, "orders", -2), 3);
  EXPECT_EQ(struct_change_safe(stats, "fresh", 2), 2);
  EXPECT_EQ(struct_change_safe(stats, "orders", 0.5), 3.5);
  EXPECT_EQ(struct_change_safe(stats, "label", 1), 1) << "a text is replaced by the count";
  // ordered_json compares keys in order too, so this also shows that "label" kept its place and
  // "fresh" was appended.
  EXPECT_EQ(stats, (OJson{{"orders", 3.5}, {"label", 1}, {"fresh", 2}}));
  OJson none;
  EXPECT_EQ(struct_change_safe(none, "k"), 1);
  EXPECT_EQ(none, (OJson{{"k", 1}}));
}

int Sum5(int a, int b, int c, int d, int e) { return a + b + c + d + e; }

TEST_F(FrameUtils, FunctionExistsTellsCallbacksFromNoFunctionValues) {
  EXPECT_FALSE(function_exists(0));
  EXPECT_FALSE(function_exists(-1));
  EXPECT_FALSE(function_exists(-4));
  EXPECT_FALSE(function_exists(false));
  EXPECT_FALSE(function_exists(-4.0));
  EXPECT_FALSE(function_exists(nullptr));
  EXPECT_TRUE(function_exists(1));
  EXPECT_TRUE(function_exists(&Sum5));
  EXPECT_FALSE(function_exists(std::function<void()>()));
  EXPECT_TRUE(function_exists(std::function<void()>([] {})));
  EXPECT_TRUE(function_exists([] { return 1; }));
  // JSON values follow the plain ones: null, false, zero and the negative numbers mean no
  // callback, while a text counts as one.
  for (const OJson& no : {OJson(), OJson(0), OJson(-1), OJson(-4), OJson(false)})
    EXPECT_FALSE(function_exists(no)) << no.dump();
  for (const OJson& yes : {OJson(2), OJson(true), OJson("BtnCallback")})
    EXPECT_TRUE(function_exists(yes)) << yes.dump();
}

TEST_F(FrameUtils, FunctionExecuteCallsWithUpToFiveValues) {
  int calls = 0;
  EXPECT_EQ(function_execute([&] { return ++calls; }), 1);
  EXPECT_EQ(function_execute([](int a) { return a * 2; }, 4), 8);
  EXPECT_EQ(function_execute(&Sum5, 1, 2, 3, 4, 5), 15);
  std::string seen;
  function_execute([&](const std::string& s) { seen = s; }, std::string("hi"));
  EXPECT_EQ(seen, "hi");

  // Six values: nothing is called, the message is shown, the result is false.
  bool called = false;
  auto six = [&](int, int, int, int, int, int) {
    called = true;
    return true;
  };
  EXPECT_FALSE(function_execute(six, 1, 2, 3, 4, 5, 6));
  EXPECT_FALSE(called);
  EXPECT_THAT(lines_, ::testing::Contains("function_execute() needs more steps!"));

  // An empty callback is not called (it would throw).
  EXPECT_EQ(function_execute(std::function<int(int)>(), 3), 0);
  function_execute(std::function<void()>());
  int (*none)(int) = nullptr;
  EXPECT_EQ(function_execute(none, 1), 0);
}

class RefBox : public engine::Instance {
  FD_KIND(RefBox, engine::Instance)
};

TEST_F(FrameUtils, ArrayHelpers) {
  const auto values = array_from_args(3, 1.5, 2);
  EXPECT_EQ(values, (std::vector<double>{3, 1.5, 2}));
  EXPECT_EQ(len(values), 3);
  EXPECT_EQ(len_safe(std::vector<int>{}), 0);
  EXPECT_EQ(len(OJson::array({1, 2})), 2);
  EXPECT_EQ(len(OJson()), 0);
  EXPECT_EQ(len(OJson(7)), 0);

  const std::vector<std::string> names{"apple", "pie", "apple"};
  EXPECT_EQ(array_find(names, "apple"), 0);
  EXPECT_EQ(array_find(names, "pie"), 1);
  EXPECT_EQ(array_find(names, "juice"), -1);

  auto& w = engine::GetWorld();
  // The null between two live boxes checks that the loop skips it and goes on to the last one.
  std::vector<engine::Ref<RefBox>> refs{w.Create<RefBox>(0, 0), nullptr, w.Create<RefBox>(0, 0)};
  std::vector<RefBox*> raw{w.Create<RefBox>(0, 0), nullptr};
  array_destroy_objects(refs);
  array_destroy_objects(raw);
  EXPECT_TRUE(refs[0].Empty());
  EXPECT_TRUE(refs[2].Empty());
  // The raw pointer cannot tell that its box is gone, so the world's count covers it along with
  // the two refs.
  EXPECT_EQ(w.Count<RefBox>(), 0);
}

TEST_F(FrameUtils, TextsListsAndMaps) {
  EXPECT_THAT(StringToArray("pig"), ::testing::ElementsAre("p", "i", "g"));
  // The literal is split because a hex escape takes in as many hex digits as follow, and "b" is
  // one.
  EXPECT_THAT(StringToArray("a\xC3\xA9"
                            "b"),
              ::testing::ElementsAre("a", "\xC3\xA9", "b"));
  // E2 opens a three-byte character but two bytes are left; the cut-off rest stays together as one
  // element.
  EXPECT_THAT(StringToArray("x\xE2\x82"), ::testing::ElementsAre("x", "\xE2\x82"));
  EXPECT_TRUE(StringToArray("").empty());

  auto list = ListFromArgs(1, 2, 3);
  // The front element is returned and moved to the back, so repeated calls cycle through the list.
  EXPECT_EQ(ListLoop(list), 1);
  EXPECT_EQ(list, (std::deque<int>{2, 3, 1}));
  std::deque<int> empty;
  EXPECT_EQ(ListLoop(empty), std::nullopt);

  // A last key without a value is dropped; below, a number used as a key becomes its text.
  EXPECT_EQ(MapFromPairs("a", 1, "b", "two", "odd"), (OJson{{"a", 1}, {"b", "two"}}));
  EXPECT_EQ(MapFromPairs(5, true), (OJson{{"5", true}}));
  EXPECT_EQ(MapFromPairs(), OJson::object());

  EXPECT_EQ(ListJoin(std::vector<int>{1, 2, 3}, ", "), "1, 2, 3");
  EXPECT_EQ(ListJoin(std::vector<std::string>{}, ", "), "");
  EXPECT_EQ(Default(1, std::string("b")), "b");
}

struct Timed {
  int delayTime = 0, mDelay = 0, delayEnd = 0;
  int actionDelay = 0, actionMax = 0, actionTimes = 0, actionTimer = 0;
  int wait = 0;
  bool waiting = false;
};

TEST_F(FrameUtils, DelayRunsOutAfterItsFrames) {
  Timed t;
  // With a number the call starts the delay; without one it ticks. A delay of 2 gives two false
  // ticks, then true from the third on, and delayTime keeps counting past the end.
  DelayThis(t, 2);
  std::vector<bool> ticks;
  for (int i = 0; i < 4; ++i) ticks.push_back(DelayThis(t));
  EXPECT_THAT(ticks, ::testing::ElementsAre(false, false, true, true));
  EXPECT_EQ(t.delayTime, 4);
  EXPECT_EQ(t.delayEnd, 2);
}

TEST_F(FrameUtils, ActionTimerFiresEachDelayAndHoldsFromItsMaximum) {
  struct Case {
    int delay, max;
    std::vector<bool> ticks;
  };
  // With delay 3 and maximum 2, tick 3 is counted but still reports false; tick 6 reaches the
  // maximum and reports true, as does tick 9. With maximum 0 each full delay reports true.
  const std::vector<Case> cases = {
      {3, 2, {false, false, false, false, false, true, false, false, true}},
      {3, 0, {false, false, true, false, false, true}},
      {1, 3, {false, false, true, true}},
      {0, 0, {true, true, true}},
  };
  for (const auto& c : cases) {
    Timed t;
    ActionTimerSet(t, c.delay, c.max);
    std::vector<bool> got;
    for (std::size_t i = 0; i < c.ticks.size(); ++i) got.push_back(ActionTimer(t));
    EXPECT_EQ(got, c.ticks) << c.delay << "/" << c.max;
  }
  Timed t;
  ActionTimerSet(t, 2, 1);
  ActionTimer(t);
  EXPECT_TRUE(ActionTimer(t));
  ActionTimerReset(t);
  EXPECT_EQ(t.actionTimes, 0);
  // The reset puts the full delay back on the timer, so the next action waits 2 ticks again.
  EXPECT_EQ(t.actionTimer, 2);
}

TEST_F(FrameUtils, WaitSetsTheFieldsOfTheGivenInstance) {
  Timed t;
  Wait(t, 30);
  EXPECT_EQ(t.wait, 30);
  EXPECT_TRUE(t.waiting);
  // The cast gives the null a type, from which the template can tell the instance's fields.
  Wait(static_cast<Timed*>(nullptr), 5);  // no instance: nothing happens
}

TEST_F(FrameUtils, PerformanceModeReadsItsSetting) {
  EXPECT_TRUE(PerformanceModeIsOn(OJson{{"cfgPerformance", 1}}));
  EXPECT_TRUE(PerformanceModeIsOn(OJson{{"cfgPerformance", true}}));
  EXPECT_FALSE(PerformanceModeIsOn(OJson{{"cfgPerformance", 0}}));
  EXPECT_FALSE(PerformanceModeIsOn(OJson{{"cfgPerformance", "yes"}}));
  EXPECT_FALSE(PerformanceModeIsOn(OJson::object()));
  EXPECT_FALSE(PerformanceModeIsOn(OJson()));
}

}  // namespace
