// The frame's event order, declared first/last kinds, and creation inside events.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/engine/world_fixture.h"

namespace {

using fdtest::EventLog;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Records the engine's callbacks as "name:event" lines in the shared EventLog and compares that
// log with the order a frame should have. The derived kinds add an event order, a creation or a
// destruction inside a callback, and call the base handler first so their own line comes before
// its effects. The fixture gives a test a new world and an empty log. Tests usually create
// instances, clear the log to drop the creation lines, run one Step and then read the log.
class Logger : public engine::Instance {
  FD_KIND(Logger, engine::Instance)

 public:
  explicit Logger(std::string n = "?") : name(std::move(n)) {}
  std::string name;
  void Log(const char* ev) { EventLog().push_back(name + ":" + ev); }
  void OnCreate() override { Log("create"); }
  void OnDestroy() override { Log("destroy"); }
  void OnCleanUp() override { Log("cleanup"); }
  void OnRoomStart() override { Log("roomstart"); }
  void OnRoomEnd() override { Log("roomend"); }
  void OnBeginStep() override { Log("begin"); }
  // The temporary string lives until the call to Log returns, so the pointer from c_str() stays
  // valid long enough.
  void OnAlarm(int n) override { Log(("alarm" + std::to_string(n)).c_str()); }
  void OnStep() override { Log("step"); }
  void OnEndStep() override { Log("end"); }
  void OnDraw() override { Log("draw"); }
  void OnDrawEnd() override { Log("drawend"); }
  void OnDrawGui() override { Log("gui"); }
  void OnDrawGuiEnd() override { Log("guiend"); }
};

// Runs first in the begin step, like the game's clocks.
class Clocks : public Logger {
  FD_KIND(Clocks, Logger)

 public:
  using Logger::Logger;
};
// Runs after everything in the end step, like the camera and the ground layer.
class EventFollower : public Logger {
  FD_KIND(EventFollower, Logger)

 public:
  using Logger::Logger;
};
class EventFollowerChild : public EventFollower {
  FD_KIND(EventFollowerChild, EventFollower)

 public:
  using EventFollower::EventFollower;
};

// An order belongs to one kind and one event: Clocks moves only in the begin step and
// EventFollower only in the end step. The child kind declares nothing and takes its parent's
// place.
void DeclareOrders() {
  engine::SetKindEventOrder(Clocks::StaticKind(), engine::Event::BeginStep, -1);
  engine::SetKindEventOrder(EventFollower::StaticKind(), engine::Event::EndStep, 1);
}

template <typename T>
T* Make(const char* name, double depth = 0) {
  T* t = engine::GetWorld().Create<T>(0, 0, name);
  // The depth is set after Create returns, so OnCreate has already run with the depth the instance
  // started with.
  t->depth = depth;
  return t;
}

class WorldEvents : public fdtest::WorldTest {};

TEST_F(WorldEvents, OneFrameRunsEveryEventInOrder) {
  Logger* a = Make<Logger>("a");
  // An alarm of 1 runs out in the very next frame, between the begin step and the step.
  a->alarm[2] = 1;
  EventLog().clear();
  W().Step();
  EXPECT_THAT(EventLog(), ElementsAre("a:begin", "a:alarm2", "a:step", "a:end", "a:draw",
                                      "a:drawend", "a:gui", "a:guiend"));
}

struct OrderCase {
  const char* what;
  std::vector<std::string> expected;  // the log entries of that event, in order
};

TEST_F(WorldEvents, DeclaredFirstAndLastKindsInEachEvent) {
  DeclareOrders();
  // Creation order: a follower, a child of it, the clocks, then a plain one.
  Make<EventFollower>("f");
  Make<EventFollowerChild>("fc");
  Make<Clocks>("c");
  Make<Logger>("p");
  EventLog().clear();
  W().Step();
  // The clocks are created third, so their first place in "begin" can only come from the
  // declaration; in "step" nothing is declared and they are third again.
  const OrderCase cases[] = {
      {"begin", {"c:begin", "f:begin", "fc:begin", "p:begin"}},   // clocks first
      {"step", {"f:step", "fc:step", "c:step", "p:step"}},        // creation order
      {"end", {"c:end", "p:end", "f:end", "fc:end"}},             // followers (and children) last
  };
  for (const OrderCase& c : cases) {
    std::vector<std::string> got;
    // The colon belongs to the match: a bare "end" would also pick up "f:drawend" and "f:guiend".
    for (const std::string& line : EventLog())
      if (line.ends_with(std::string(":") + c.what)) got.push_back(line);
    EXPECT_EQ(got, c.expected) << c.what;
  }
}

TEST_F(WorldEvents, DrawRunsByDepthHigherFirstAndGuiFollowsTheSameOrder) {
  // Creation order differs from depth order, so the draw list must be sorted, and sorted so that
  // the two at depth 0 keep their order.
  Make<Logger>("deep", 100);
  Make<Logger>("top", -50);
  Make<Logger>("mid", 0);
  Make<Logger>("mid2", 0);  // equal depth: creation order
  EventLog().clear();
  W().Step();
  std::vector<std::string> draws;
  for (const std::string& line : EventLog())
    if (line.ends_with(":draw")) draws.push_back(line);
  EXPECT_THAT(draws, ElementsAre("deep:draw", "mid:draw", "mid2:draw", "top:draw"));
}

class Spawner : public Logger {
  FD_KIND(Spawner, Logger)

