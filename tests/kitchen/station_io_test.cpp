// Goods in and out of stations and customers: acceptance, hand-over from a bag, taking out,
// the recipe check and consumption, character inputs and completing order lines.
#include "kitchen/station_io.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/character.h"
#include "engine/engine.h"
#include "engine/gfx/sprite_info.h"
#include "frame/config.h"
#include "frame/pool.h"
#include "frame/stats.h"
#include "kitchen/bag.h"
#include "kitchen/catalogue.h"
#include "kitchen/converter.h"
#include "kitchen/station.h"
#include "tests/kitchen/kitchen_fixture.h"

namespace {

// Builds stations and characters directly in the engine world, calls the transfer functions on
// them and checks the resulting counts, flags and bags. The world is never stepped here, so each
// change comes from the call just made. Recipe tests get their inputs from Place with a recipe,
// while the others add inputs or outputs themselves before moving anything. Give and Held then
// fill and read a station's inputs by good.
class KitchenStationIoTest : public fdtest::KitchenTest {
 protected:
  template <typename T = Station>
  T& Place(const std::string& id, const std::string& recipe = "") {
    // Sets just the ID and runs no setup by kind, so a station without a recipe gets its inputs
    // and outputs from the test body.
    T* s = engine::GetWorld().Create<T>(1000, 1000);
    s->ID = id;
    if (!recipe.empty()) {
      EXPECT_TRUE(StationAddRecipe(*s, recipe));
    }
    return *s;
  }
  // The goods are listed from the bottom of the bag to the top: the last string is the first one
  // offered to a station.
  Character& Carrier(const std::vector<std::string>& goods, int capacity = 10) {
    Character* c = engine::GetWorld().Create<Character>(1000, 1200);
    c->type = 1;
    c->bag.capacity = capacity;
    for (const std::string& g : goods) c->bag.items.push_back(BagItem{g});
    // The items are pushed straight into the vector, so the separate count has to be brought into
    // line by hand.
    c->bag.count = static_cast<int>(c->bag.items.size());
    return *c;
  }
  // Adds one unit per call, so n units need n accepted calls. A failed ASSERT returns from this
  // helper but does not end the calling test.
  static void Give(Station& s, const std::string& good, int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(StationAddItemToInputs(s, good, 1));
  }
  static int Held(Station& s, const std::string& good) {
    const Input* in = StationInputById(s, good);
    // A missing input gives -1, which keeps it apart from an input that exists and holds 0.
    return in ? in->count : -1;
  }
};

TEST_F(KitchenStationIoTest, RecipeLinesBecomeInputsWithFiveTimesTheirCount) {
  auto& pan = Place<Converter>("firePan", "shrooms");
  ASSERT_EQ(pan.inputs.size(), 1u);
  EXPECT_EQ(pan.inputs[0].ID, "shroom");
  // One cooking of this recipe uses 2 shrooms, so the limit is 5 * 2 = 10.
  EXPECT_EQ(pan.inputs[0].limit, 10);
  EXPECT_EQ(pan.inputCount, 1);
  ASSERT_EQ(pan.indicators.size(), 2u);  // one banner per unit
  EXPECT_EQ(pan.indicators[1].index, 1);
  EXPECT_EQ(pan.recipes.size(), 1u);
  auto& juicer = Place<Converter>("juicer", "juice");
  EXPECT_TRUE(juicer.inputs[0].optional && juicer.inputs[1].optional);
  // An unknown recipe is reported by the return value and leaves the two juice inputs as they
  // were.
  EXPECT_FALSE(StationAddRecipe(juicer, "noSuchDish"));
  EXPECT_EQ(juicer.inputs.size(), 2u);
}

TEST_F(KitchenStationIoTest, RecipeCheckAndConsumption) {
  struct Case {
    const char* station;
    const char* recipe;
    std::vector<std::pair<std::string, int>> held;
    bool starts;
    // Expected counts after the attempt. Where cooking does not start they equal what was given,
    // with 0 for a good that was not given, because the check consumes nothing.
    std::vector<std::pair<std::string, int>> left;
  };
  // Optional goods are alternatives and one is spent, in recipe order: 1 apple and 3 carrots leave
  // 0 and 3, while 3 carrots alone leave 2. Required goods must all be present, so 2 apples
  // without flour do not start a pie. The pan turns 3 shrooms into 3 - 2 = 1 left.
  const std::vector<Case> cases = {
      {"juicer", "juice", {{"apple", 1}, {"carrot", 3}}, true, {{"apple", 0}, {"carrot", 3}}},
      {"juicer", "juice", {{"carrot", 3}}, true, {{"apple", 0}, {"carrot", 2}}},
      {"juicer", "juice", {}, false, {{"apple", 0}, {"carrot", 0}}},
      {"pieOven", "applePie", {{"apple", 2}}, false, {{"apple", 2}, {"flour", 0}}},
      {"pieOven", "applePie", {{"apple", 1}, {"flour", 1}}, true, {{"apple", 0}, {"flour", 0}}},
      {"firePan", "shrooms", {{"shroom", 1}}, false, {{"shroom", 1}}},
      {"firePan", "shrooms", {{"shroom", 3}}, true, {{"shroom", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.station) + " " + std::to_string(c.held.size()));
    auto& s = Place<Converter>(c.station, c.recipe);
    for (const auto& [good, n] : c.held) Give(s, good, n);
    const bool has = StationHasEverythingFor(s, s.recipes[0]);
    EXPECT_EQ(has, c.starts);
    // Cooking is started only after the check has passed; the 0 is the index of the station's sole
    // recipe.
    if (has) {
      StationStartCooking(s, 0);
      EXPECT_EQ(s.state, kConverterCooking);
      EXPECT_EQ(s.recipe, 0);
    }
    for (const auto& [good, n] : c.left) EXPECT_EQ(Held(s, good), n) << good;
  }
}

TEST_F(KitchenStationIoTest, OptionalGoodsNeverStandInForARequiredOne) {
  auto& juicer = Place<Converter>("juicer", "juice");
  // The juicer's own recipe has two optional goods, so a recipe with one required and one optional
  // good is built by hand and checked against the same inputs.
  Recipe mixed;
  RecipeInputAdd(mixed, "apple", 1, false);
  RecipeInputAdd(mixed, "carrot", 1, true);
  Give(juicer, "carrot", 3);
  EXPECT_FALSE(StationHasEverythingFor(juicer, mixed));
  // The check also leaves a mark on the station: the input of the missing required good is flagged
  // as lacking.
  EXPECT_TRUE(juicer.inputs[0].lacking);
  Give(juicer, "apple", 1);
  EXPECT_TRUE(StationHasEverythingFor(juicer, mixed));
}

TEST_F(KitchenStationIoTest, FullInputRefusesItsGoodButTakesOthers) {
  auto& juicer = Place<Converter>("juicer", "juice");
  Give(juicer, "apple", 5);
  // The fifth apple reaches the limit of 5 and sets the flag. Fullness belongs to the single
  // input, so carrots are still taken.
  EXPECT_TRUE(juicer.inputs[0].isFull);
  EXPECT_FALSE(StationTakesInput(juicer, "apple"));
  EXPECT_TRUE(StationTakesInput(juicer, "carrot"));
  Character& apples = Carrier({"apple", "apple"});
  EXPECT_FALSE(StationTakeItemFomChar(juicer, apples));
  // A refused hand-over must leave both sides alone, otherwise the good would vanish from the bag
  // without arriving.
  EXPECT_EQ(apples.bag.items.size(), 2u);
  EXPECT_EQ(Held(juicer, "apple"), 5);
}

TEST_F(KitchenStationIoTest, HandOverMovesTheTopmostTakenGoodOnePerCall) {
  auto& pan = Place<Converter>("firePan", "shrooms");
  Character& chef = Carrier({"shroom", "apple", "shroom", "apple"});
  std::string moved;
  // The search runs from the top of the bag: the apple at index 3 is skipped and the shroom at
  // index 2 moves, leaving shroom, apple, apple.
  ASSERT_TRUE(StationTakeItemFomChar(pan, chef, &moved));
  EXPECT_EQ(moved, "shroom");
  ASSERT_EQ(chef.bag.items.size(), 3u);
  EXPECT_EQ(chef.bag.items[2].ID, "apple");  // the top apple stays: the pan does not take it
  EXPECT_EQ(chef.bag.items[1].ID, "apple");
  EXPECT_EQ(Held(pan, "shroom"), 1);
  EXPECT_GT(pan.squish, 0);
  ASSERT_TRUE(StationTakeItemFomChar(pan, chef));
  // Two calls have used up both shrooms; with only apples left, the third call moves nothing.
  EXPECT_FALSE(StationTakeItemFomChar(pan, chef));
  EXPECT_EQ(Held(pan, "shroom"), 2);
  EXPECT_EQ(chef.bag.items.size(), 2u);
}

TEST_F(KitchenStationIoTest, BinTakesEverythingAndCountsIt) {
  auto& bin = Place("recyclingBin");
  StationAddInput(bin, "any");
  Character& chef = Carrier({"apple", "juice", "coinless"});
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(StationTakeItemFomChar(bin, chef)) << i;
  EXPECT_TRUE(chef.bag.items.empty());
  EXPECT_EQ(StatRun("itemsBinned"), 3);
  EXPECT_EQ(bin.inputs[0].count, 0);  // destroyed, counted nowhere
  // The soft-lock question: only the bin would take it, so nobody does.
  EXPECT_TRUE(StationTakesInput(Station::StaticKind(), "apple"));
  // The last argument leaves the bin out of the search across placed stations. Once a juicer with
  // an apple input exists, the same question is answered with yes.
  EXPECT_FALSE(StationTakesInput(Station::StaticKind(), "apple", true));
  auto& juicer = Place<Converter>("juicer", "juice");
  (void)juicer;
  EXPECT_TRUE(StationTakesInput(Station::StaticKind(), "apple", true));
}

TEST_F(KitchenStationIoTest, CharacterInputKeepsItsLimitAndNoDuplicates) {
  auto& table = Place("guestTable");
  // The 2 is the character type let in and the final 3 is the number of places.
  StationAddObjectInput(table, 2, 0, 0, 3);
  std::vector<Character*> guests;
  for (int i = 0; i < 4; ++i) {
    Character* g = engine::GetWorld().Create<Character>(900 + 10 * i, 1000);
    g->type = 2;
    guests.push_back(g);
  }
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(StationAcceptsChar(table, *guests[i])) << i;
    ASSERT_TRUE(StationAddObjectToInputs(table, 2, *guests[i])) << i;
  }
  EXPECT_FALSE(StationAddObjectToInputs(table, 2, *guests[0]));
  EXPECT_FALSE(StationAcceptsChar(table, *guests[3]));
  EXPECT_EQ(table.inputs[0].count, 3);
  EXPECT_TRUE(table.inputs[0].isFull);
  // Leaving lowers the count from 3 to 2, so the fourth guest, refused a moment ago, is accepted.
  StationRemoveObjectFromInputs(table, *guests[1]);
  EXPECT_FALSE(InputHasObject(table.inputs[0], *guests[1]));
  EXPECT_EQ(table.inputs[0].count, 2);
  EXPECT_TRUE(StationAcceptsChar(table, *guests[3]));
}

TEST_F(KitchenStationIoTest, GoalOnThisStationCompletesOnEntry) {
  auto& table = Place("guestTable");
  StationAddObjectInput(table, 2);
  Character* g = engine::GetWorld().Create<Character>(900, 1000);
  g->type = 2;
  CharGoal goal;
  goal.station = &table;
  goal.valueKind = GoalValueKind::kNumber;
  goal.valueNumber = 2;
  // The goal is copied into the character, so the result has to be read from g->goal and not from
  // the local variable.
  g->goal = goal;
  g->hasGoal = true;
  ASSERT_TRUE(StationAddObjectToInputs(table, 2, *g));
  EXPECT_TRUE(g->goal->completed);
}

TEST_F(KitchenStationIoTest, TakingOutNeedsTheWholeAmount) {
  auto& tree = Place("appleTree");
  StationAddOutput(tree, "apple", 240, 3);
  ASSERT_TRUE(StationAddItemToOutputs(tree, "apple"));
  EXPECT_TRUE(tree.hasOutput);
  // With 1 apple held, a request for 2 fails as a whole and does not hand out the one that is
  // there.
  EXPECT_FALSE(StationTakeItemFromOutputs(tree, "apple", 2));
  EXPECT_EQ(tree.outputs[0].count, 1);
  EXPECT_TRUE(StationTakeItemFromOutputs(tree, "apple", 1));
  // Taking the last apple has to update the station's flag as well as the output's own isEmpty.
  EXPECT_FALSE(tree.hasOutput);
  EXPECT_TRUE(tree.outputs[0].isEmpty);
  EXPECT_FALSE(StationAddItemToOutputs(tree, "pear"));
  EXPECT_FALSE(StationTakeItemFromInputs(tree, "apple"));
}

TEST_F(KitchenStationIoTest, OrderLineDisappearsAfterItsLastDelivery) {
  auto& table = Place("guestTable");
  Character* g = engine::GetWorld().Create<Character>(900, 1000);
  // The 2 is the number of deliveries the line expects, and passing an owner makes it a guest
  // input.
  StationAddInput(table, "juice", 0, 2, 0, g);
  StationAddInput(table, "bread", 0, 1, 0, g);
  ASSERT_TRUE(table.inputs[0].isGuestInput);
  ASSERT_TRUE(StationAddItemToInputs(table, "juice"));
  ASSERT_EQ(table.inputs.size(), 2u);
  EXPECT_EQ(table.inputs[0].uses, 1);
  ASSERT_TRUE(StationAddItemToInputs(table, "juice"));
  // The second delivery uses up the line and erases it, so bread moves from index 1 to index 0.
  // Indexes into the inputs do not survive a final delivery.
  ASSERT_EQ(table.inputs.size(), 1u);
  EXPECT_EQ(table.inputs[0].ID, "bread");
  EXPECT_FALSE(StationAddItemToInputs(table, "juice"));
}

TEST_F(KitchenStationIoTest, OrderLineGoesToTheNearestOwner) {
  auto& table = Place("guestTable");
  Character* far = engine::GetWorld().Create<Character>(0, 0);
  Character* near = engine::GetWorld().Create<Character>(1000, 1150);
  StationAddInput(table, "juice", 0, 1, 0, far);
  StationAddInput(table, "juice", 0, 1, 0, near);
  Character& chef = Carrier({});
  // The chef stands at (1000, 1200), 50 from one owner and about 1562 from the other. Without a
  // character to measure from, the first matching line wins, which is the far one.
  EXPECT_EQ(StationInputById(table, "juice", &chef)->owner.Get(), near);
  EXPECT_EQ(StationInputById(table, "juice")->owner.Get(), far);
  std::vector<Station*> found;
  StationsFindAllByInput("juice", found);
  // Two lines of the table ask for juice, but the station is listed once.
  ASSERT_EQ(found.size(), 1u);
  // The vector still holds the table from the previous search, so an empty result also shows that
  // the call clears it first.
  StationsFindAllByInput("juice", found, "juicer");
  EXPECT_TRUE(found.empty());
}

}  // namespace
