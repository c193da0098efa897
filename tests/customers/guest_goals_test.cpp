// The customer's goal machine: choosing an entrance, table or stand, queueing, being turned away
// by a table that filled up, seating, the no-order path and goals whose target vanished.
#include "customers/guest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "customers/order_callbacks.h"
#include "tests/customers/customers_fixture.h"

namespace {

// Drives customers through their goals on small maps and checks where each one heads, waits, sits
// or leaves. Tests place stations, make customers either bare or through the spawn path, and then
// call the choosing and goal functions directly or advance the game with Steps. A customer's
// goalIndex tells how far it has got: 2 on the way to an entrance, 3 looking for a table, 4
// seated, 9 tipping and 6 leaving. Its goal names the station it is bound for and what it waits
// for there. Tests that loop over cases with fresh stations call SetUp again first, because the
// choice looks at every station and every other customer's goal.
class GuestGoalsTest : public fdtest::CustomersTest {
 public:
  // A customer that exists only to stand in a place or head somewhere.
  Guest& Extra(double x = 500, double y = 500) {
    // Created directly, not by SpawnGuest, so it skips the set-up of a spawned customer. The world
    // owns it and the caller gets a reference.
    Guest* g = W().Create<Guest>(x, y);
    return *g;
  }
};

// Two equal tables are offered and the one made first wins unless the case spoils it. Input 2 is
// the seat, so each case alters that input, one of its places or somebody's goal for it.
TEST_F(GuestGoalsTest, TheChoiceSkipsFullTakenAndSpokenForStations) {
  struct Case {
    const char* what;
    std::function<void(GuestGoalsTest&, Station& a, Guest& self)> arrange;
    // False means the second table must be chosen, not that no table is found.
    bool choosesA;
  };
  const Case cases[] = {
      {"both free: the first made", [](GuestGoalsTest&, Station&, Guest&) {}, true},
      {"its seat input is full",
       [](GuestGoalsTest& t, Station& a, Guest&) {
         // ASSERT_TRUE in a lambda leaves just the lambda, so after a failure here the case still
         // runs on to its EXPECT_EQ.
         ASSERT_TRUE(StationAddObjectToInputs(a, 2, t.Extra()));
       },
       false},
      {"its only place is held by someone",
       [](GuestGoalsTest& t, Station& a, Guest&) {
         // Writes the place itself and leaves the input's count alone, so the choice has to look
         // at who holds the places as well as at how full the input is.
         StationGetInputStack(a, 2)->positions[0].obj = &t.Extra();
       },
       false},
      {"another customer heads there",
       [](GuestGoalsTest& t, Station& a, Guest&) {
         // The same value the chooser asks for, input 2, so this goal speaks for the table's one
         // seat.
         CharSetGoal(t.Extra(), Goal(&a, 2, 2));
       },
       false},
      {"the chooser itself heads there",
       [](GuestGoalsTest&, Station& a, Guest& self) { CharSetGoal(self, Goal(&a, 2, 2)); }, true},
      {"another customer heads there for something else",
       [](GuestGoalsTest& t, Station& a, Guest&) {
         // The value is an item and not input 2, so this customer doesn't compete for the seat.
         CharSetGoal(t.Extra(), Goal(&a, "apple", 0));
       },
       true},
      {"a parked customer held its place",
       [](GuestGoalsTest& t, Station& a, Guest&) {
         // The seat still refers to this customer when it is removed below. A customer back in the
         // pool must not keep a table closed.
         Guest* parked = SpawnGuest(100, 100);
         StationGetInputStack(a, 2)->positions[0].obj = parked;
         // The mover goes first because it is looked up through the customer.
         InstanceRemove(CharMover(*parked));
         InstanceRemove(parked);
       },
       true},
  };
  for (const Case& c : cases) {
    // Starts each case afresh; a table left by the previous case would have been made earlier and
    // could win the choice.
    SetUp();
    Station& a = Place("guestTable", 0, 0);
    Station& b = Place("guestTable", 5, 0);
    Guest& self = Extra();
    c.arrange(*this, a, self);
    Station* chosen = GuestChooseInputStation(&self, 2, "guestTable");
    EXPECT_EQ(chosen, c.choosesA ? &a : &b) << c.what;
  }
}

// A goal set in place on the last goal's data must read exactly like a goal made anew.
TEST_F(GuestGoalsTest, AGoalRefilledFromTheLastOnesDataIsLikeANewGoal) {
  Station& table = Place("guestTable", 0, 0);
  Station& stand = Place("stand", 5, 0);
  // One customer goes through all the steps, so each goal is written over what the step before
  // left and the order of the rows matters.
  Guest& g = Extra();
  // The station, value and type describe the new goal, while before acts on the old one.
  struct Step {
    const char* what;
    std::function<void(Guest&)> before;  // what happens to the old goal first
    Station* station;
    Json value;
    int type;
  };
  // Rows alternate between a number and an item ID. The first leaves 2 with type 2, the second
  // completes and clears that goal and sets "apple" with type 0, and the third writes 2 over the
  // text. A leftover from the other kind of value would show in the comparison.
  const Step steps[] = {
      {"the first goal", [](Guest&) {}, &table, 2, 2},
      {"after a completed one was cleared",
       [](Guest& c) {
         // Completed first and cleared second, so a flag surviving in reused data would make the
         // next goal look finished at once.
         c.goal->completed = true;
         CharSetGoal(c, std::nullopt);
       },
       &stand, "apple", 0},
      {"over one still set", [](Guest&) {}, &table, 2, 2},
      {"over one with a long item ID",
       [&](Guest& c) { CharSetGoal(c, &stand, "a_rather_long_item_identifier", 0); }, &stand,
       "pie", 0},
      {"over a flagged one without a value",
       [](Guest& c) {
         // Leaves both the missing value and the flag for the refill to overwrite; CharSetGoal is
         // not asked to clear anything in between.
         c.goal->valueKind = GoalValueKind::kNone;
         c.goal->completed = true;
       },
       &table, 2, 2},
      {"after a goal dropped by hand",
       [](Guest& c) {
         // The goal and hasGoal are separate fields, so dropping a goal by hand means resetting
         // both.
         c.goal.reset();
         c.hasGoal = false;
       },
       &stand, 2, 2},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.before(g);
    CharSetGoal(g, s.station, s.value, s.type);
    // Built from the same three arguments, so the expected fields follow Goal and aren't spelled
    // out per row.
    const CharGoal fresh = Goal(s.station, s.value, s.type);
    ASSERT_TRUE(g.hasGoal && g.goal);
    EXPECT_EQ(g.goal->station.Get(), s.station);
    EXPECT_EQ(g.goal->index, fresh.index);
    EXPECT_EQ(g.goal->valueKind, fresh.valueKind);
    EXPECT_EQ(g.goal->valueNumber, fresh.valueNumber);
    EXPECT_EQ(g.goal->valueId, fresh.valueId);
    EXPECT_EQ(g.goal->type, fresh.type);
    EXPECT_EQ(g.goal->completed, fresh.completed);
    EXPECT_EQ(GoalIsCompleted(g.goal), GoalIsCompleted(std::optional<CharGoal>(fresh)));
  }
}

// The customers' and workers' steps give the value typed: the goal must be the one its JSON value
// makes, refilled over any earlier goal, and count among the customers alike.
TEST_F(GuestGoalsTest, ATypedValueMakesTheGoalItsJsonMakesAndCountsAlike) {
  Station& table = Place("guestTable", 0, 0);
  Station& stand = Place("stand", 5, 0);
  struct Case {
    const char* what;
    Json value;
    // Calls CharSetGoal with a plain int, a std::string or a string literal instead of Json.
    std::function<void(Guest&)> typed;
    Json before;  // the value of the goal it is refilled over; null: none
  };
  // The first three rows cover each argument type on a customer without a goal. The last two
  // refill across kinds, a number over text and text over a number.
  const Case cases[] = {
      {"an input number", 2, [&](Guest& g) { CharSetGoal(g, &table, 2, kGoalUntilFlagged); },
       nullptr},
      {"an item ID", "apple",
       [&](Guest& g) { CharSetGoal(g, &table, std::string("apple"), kGoalUntilFlagged); }, nullptr},
      {"an item ID as text", "pie",
       [&](Guest& g) { CharSetGoal(g, &table, "pie", kGoalUntilFlagged); }, nullptr},
      {"a number over a long ID", 2,
       [&](Guest& g) { CharSetGoal(g, &table, 2, kGoalUntilFlagged); },
       "a_rather_long_item_identifier"},
      {"an ID over a number", "apple",
       [&](Guest& g) { CharSetGoal(g, &table, "apple", kGoalUntilFlagged); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both customers keep their goals after the loop and the counts at the end depend on them:
    // five cases leave ten goals on the table. Another case with a number would raise the expected
    // 4 by two.
    Guest& viaJson = Extra();
    Guest& viaType = Extra();
    if (!c.before.is_null()) {
      for (Guest* g : {&viaJson, &viaType}) {
        // The old goal differs in station, type and flag as well as in value, so a field that one
        // of the two paths fails to overwrite makes them disagree.
        CharSetGoal(*g, &stand, c.before, kGoalUntilFull);
        g->goal->completed = true;
      }
    }
    CharSetGoal(viaJson, &table, c.value, kGoalUntilFlagged);
    c.typed(viaType);
    ASSERT_TRUE(viaType.hasGoal && viaType.goal);
    const CharGoal& want = *viaJson.goal;
    const CharGoal& got = *viaType.goal;
    EXPECT_EQ(got.station.Get(), want.station.Get());
    EXPECT_EQ(got.index, want.index);
    EXPECT_EQ(got.valueKind, want.valueKind);
    EXPECT_EQ(got.valueNumber, want.valueNumber);
    EXPECT_EQ(got.valueId, want.valueId);
    EXPECT_EQ(got.type, want.type);
    EXPECT_EQ(got.completed, want.completed);
    EXPECT_EQ(engine::JsonDump(GoalDump(viaType.goal)), engine::JsonDump(GoalDump(viaJson.goal)));
  }
  // Four customers head for the table with 2, six with an ID.
  const Guest* one = nullptr;
  // Picks the first customer found whose goal holds a number. It serves below as the one to leave
  // out of the count.
  W().Each<Guest>([&](Guest& g) {
    if (!one && g.goal && g.goal->valueKind == GoalValueKind::kNumber) one = &g;
  });
  ASSERT_NE(one, nullptr);
  // Customers head for the table with 2 but nobody does with 3, so the typed and the JSON count
  // must also agree when there is nothing to find.
  for (int number : {2, 3}) {
    SCOPED_TRACE(number);
    // The cast gives both entries the same type, which the braced list needs in order to be
    // deduced.
    for (const Guest* except : {static_cast<const Guest*>(nullptr), one})
      EXPECT_EQ(GuestsCountWithThisGoal(&table, number, except),
                GuestsCountWithThisGoal(&table, Json(number), except));
  }
  // Two customers from each of the two number cases, with nobody left out.
  EXPECT_EQ(GuestsCountWithThisGoal(&table, 2), 4);
}

// The goal's value goes in as JSON and comes out the same in the dump; what is neither a whole
// number nor a string is no value, and the goal then waits on nothing.
TEST_F(GuestGoalsTest, AGoalsValueReadsBackAsItWasGivenAndABadOneIsNone) {
  Station& table = Place("guestTable", 0, 0);
  struct Case {
    const char* what;
    Json value;
    Json back;  // what the dump shows
    bool matches2, matchesApple;
  };
  // A fraction is not cut down to a whole number: 2.5 reads back as null and doesn't match 2. Nor
  // is the 2 inside a record dug out.
  const Case cases[] = {
      {"an input number", 2, 2, true, false},
      {"an item ID", "apple", "apple", false, true},
      {"none", nullptr, nullptr, false, false},
      {"a fraction", 2.5, nullptr, false, false},
      {"a record", Json{{"value", 2}}, nullptr, false, false},
  };
  for (const Case& c : cases) {
    const CharGoal g = Goal(&table, c.value, kGoalUntilFlagged);
    EXPECT_EQ(engine::JsonDump(GoalValue(g)), engine::JsonDump(c.back)) << c.what;
    EXPECT_EQ(GoalValueIs(g, 2), c.matches2) << c.what;
    EXPECT_EQ(GoalValueIs(g, "apple"), c.matchesApple) << c.what;
    // Null matches exactly the goals that read back as null, so a rejected value can't be told
    // from one never given.
    EXPECT_EQ(GoalValueIs(g, nullptr), c.back.is_null()) << c.what;
    EXPECT_EQ(GoalType(g), kGoalUntilFlagged) << c.what;
    const Json dump = GoalDump(std::optional<CharGoal>(g));
    EXPECT_EQ(dump["value"], c.back) << c.what;
    EXPECT_EQ(dump["completed"], false) << c.what << ": a seat goal waits for its flag";
  }
}

// A level 2 table stays open while one customer heads there and closes when two do: the first goal
// leaves one place, the second none.
TEST_F(GuestGoalsTest, ALevelTwoTableTakesTwoHeadingThereAndOnlyEntrancesCountAsEntrances) {
  Station& table = Place("guestTable", 0, 0, 2);
  Guest& one = Extra();
  Guest& two = Extra();
  EXPECT_EQ(GuestChooseInputStation(&one, 2, "guestTable"), &table);
  CharSetGoal(one, Goal(&table, 2, 2));
  EXPECT_EQ(GuestChooseInputStation(&two, 2, "guestTable"), &table);
  CharSetGoal(two, Goal(&table, 2, 2));
  // With no chooser there is no goal of its own to leave out, so both goals count and the table is
  // full.
  EXPECT_EQ(GuestChooseInputStation(nullptr, 2, "guestTable"), nullptr);
  // Asked for before an entrance exists, to show that another kind of station is not offered in
  // its place.
  EXPECT_EQ(GuestChooseInputStation(nullptr, 2, "entrance"), nullptr);
  Station& entrance = Place("entrance", 0, 8);
  EXPECT_EQ(GuestChooseInputStation(nullptr, 2, "entrance"), &entrance);
  EXPECT_EQ(GuestChooseInputStation(nullptr, 2, "nowhere"), nullptr);
}

// Follows one customer through every stage. Each waiting loop has a cap on frames, so a customer
// that gets stuck fails the assertion after it and does not hang the test.
TEST_F(GuestGoalsTest, FromTheBottomEdgeThroughTheQueueToASeat) {
  Station& entrance = Place("entrance", 0, 8);
  Guest& g = Spawn(entrance.x + 200, entrance.y + 900);
  // Above the 3 to 3.5 a spawned customer gets, which shortens the walk.
  g.mSpeedMax = 5;
  // Ends any hold on the mover so that the walk can begin at once.
  CharMover(g)->waiting = false;
  Steps(1);
  ASSERT_TRUE(g.hasGoal);
  EXPECT_EQ(g.goal->station.Get(), &entrance);
  EXPECT_FALSE(g.isRoaming);
  for (int i = 0; i < 600 && g.goalIndex == 2; ++i) Steps(1);
  ASSERT_EQ(g.goalIndex, 3);
  EXPECT_EQ(g.station.Get(), &entrance);
  EXPECT_TRUE(InputHasObject(entrance.inputs[0], g));
  // Still the full 30 because the loop stops on the very frame the stage changes, before the pause
  // has counted down.
  EXPECT_EQ(g.actionDelay, 30);  // early customers pause briefly
  ASSERT_TRUE(g.hasBubble);
  EXPECT_EQ(g.bubble->icon, engine::gfx::SpriteFind("sprite_icon_table"));
  // No table: it waits in the queue and asks again every 20 to 40 frames.
  Steps(60);
  EXPECT_EQ(g.goalIndex, 3);
  EXPECT_FALSE(g.hasGoal);
  // After 60 frames the customer may be anywhere between two tries, so the check is a range and
  // not a value.
  EXPECT_GE(g.actionDelay, 0);
  EXPECT_LE(g.actionDelay, 40);

  Station& table = Place("guestTable", 4, 4);
  // The longest gap between two tries is 40 frames, so 60 must contain one.
  for (int i = 0; i < 60 && !g.hasGoal; ++i) Steps(1);
  ASSERT_TRUE(g.hasGoal);
  EXPECT_EQ(g.goal->station.Get(), &table);
  // The place in the queue is given up when the table is chosen, not on reaching it, which makes
  // room for the next customer.
  EXPECT_FALSE(InputHasObject(entrance.inputs[0], g)) << "left the queue";
  const Mover& m = *CharMover(g);
  EXPECT_TRUE(m.waiting);
  EXPECT_GE(m.wait, 29);
  EXPECT_LE(m.wait, 90);
  for (int i = 0; i < 900 && g.goalIndex == 3; ++i) Steps(1);
  ASSERT_EQ(g.goalIndex, 4);
  EXPECT_EQ(g.station.Get(), &table);
  EXPECT_EQ(StationGetInputStack(table, 2)->positions[0].obj.Get(), &g);
  EXPECT_FALSE(g.hasGoal);
}

TEST_F(GuestGoalsTest, ATableThatFillsUpOnTheWayTurnsTheCustomerAwayToAnother) {
  Station& first = Place("guestTable", 0, 0);
  Guest& g = Spawn(first.x, first.y + 900);
  // Put straight into the stage that looks for a table, so no entrance is needed.
  g.goalIndex = 3;
  g.isRoaming = false;
  g.mSpeedMax = 5;
  Steps(1);
  ASSERT_TRUE(g.hasGoal);
  ASSERT_EQ(g.goal->station.Get(), &first);
  CharMover(g)->waiting = false;
  // Someone else sits down first.
  Guest& quicker = Extra(first.x, first.y - 60);
  Seat(quicker, first);
  quicker.goalIndex = 0;
  // Made after the customer has its goal, so the first table was the one table it could have
  // picked.
  Station& second = Place("guestTable", 12, 0);
  bool turnedAway = false;
  // Being turned away is a passing state, no goal with a pause running, and the end result doesn't
  // show it. It is therefore looked for after every frame until the second table becomes the goal.
  for (int i = 0; i < 600 && !(g.hasGoal && g.goal->station.Get() == &second); ++i) {
    Steps(1);
    if (!g.hasGoal && g.actionDelay > 0) turnedAway = true;
  }
  EXPECT_TRUE(turnedAway);
  ASSERT_TRUE(g.hasGoal);
  EXPECT_EQ(g.goal->station.Get(), &second);
  EXPECT_EQ(g.goalIndex, 3);
  EXPECT_FALSE(InputHasObject(first.inputs[0], g));
}

// Frames count from the end of the 60-frame pause: the first try to order comes on the 30th, the
// customer still sits on the 60th and it leaves on the 61st. The run with a juicer is the control,
// ordering on that first try and staying.
TEST_F(GuestGoalsTest, WithNoDishToOrderASeatedCustomerLeavesOnThe61stActiveFrame) {
  for (bool dishes : {false, true}) {
    SetUp();
    Station& table = Place("guestTable", 0, 0);
    // The juicer supplies a dish to order; without it there is nothing to choose from.
    if (dishes) Place("juicer", 6, 0);
    Guest& g = Spawn(table.x, table.y);
    Seat(g, table);
    g.actionDelay = 60;  // the arrival pause
    Steps(60 + 29);
    EXPECT_FALSE(g.hasOrder);
    Steps(1);  // maxWait 30: the first try
    EXPECT_EQ(g.hasOrder, dishes);
    Steps(30);
    EXPECT_EQ(g.goalIndex, 4) << dishes;
    Steps(1);
    EXPECT_EQ(g.goalIndex, dishes ? 4 : 6) << dishes;
    if (!dishes) {
      EXPECT_FALSE(InputHasObject(table.inputs[0], g));
      ASSERT_TRUE(CharMover(g)->waypoint.has_value());
      // The walk out ends in this callback, so its presence shows the customer was really sent to
      // the exit.
      EXPECT_EQ(CharMover(g)->waypoint->callback, &GuestExitReached);
    }
  }
}

TEST_F(GuestGoalsTest, ALeavingCustomerCrossingTheBottomGoesBackToThePoolWithItsMover) {
  // Starts 200 above the bottom edge, near enough to cross it well within the 400 frames.
  Guest& g = Spawn(2000, GetCamera()->gameBottom - 200);
  CharMover(g)->waiting = false;
  g.mSpeedMax = 8;
  CharLeave(g, false);
  for (int i = 0; i < 400 && g.IsActive(); ++i) Steps(1);
  EXPECT_FALSE(g.IsActive());
  EXPECT_TRUE(g.destroyed);
  EXPECT_EQ(W().Count<Mover>(), 0);
  // Its place in the pool is taken by the next one.
  EXPECT_EQ(&Spawn(), &g);
}

TEST_F(GuestGoalsTest, ReachingTheExitPointParksTheCustomerAndItsMoverInThePool) {
  Camera& cam = *GetCamera();
  Guest& g = Spawn(2000, cam.gameBottom - 400);
  CharMover(g)->waiting = false;
  g.mSpeedMax = 10;
  CharLeave(g, true);
  cam.gameBottom += 5000;  // so only the exit point itself can end the walk
  // Fetched before the walk, since the mover has to be checked after the customer has let go of
  // the world.
  Mover* m = CharMover(g);
  for (int i = 0; i < 400 && g.IsActive(); ++i) Steps(1);
  EXPECT_FALSE(g.IsActive());
  EXPECT_TRUE(g.destroyed);
  EXPECT_TRUE(m->destroyed);
  EXPECT_EQ(W().Count<Mover>(), 0);
  Guest& next = Spawn();
  EXPECT_EQ(&next, &g);
  EXPECT_EQ(CharMover(next), m);
}

TEST_F(GuestGoalsTest, AGoalWhoseStationVanishedIsOverAndTheCustomerChoosesAgain) {
  Station& entrance = Place("entrance", 0, 8);
  Guest& g = Spawn(entrance.x, entrance.y + 900);
  Steps(1);
  ASSERT_TRUE(g.hasGoal);
  // The customer is still on its way, so its goal now points at a station that no longer exists.
  W().Destroy(&entrance);
  // True before another frame has run: a goal without its station counts as over, which keeps the
  // customer from waiting for ever.
  EXPECT_TRUE(GoalIsCompleted(g.goal));
  Steps(2);
  EXPECT_FALSE(g.hasGoal);
  // Stays at 2 because losing the entrance is not the same as reaching it; the customer chooses
  // again instead of moving on.
  EXPECT_EQ(g.goalIndex, 2);
  EXPECT_EQ(g.station.Get(), nullptr);
  Station& other = Place("entrance", 6, 8);
  for (int i = 0; i < 200 && !g.hasGoal; ++i) Steps(1);
  ASSERT_TRUE(g.hasGoal);
  EXPECT_EQ(g.goal->station.Get(), &other);
}

TEST_F(GuestGoalsTest, ATipperWithoutAJarLeavesAtOnceAndWithOneWalksToIt) {
  Station& table = Place("guestTable", 0, 0);
  Guest& g = Spawn(table.x, table.y);
  Seat(g, table);
  g.goalIndex = 9;
  Steps(1);
  EXPECT_EQ(g.goalIndex, 6);

  // Starts over so that the seated customer and its table play no part in the second half.
  SetUp();
  Station& jar = Place("tipJar", 6, 0);
  Guest& tipper = Spawn(jar.x - 400, jar.y);
  CharMover(tipper)->waiting = false;
  tipper.goalIndex = 9;
  tipper.spent = 30;
  Steps(1);
  ASSERT_TRUE(tipper.hasGoal);
  EXPECT_EQ(tipper.goal->station.Get(), &jar);
  ASSERT_TRUE(CharMover(tipper)->waypoint.has_value());
  // The customer stops 120 below the jar's base point and not on the jar itself.
  EXPECT_EQ(CharMover(tipper)->waypoint->y, jar.basey + 120);
  for (int i = 0; i < 600 && tipper.goalIndex == 9; ++i) Steps(1);
  EXPECT_EQ(tipper.goalIndex, 6);  // tipped and on its way out
  EXPECT_FALSE(tipper.hasGoal);
}

}  // namespace
