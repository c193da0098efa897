// The task engine: when each kind of task is done, how one stat change walks down the list, the
// replay of a loaded game's run stats, and what a completion sets off.
#include "progress/tasks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/onboarding.h"
#include "frame/game.h"
#include "kitchen/coins.h"
#include "kitchen/item.h"
#include "tests/customers/customers_fixture.h"

namespace {

// Builds small missions, changes stats or the world, and checks which task is then active, done or
// still waiting. Make creates and starts a mission; after that a stat change moves the tasks by
// itself, while rules that read the world are looked at when MissionTasksCheck or a stat change
// runs. Active, State and Value read the record by task index. The case tables call SetUp again
// for each case, so that stations, chefs and stats do not carry over.
class TasksTest : public fdtest::CustomersTest {
 public:
  // For the case tables.
  using CustomersTest::Chef;
  using CustomersTest::Place;
  using CustomersTest::Seat;
  using CustomersTest::Spawn;

 protected:
  void SetUp() override {
    CustomersTest::SetUp();
    TasksHookInstall();
    // Replaces the run stats as a whole, with an outputs object ready for the tests that write
    // produced goods into it.
    RunStats() = Json{{"outputs", Json::object()}};
  }
  // A mission of the given tasks, started.
  MissionRecord& Make(std::vector<TaskRecord> tasks, const std::string& id = "tutorial") {
    // Creating "tutorial" would bring its 31 tasks along, so an empty "custom" mission is created
    // and renamed. The tutorial id matters because zone payments move that mission's task alone.
    MissionRecord& m = MissionCreate(id == "tutorial" ? "custom" : id);
    m.ID.Set(id);
    int i = 0;
    for (TaskRecord& t : tasks) {
      // Appended: GCC 12 at -O2 misreads "t" + ... as an overlapping copy.
      std::string taskId = "t";
      taskId += std::to_string(i++);
      MissionAddTask(m, taskId, std::move(t));
    }
    MissionStart(id);
    return m;
  }
  static int Active(const MissionRecord& m) {
    const TaskRecord* t = MissionGetActiveTask(m);
    // With no task active, as after the last one is done, this gives -1.
    return t ? t->index.getInt() : -1;
  }
  static int State(const MissionRecord& m, int task) { return m.tasks[task].state.getInt(-1); }
  static double Value(const MissionRecord& m, int task) { return m.tasks[task].value.get(); }
  static int Gifts() {
    int n = 0;
    engine::GetWorld().Each<Item>([&](Item& i) { n += i.ID == "gift" ? 1 : 0; });
    return n;
  }
};

TEST_F(TasksTest, EachTypeIsDoneByItsOwnRule) {
  struct Case {
    const char* what;
    TaskRecord task;
    // A plain function pointer, so the lambdas cannot capture; they get the fixture as an argument
    // instead.
    void (*setUp)(TasksTest&);
    bool done;
  };
  auto nothing = [](TasksTest&) {};
  const std::vector<Case> cases = {
      {"stat value at goal", StatTask("dishesServed", 2),
       [](TasksTest&) { StatChange("dishesServed", 2); }, true},
      {"stat value short", StatTask("dishesServed", 2),
       [](TasksTest&) { StatChange("dishesServed", 1); }, false},
      {"a stat counts only while active", StatTask("dishesServed", 1),
       [](TasksTest&) { StatChange("coins", 5); }, false},
      {"placed stations", GameTask(3, "guestTable", 2),
       [](TasksTest& t) {
         t.Place("guestTable", 0, 0);
         t.Place("guestTable", 6, 0);
       },
       true},
      {"too few stations", GameTask(3, "guestTable", 2),
       [](TasksTest& t) { t.Place("guestTable", 0, 0); }, false},
      {"produced goods", GameTask(4, "bread", 3),
       [](TasksTest&) { RunStats()["outputs"]["bread"] = 3; }, true},
      {"a goods item in the world", GameTask(5, "apple"),
       [](TasksTest&) { SpawnItemAtPosition(100, 100, "apple"); }, true},
      {"no such item", GameTask(5, "apple"), nothing, false},
      {"both chefs' bags together", GameTask(6, "apple", 2),
       [](TasksTest& t) {
         t.Chef(100, 100, {"apple"});
         t.Chef(300, 100, {"apple", "bread"});
       },
       true},
      {"one bag short", GameTask(6, "apple", 2),
       [](TasksTest& t) { t.Chef(100, 100, {"apple"}); }, false},
      {"type 8 counts but never finishes", StatTask("dishesServed", 1, 8),
       [](TasksTest&) { StatChange("dishesServed", 5); }, false},
      {"a worker hired", GameTask(9, "apple", 1),
       [](TasksTest&) { StatRunSet("workersHired", 1); }, true},
      {"no worker yet", GameTask(9, "apple", 1), nothing, false},
      {"a run stat reached at any time", HistoricTask("cookUpgrades", 2),
       [](TasksTest&) { StatRunSet("cookUpgrades", 2); }, true},
      {"an unknown type", GameTask(42, "x", 0), nothing, false},
  };
  for (const Case& c : cases) {
    SetUp();
    // The second task waits for a stat that no case changes. It gives a finished first task a
    // successor, so Active is 1 when the rule is met and 0 when it is not.
    MissionRecord& m = Make({c.task, StatTask("never", 1)});
    // Runs after the mission has started, because a stat task counts the changes made while it is
    // active.
    c.setUp(*this);
    MissionTasksCheck(m);
    EXPECT_EQ(State(m, 0) == kTaskCompleted, c.done) << c.what;
    EXPECT_EQ(Active(m), c.done ? 1 : 0) << c.what;
    TearDown();
  }
  SetUp();
  MissionRecord& m = Make({GameTask(4, "bread", 5)});
  RunStats()["outputs"]["bread"] = 2;
  MissionTasksCheck(m);
  EXPECT_EQ(Value(m, 0), 2) << "the produced count shows before the task is done";
}

TEST_F(TasksTest, OneChangeRunsOnIntoTheTaskItStartedButNoFurther) {
  // 1 + 1 + ... : a change completes the first task, the next one gets the same change.
  MissionRecord& m =
      Make({StatTask("timePlayed", 1), StatTask("timePlayed", 2), StatTask("timePlayed", 1)});
  // The first task reaches 1 of 1 and finishes, the second takes the same change and stops at 1 of
  // 2, and the third is not reached.
  StatChange("timePlayed", 1);
  EXPECT_EQ(State(m, 0), kTaskCompleted);
  EXPECT_EQ(Value(m, 1), 1) << "the successor counts the same second";
  EXPECT_EQ(Value(m, 2), 0);
  EXPECT_EQ(Active(m), 1);
  StatChange("timePlayed", 1);
  EXPECT_EQ(State(m, 2), kTaskCompleted) << "and runs on while each one finishes";
  EXPECT_EQ(Active(m), -1);

  // Thirty tasks finished by one change: a walk down the list, not a recursion.
  SetUp();
  std::vector<TaskRecord> many(30, StatTask("coinsCollected", 1));
  MissionRecord& chain = Make(many);
  // The change is handed on whole, not used up: if each task consumed its goal of 1, three coins
  // would finish three tasks instead of thirty.
  CoinsChange(3);
  for (const TaskRecord& t : chain.tasks) EXPECT_EQ(t.state.getInt(), kTaskCompleted);
}

TEST_F(TasksTest, AnAlternativeAndItsTaskFinishingTogetherStartOneSuccessor) {
  MissionRecord& m = Make({GameTask(6, "apple", 1), StatTask("a", 1), StatTask("b", 1)});
  MissionAddTask(m, "dummy", StatTask("c", 1));  // a fourth
  TaskRecord alt = StatTask("dishesServed", 1);
  alt.isPrimary.Set(false);
  m.tasks[0].SetAlt(alt);
  Chef(100, 100, {"apple"});
  // The apple is already in the bag but has not been checked, so this one change finds both the
  // alternative and the task's own rule fulfilled.
  StatChange("dishesServed", 1);  // the alt is done, and so is the bag rule
  EXPECT_EQ(State(m, 0), kTaskCompleted);
  EXPECT_EQ(m.tasks[0].alt.at(0).state.getInt(), kTaskCompleted);
  EXPECT_EQ(Active(m), 1);
  // Active reports a single task, so a second successor started by mistake would show here and not
  // in the line above.
  EXPECT_EQ(State(m, 2), kTaskWaiting);
  EXPECT_EQ(StatTaskUpdate(nullptr, "a", 1), false);
}

TEST_F(TasksTest, ACompletionClearsThePointerAsksForAVipAndDropsTheGift) {
  PlayerFighter& chef = Chef(1000, 1000);
  Station& table = Place("guestTable", 0, 0);
  GuestControl& gc = *W().Create<GuestControl>(0, 0);
  MissionRecord& m = Make({StatTask("dishesServed", 1), StatTask("x", 1)});
  // The VIP request goes with this task id, so the plain test task takes the id over. The replay
  // table below agrees: its vip column is true just where second-table has been passed.
  m.tasks[0].ID.Set("second-table");
  m.tasks[0].hasGift.Set(true);
  chef.pointOfInterest = &table;
  StatChange("dishesServed", 1);
  EXPECT_TRUE(chef.pointOfInterest.Empty());
  EXPECT_TRUE(gc.needsVipSpawn);
  ASSERT_EQ(Gifts(), 1);
  engine::GetWorld().Each<Item>([&](Item& i) {
    if (i.ID != "gift") return;
    // The gift may land on either side of the chef, so the distance is checked without its sign.
    EXPECT_EQ(std::abs(i.x - chef.x), 150);
  });
}

TEST_F(TasksTest, ZonePaymentsMoveOnlyTheActiveTaskOfTheirTarget) {
  MissionRecord& m = Make({GameTask(3, "guestTable", 1), GameTask(3, "juicer", 1)});
  // The juicer task has the right type and key but is still waiting; the next call names the
  // active task's key with the wrong type. Neither may move any progress.
  GameTasksUpdate(3, "juicer", 0.5);
  GameTasksUpdate(9, "guestTable", 0.5);
  EXPECT_EQ(m.tasks[0].progress.get(), 0);
  EXPECT_EQ(m.tasks[1].progress.get(), 0);
  GameTasksUpdate(3, "guestTable", 0.25);
  EXPECT_EQ(m.tasks[0].progress.get(), 0.25);
}

TEST_F(TasksTest, TheReplayOfLoadedStatsResumesAtTheRightTask) {
  struct Case {
    const char* what;
    Json run;
    int tables;
    int active;  // index of the task left active
    bool vip;
  };
  // With three tables, 120 coins and four dishes the replay passes coin-start, first-table,
  // pick-apple (by its alternative), serve-apple, second-table (3 of 2) and serve-more-apples (4
  // of 3), and stops at first-hire, index 6. A worker and a carrot field carry it on to the pause
  // at 8, where 3 of 5 is too little. Dishes given as the text "4" do not count, so that case
  // stops at pick-apple, index 2.
  const std::vector<Case> cases = {
      {"a fresh game", Json::object(), 0, 0, false},
      {"coins short of the first goal", {{"coinsCollected", 49}}, 0, 0, false},
      {"coins collected, no table", {{"coinsCollected", 50}}, 0, 1, false},
      {"three tables and four dishes", {{"coinsCollected", 120}, {"dishesServed", 4}}, 3, 6, true},
      {"and a worker and a carrot field",
       {{"coinsCollected", 120}, {"dishesServed", 4}, {"workersHired", 1}, {"timePlayed", 3}},
       3, 8, true},
      {"a bad member among them",
       {{"coinsCollected", 120}, {"dishesServed", "4"}, {"outputs", {{"bread", 2}}}}, 3, 2,
       false},
  };
  for (const Case& c : cases) {
    SetUp();
    Chef(1000, 1000);
    GuestControl& gc = *W().Create<GuestControl>(0, 0);
    for (int i = 0; i < c.tables; ++i) Place("guestTable", i * 6, 0);
    if (c.active == 8) Place("carrotField", -6, 6);
    // Replaces the stats from SetUp, so most cases also run without an outputs member.
    RunStats() = c.run;
    MissionRecord& m = MissionCreate("tutorial");
    MissionStart("tutorial");
    MissionsUpdateWithLoadedStats();
    EXPECT_EQ(Active(m), c.active) << c.what;
    EXPECT_EQ(gc.needsVipSpawn, c.vip) << c.what;
    // Second-table carries a gift and is passed in the vip cases, so zero here shows that the
    // replay completes tasks without dropping theirs.
    EXPECT_EQ(Gifts(), 0) << c.what << ": no gift comes again";
    EXPECT_FALSE(GetGame()->loadedTaskCheck);
    if (c.active == 8) {
      EXPECT_EQ(Value(m, 8), 3) << "the wait counts the played time";
    }
    if (c.active == 6) {
      // The chef's bag is empty, so pick-apple can have been finished only by the dishes served.
      EXPECT_EQ(m.tasks[2].alt.at(0).state.getInt(), kTaskCompleted);
    }
  }
}

}  // namespace
