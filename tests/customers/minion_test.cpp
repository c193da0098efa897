// Workers: spawning by product, the choice of where to deliver, the pick-up and deliver steps
// with their pauses, energy, falling asleep and the whole ferry loop on a real map.
#include "customers/minion.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "characters/services.h"
#include "characters/sleep.h"
#include "engine/gfx/sprite_info.h"
#include "tests/customers/customers_fixture.h"

namespace {

// Puts workers on small maps and checks how they carry a product from a stocked output to an input
// or customer that needs it. A worker alternates between two steps, 0 for picking up and 1 for
// delivering, and its goal names the current target. Most tests call MinionTaskStep directly,
// which runs one decision without waiting for actionDelay; the sleep, stopped-game and ferry tests
// advance whole frames with Steps. An emptied bag ends a delivery, costs a point of energy and
// sends the worker back to picking up. Other workers' goals matter too, since a target one of them
// heads for with the same product is passed over.
class MinionTest : public fdtest::CustomersTest {
 public:
  // The default position lies away from the stations that the tests place around the origin.
  Minion& Worker(double col = -10, double row = -10, const std::string& product = "apple") {
    return *SpawnMinion(col, row, product);
  }
  // A seated customer who ordered units of the dish.
  Guest& Ordering(const std::string& dish, int units = 2) {
    // Created directly and given its order by hand, so the dish is known and not drawn at random.
    // GuestPlaceOrder comes last because it works on the order filled in above.
    Guest& g = *W().Create<Guest>(400, 400);
    OrderAddItem(g.order, dish, units);
    g.hasOrder = true;
    GuestPlaceOrder(g);
    return g;
  }
  // Puts the worker on its second step. The index and the current step are separate fields, so
  // both have to change together.
  static void Deliver(Minion& m) {
    m.stepIndex = 1;
    m.currentStep = m.steps[1];
  }
};

TEST_F(MinionTest, SpawningDressesByProductAndStartsOnThePickUpStep) {
  struct Case {
    const char* product;
    const char* icon;
  };
  // Juice is the fallback row: it has no worker icon of its own here and gets the apple's.
  const Case cases[] = {{"honey", "sprite_ing_honey"},
                        {"shroom", "sprite_ing_shroom"},
                        {"flour", "sprite_ing_flour"},
                        {"apple", "sprite_ing_apple"},
                        {"juice", "sprite_ing_apple"}};
  for (const Case& c : cases) {
    Minion& m = Worker(1, 2, c.product);
    EXPECT_EQ(m.mainItemIcon, engine::gfx::SpriteFind(c.icon)) << c.product;
    EXPECT_EQ(m.ID, c.product);
    EXPECT_EQ(m.spawnCol, 1);
    EXPECT_EQ(m.spawnRow, 2);
    EXPECT_EQ(m.type, 3);
    EXPECT_EQ(m.name, "SERVER");
    EXPECT_EQ(m.mSpeedMax, 2);
    // A worker carries one item at a time, which is why a single hand-over empties the bag.
    EXPECT_EQ(m.bag.capacity, 1);
    EXPECT_EQ(m.energy, 8);
    ASSERT_EQ(m.tasks.size(), 1u);
    EXPECT_EQ(m.tasks[0].state, 2);
    EXPECT_EQ(m.tasks[0].itemId, c.product);
    ASSERT_EQ(m.steps.size(), 2u);
    EXPECT_EQ(m.steps[0].type, 0);
    EXPECT_EQ(m.steps[1].type, 1);
    ASSERT_TRUE(m.hasTaskStep);
    EXPECT_EQ(m.currentStep->type, 0);
    EXPECT_NE(CharMover(m), nullptr);
  }
}

TEST_F(MinionTest, TheTargetIsAnEmptyInputNotFullBrokenOrSpokenFor) {
  struct Case {
    const char* what;
    std::function<void(MinionTest&, Station& juicer, Station& oven, Minion& self)> arrange;
    // A name and not a pointer, because the stations are made anew for each case after this table
    // is built.
    const char* chosen;  // "juicer", "oven" or "" for none
  };
  const Case cases[] = {
      {"both empty: the first made", [](MinionTest&, Station&, Station&, Minion&) {}, "juicer"},
      {"the juicer holds an apple: the empty oven wins",
       [](MinionTest&, Station& j, Station&, Minion&) {
         // The juicer's input is no longer empty, and an empty input is preferred even though the
         // juicer was made first.
         ASSERT_TRUE(StationAddItemToInputs(j, "apple"));
       },
       "oven"},
      {"the juicer is broken",
       [](MinionTest&, Station& j, Station&, Minion&) { j.isBroken = true; }, "oven"},
      {"another worker heads for the juicer with apples",
       [](MinionTest& t, Station& j, Station&, Minion&) {
         // The same product on the same station, so the juicer counts as spoken for.
         CharSetGoal(t.Worker(5, 5), Goal(&j, "apple", 0));
       },
       "oven"},
      {"another worker heads for the juicer with something else",
       [](MinionTest& t, Station& j, Station&, Minion&) {
         // Honey doesn't clash with apples: a goal blocks the target for its own product and not
         // the whole station.
         CharSetGoal(t.Worker(5, 5, "honey"), Goal(&j, "honey", 0));
       },
       "juicer"},
      {"the chooser itself heads for the juicer",
       [](MinionTest&, Station& j, Station&, Minion& self) {
         // The chooser's own goal must not count against it, or a worker would give up its target
         // each time it looked again.
         CharSetGoal(self, Goal(&j, "apple", 0));
       },
       "juicer"},
      {"every input full or broken",
       [](MinionTest&, Station& j, Station& o, Minion&) {
         // Filled by setting the count to the limit, whatever that limit is.
         Input* in = StationInputById(j, "apple");
         in->count = in->limit;
         o.isBroken = true;
       },
       ""},
  };
  for (const Case& c : cases) {
    SetUp();
    Station& juicer = Place("juicer", 0, 0);
    Station& oven = Place("pieOven", 5, 0);
    Minion& self = Worker();
    c.arrange(*this, juicer, oven, self);
    GameObject* got = MinionChooseInputStation(self, "apple");
    GameObject* want = std::string(c.chosen) == "juicer" ? &juicer
                       : std::string(c.chosen) == "oven" ? &oven
                                                         : nullptr;
    EXPECT_EQ(got, want) << c.what;
  }
}

TEST_F(MinionTest, CustomersWhoOrderedTheProductAreTargetsTooAnEmptyOneFirst) {
  Station& juicer = Place("juicer", 0, 0);
  // Makes the juicer's input non-empty, so the customer who still waits for everything comes
  // before it.
  ASSERT_TRUE(StationAddItemToInputs(juicer, "apple"));
  Guest& other = Ordering("juice");
  Guest& hungry = Ordering("apple");
  Minion& m = Worker();
  EXPECT_EQ(MinionChooseInputStation(m, "apple"), &hungry);
  // The product decides between customers: juice goes to the one who ordered juice, and honey
  // finds no taker at all.
  EXPECT_EQ(MinionChooseInputStation(m, "juice"), &other);
  EXPECT_EQ(MinionChooseInputStation(m, "honey"), nullptr);
  CharSetGoal(Worker(3, 3), Goal(&hungry, "apple", 0));
  // With the customer spoken for, the choice falls back to the juicer. An input that already holds
  // something is ranked lower but not ruled out.
  EXPECT_EQ(MinionChooseInputStation(m, "apple"), &juicer);
}

TEST_F(MinionTest, PickUpHeadsForTheNearestStockedOutputAndKeepsItsWaypointWithoutOne) {
  // Made first and nearer to the worker, yet empty at the start, so being near must not be enough.
  Station& near = Place("appleTree", -8, -8);
  Station& far = Place("appleTree", 8, 8);
  Minion& m = Worker(-10, -10);
  m.actionDelay = 0;
  MinionTaskStep(m);
  EXPECT_FALSE(m.hasGoal) << "no apples yet";
  // The pause before the worker looks again when nothing was found.
  EXPECT_EQ(m.actionDelay, 5);

  ASSERT_TRUE(StationAddItemToOutputs(far, "apple"));
  // Just the far tree has apples now, so it is chosen over the nearer one.
  MinionTaskStep(m);
  ASSERT_TRUE(m.hasGoal);
  EXPECT_EQ(m.goal->station.Get(), &far);
  EXPECT_EQ(GoalValue(*m.goal), "apple");
  Mover* mover = CharMover(m);
  ASSERT_NE(mover, nullptr);
  ASSERT_TRUE(mover->waypoint);
  EXPECT_EQ(mover->waypoint->obj.Get(), &far);

  ASSERT_TRUE(StationAddItemToOutputs(near, "apple"));
  // The worker already has a goal, but the choice is made again on each pick-up step, so it turns
  // to the nearer tree once that has stock.
  MinionTaskStep(m);
  EXPECT_EQ(m.goal->station.Get(), &near);

  // Empties both trees. With nothing to choose, the worker keeps walking to where it last meant to
  // go.
  ASSERT_TRUE(StationTakeItemFromOutputs(near, "apple"));
  ASSERT_TRUE(StationTakeItemFromOutputs(far, "apple"));
  MinionTaskStep(m);
  EXPECT_EQ(m.goal->station.Get(), &near) << "keeps its last goal and waypoint";
  ASSERT_TRUE(mover->waypoint);
  EXPECT_EQ(mover->waypoint->obj.Get(), &near);
  EXPECT_EQ(m.currentStep->type, 0);
}

TEST_F(MinionTest, DeliveringReleasesThePickUpGoalThenChoosesAndLosesEnergyOnlyWhenEmptied) {
  Station& tree = Place("appleTree", -8, -8);
  Station& juicer = Place("juicer", 0, 0);
  Minion& m = Worker();
  CharAddItemToBag(m, "apple");
  // The state right after a pick-up: the bag is full and the goal still points at the tree.
  CharSetGoal(m, Goal(&tree, "apple", 0));
  Deliver(m);

  // The pick-up goal counts as completed: only released, with the pauses.
  MinionTaskStep(m);
  EXPECT_FALSE(m.hasGoal);
  // Releasing a goal brings the long pause of 30, while choosing a new one below brings the short
  // pause of 5.
  EXPECT_EQ(m.actionDelay, 30);
  EXPECT_TRUE(CharMover(m)->waiting);
  EXPECT_EQ(CharMover(m)->wait, 30);
  // No energy is spent here, because the bag still holds the apple.
  EXPECT_EQ(m.energy, 8);
  // Still delivering: releasing the old goal takes one step and choosing the juicer takes the
  // next.
  EXPECT_EQ(m.currentStep->type, 1);

  MinionTaskStep(m);
  ASSERT_TRUE(m.hasGoal);
  EXPECT_EQ(m.goal->station.Get(), &juicer);
  EXPECT_EQ(m.actionDelay, 5);

  // Still carrying and the input has room: keep going.
  MinionTaskStep(m);
  EXPECT_TRUE(m.hasGoal);

  // Handed over: one point of energy, back to picking up.
  CharBagRemoveItemByIndex(m, 0);
  MinionTaskStep(m);
  EXPECT_FALSE(m.hasGoal);
  EXPECT_EQ(m.energy, 7);
  EXPECT_EQ(m.currentStep->type, 0);
  EXPECT_EQ(m.actionDelay, 30);
}

// A worker refills its last goal's data for the next goal: nothing of the old one may stay.
TEST_F(MinionTest, TheNextGoalIsAsIfFreshWhateverTheLastOneHeld) {
  struct Case {
    const char* what;
    // Spoils the goal while it is in use, before it is released, so the refill has something stale
    // to overwrite.
    void (*stale)(CharGoal& last);
  };
  const Case cases[] = {
      {"flagged completed, another type and index",
       [](CharGoal& g) {
         g.completed = true;
         g.type = kGoalUntilFlagged;
         g.index = 4;
       }},
      {"a long item ID", [](CharGoal& g) { g.valueId = "an item ID past the short buffer"; }},
      {"a customer's goal", [](CharGoal& g) { g = Goal(g.station.Get(), 2, 2); }},
  };
  for (const Case& c : cases) {
    SetUp();
    Station& tree = Place("appleTree", -8, -8);
    Station& juicer = Place("juicer", 0, 0);
    // Stocks the tree so that the pick-up after the hand-over has a target.
    ASSERT_TRUE(StationAddItemToOutputs(tree, "apple"));
    Minion& m = Worker();
    CharAddItemToBag(m, "apple");
    Deliver(m);
    MinionTaskStep(m);
    ASSERT_TRUE(m.hasGoal) << c.what;
    // Makes sure the goal about to be spoiled is the delivery goal, so that the later goal at the
    // tree is a different one.
    ASSERT_EQ(m.goal->station.Get(), &juicer) << c.what;
    c.stale(*m.goal);
    CharBagRemoveItemByIndex(m, 0);
    MinionTaskStep(m);  // handed over: the goal is let go
    ASSERT_FALSE(m.hasGoal) << c.what;
    ASSERT_FALSE(m.goal) << c.what;
    MinionTaskStep(m);  // picking up again, at the tree
    ASSERT_TRUE(m.hasGoal) << c.what;
    const CharGoal fresh = Goal(&tree, "apple", 0);
    EXPECT_EQ(m.goal->station.Get(), &tree) << c.what;
    EXPECT_EQ(m.goal->index, fresh.index) << c.what;
    EXPECT_EQ(m.goal->valueKind, fresh.valueKind) << c.what;
    EXPECT_EQ(m.goal->valueId, fresh.valueId) << c.what;
    EXPECT_EQ(m.goal->completed, fresh.completed) << c.what;
    EXPECT_EQ(GoalType(*m.goal), 0) << c.what;
    // The lookup by station and product has to find the worker at its new target and no longer at
    // the old one. Other workers' choices depend on this.
    EXPECT_EQ(MinionHasThisGoal(&tree, "apple"), &m) << c.what;
    EXPECT_EQ(MinionHasThisGoal(&juicer, "apple"), nullptr) << c.what;
  }
}

TEST_F(MinionTest, AVanishedOrFilledTargetIsLetGoWithoutLosingTheLoad) {
  for (bool vanish : {true, false}) {
    SetUp();
    Station& juicer = Place("juicer", 0, 0);
    Minion& m = Worker();
    CharAddItemToBag(m, "apple");
    CharSetGoal(m, Goal(&juicer, "apple", 0));
    Deliver(m);
    if (vanish) {
      // The frame that follows runs with the juicer gone and may start a pause, which is why
      // actionDelay is put back to 0 below.
      W().Destroy(&juicer);
      Steps(1);
    } else {
      // The other way to lose a target: the juicer stays but has no room left.
      Input* in = StationInputById(juicer, "apple");
      in->count = in->limit;
    }
    m.actionDelay = 0;
    MinionTaskStep(m);
    EXPECT_FALSE(m.hasGoal) << vanish;
    // The apple stays in the bag, so the release costs no energy and the worker goes on
    // delivering.
    EXPECT_EQ(m.bag.count, 1) << vanish;
    EXPECT_EQ(m.energy, 8) << vanish;
    EXPECT_EQ(m.currentStep->type, 1) << vanish;
    // Nowhere to go now: it stands still and tries again later.
    MinionTaskStep(m);
    EXPECT_FALSE(m.hasGoal) << vanish;
    // The waypoint is cleared as well. While delivering, a worker with no target stands still,
    // unlike one picking up, which keeps its last waypoint.
    EXPECT_FALSE(CharMover(m)->waypoint) << vanish;
    EXPECT_EQ(m.actionDelay, 5) << vanish;
  }
}

TEST_F(MinionTest, SleepWaitsOffStationsAndASleeperDoesNoTask) {
  Station& tree = Place("appleTree", 0, 0);
  Minion& m = Worker();
  // The worker and its mover are both put on the tree, the mover one body height lower at the
  // feet, so that they agree when the frame runs.
  m.basex = tree.basex;
  m.basey = tree.basey;
  CharSetWaypoint(m, std::nullopt);
  CharMover(m)->x = m.basex;
  CharMover(m)->y = m.basey + m.bodyHeight;
  // Runs out on the next frame, which is when the worker would fall asleep.
  m.sleepIn = 1;
  // Long enough that no task step runs and moves the worker off the tree.
  m.actionDelay = 1000;
  Steps(1);
  EXPECT_FALSE(m.sleeping) << "lying on the tree is postponed";
  // Not cancelled but put off: the worker tries again in 5 frames.
  EXPECT_EQ(m.sleepIn, 5);

  Minion& away = Worker(-15, -15);
  away.sleepIn = 1;
  // With no pause left a task step would be due, so what stops it is the sleep and not the delay.
  away.actionDelay = 0;
  away.isHired = false;
  Steps(1);
  EXPECT_TRUE(away.sleeping);
  // A sleeper's delay stands still; if it changed over the next 10 frames, the worker would be
  // taking part in the game.
  const int delay = away.actionDelay;
  Steps(10);
  EXPECT_EQ(away.actionDelay, delay) << "no task step while asleep";
  EXPECT_TRUE(CharMover(away)->waiting);
  ASSERT_TRUE(away.bubble);
  EXPECT_EQ(away.bubble->icon, engine::gfx::SpriteFind("sprite_icon_work"));
}

// Going from 1 to 0 energy schedules sleep by chance, so twenty seeds are tried and it must happen
// for some and not for all.
TEST_F(MinionTest, TheLastPointOfEnergySometimesSchedulesSleepWithinTwoToFiveSeconds) {
  int scheduled = 0;
  for (int seed = 1; seed <= 20; ++seed) {
    SetUp();
    engine::Rng().SetSeed(static_cast<std::uint64_t>(seed));
    Place("juicer", 0, 0);
    Minion& m = Worker();
    m.energy = 1;
    // Any set goal will do. With the bag empty it counts as handed over, and the worker itself
    // serves as the target.
    CharSetGoal(m, Goal(&m, "apple", 0));
    Deliver(m);
    MinionTaskStep(m);
    EXPECT_EQ(m.energy, 0);
    // Zero means that no sleep is scheduled, so the range below doesn't apply.
    if (m.sleepIn == 0) continue;
    ++scheduled;
    EXPECT_GE(m.sleepIn, 120);
    EXPECT_LE(m.sleepIn, 300);
    // The wait is drawn in whole seconds of 60 frames: 2 seconds are 120 frames and 5 are 300.
    EXPECT_EQ(m.sleepIn % 60, 0);
  }
  EXPECT_GT(scheduled, 0);
  EXPECT_LT(scheduled, 20);
}

TEST_F(MinionTest, AStoppedGameHoldsTheWorker) {
  Minion& m = Worker();
  // Not zero, so a frame that was wrongly counted would show as 2.
  m.actionDelay = 3;
  SetCharactersRunning(false);
  Steps(1);
  EXPECT_EQ(m.actionDelay, 3);
  EXPECT_TRUE(CharMover(m)->waiting);
}

TEST_F(MinionTest, AWorkerFerriesApplesFromTheTreeIntoTheJuicer) {
  Place("appleTree", -3, 0);
  Station& juicer = Place("juicer", 3, 0);
  Minion& m = Worker(0, 2);
  ASSERT_NE(StationInputById(juicer, "apple"), nullptr);
  // Enough frames for several trips between the tree and the juicer, three columns to either side
  // of the start.
  Steps(1500);
  // Only a hand-over empties the bag, and each emptied bag costs a point.
  EXPECT_LE(m.energy, 6);
  const Output* juice = StationOutputById(juicer, "juice");
  ASSERT_NE(juice, nullptr);
  // Accepts either finished juice or a juicer in state 11, since the run may end before the juice
  // is ready.
  EXPECT_TRUE(juice->count > 0 || juicer.state == 11) << "the juicer got apples to press";
  Json dump;
  m.DumpFields(dump);
  EXPECT_EQ(dump["product"], "apple");
  EXPECT_TRUE(dump.contains("bag"));
  EXPECT_TRUE(dump.contains("energy"));
}

}  // namespace