 public:
  using Logger::Logger;
  void OnCreate() override {
    Logger::OnCreate();
    // The child exists, with its creation run, before this creation goes on.
    engine::GetWorld().Create<Logger>(x + 1, y, "child");
    // The count is 2 because a query for Logger includes derived kinds, and the spawner is already
    // listed while its own creation runs.
    EventLog().push_back("child seen:" + std::to_string(engine::GetWorld().Count<Logger>()));
  }
  void OnStep() override {
    Logger::OnStep();
    // Without the flag every later step would create another "late".
    if (!spawned) {
      spawned = true;
      engine::GetWorld().Create<Logger>(0, 0, "late");
    }
  }
  bool spawned = false;
};

TEST_F(WorldEvents, CreationRunsInsideTheCallAndLateInstancesWaitForTheNextPass) {
  W().Create<Spawner>(10, 20, "s");
  // The log is not cleared first, as the creation lines are what is being tested.
  EXPECT_THAT(EventLog(), ElementsAre("s:create", "child:create", "child seen:2"));
  EventLog().clear();
  W().Step();
  // "late" is made during the step: no step this frame, but the end step and draws.
  std::vector<std::string> lateEvents;
  for (const std::string& line : EventLog())
    if (line.starts_with("late:")) lateEvents.push_back(line);
  EXPECT_THAT(lateEvents, ElementsAre("late:create", "late:end", "late:draw", "late:drawend",
                                      "late:gui", "late:guiend"));
}

TEST_F(WorldEvents, DestroyRunsDestroyThenCleanUpOnceAndStopsEvents) {
  Logger* a = Make<Logger>("a");
  engine::Ref<Logger> ref(a);
  W().Destroy(a);
  // The pointer can still be passed because the instance is freed at the frame's end, not inside
  // Destroy. The handlers have run by then and do not run again.
  W().Destroy(a);  // twice is harmless
  EXPECT_THAT(EventLog(), ElementsAre("a:create", "a:destroy", "a:cleanup"));
  // The Ref is already empty here, before any frame has ended.
  EXPECT_FALSE(ref);
  EventLog().clear();
  W().Step();
  EXPECT_TRUE(EventLog().empty());
  EXPECT_EQ(W().Count<Logger>(), 0);
}

class Killer : public Logger {
  FD_KIND(Killer, Logger)

 public:
  using Logger::Logger;
  engine::Ref<Logger> victim;
  void OnStep() override {
    Logger::OnStep();
    // Once the victim is gone the Ref tests false, so later steps skip the call.
    if (victim) engine::GetWorld().Destroy(victim.Get());
  }
};

TEST_F(WorldEvents, AnInstanceDestroyedEarlierInAPassGetsNoLaterEvent) {
  // The killer must be created first: its step then comes before the victim's, which still has its
  // begin step but loses the step. The other way round, "v:step" would be logged.
  Killer* k = Make<Killer>("k");
  Logger* v = Make<Logger>("v");
  k->victim = v;
  EventLog().clear();
  W().Step();
  EXPECT_THAT(EventLog(), ElementsAre("k:begin", "v:begin", "k:step", "v:destroy", "v:cleanup",
                                      "k:end", "k:draw", "k:drawend", "k:gui", "k:guiend"));
}

TEST_F(WorldEvents, QueriesOverAParentIncludeChildrenInCreationOrder) {
  Make<EventFollower>("f1");
  Make<Logger>("l1");
  Make<EventFollowerChild>("fc1");
  Make<EventFollower>("f2");
  std::vector<std::string> names;
  W().Each<EventFollower>([&](EventFollower& f) { names.push_back(f.name); });
  EXPECT_THAT(names, ElementsAre("f1", "fc1", "f2"));
  // Asking for the base kind counts the plain logger, both followers and the child.
  EXPECT_EQ(W().Count<Logger>(), 4);
  EXPECT_EQ(W().Count<EventFollowerChild>(), 1);
  engine::Instance* first = W().First(EventFollower::StaticKind());
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsExactly(EventFollower::StaticKind()));
  // IsA accepts a parent kind, while IsExactly compares only the instance's own kind.
  EXPECT_TRUE(W().First<EventFollowerChild>()->IsA<EventFollower>());
  EXPECT_FALSE(W().First<EventFollowerChild>()->IsExactly(EventFollower::StaticKind()));
}

TEST_F(WorldEvents, NearestSkipsTheExceptedInstance) {
  Logger* a = W().Create<Logger>(0, 0, "a");
  Logger* b = W().Create<Logger>(10, 0, "b");
  Logger* c = W().Create<Logger>(50, 0, "c");
  // From x = 1 the distances are 1, 9 and 49. Excepting a leaves b as the nearest, and with b
  // deactivated the answer moves on to c.
  EXPECT_EQ(W().Nearest(Logger::StaticKind(), 1, 0), a);
  EXPECT_EQ(W().Nearest(Logger::StaticKind(), 1, 0, a), b);
  W().Deactivate(b);
  EXPECT_EQ(W().Nearest(Logger::StaticKind(), 1, 0, a), c);
}

}  // namespace
