// Converters: the idle check every 31 steps, cooking time, a full output stack, breakdown pause
// and the stand's display.
#include "kitchen/converter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/gfx/sprite_info.h"
#include "frame/config.h"
#include "frame/pool.h"
#include "frame/stats.h"
#include "kitchen/catalogue.h"
#include "kitchen/item.h"
#include "kitchen/stacks.h"
#include "kitchen/station_io.h"
#include "kitchen/trigger_callbacks.h"
#include "kitchen/triggers.h"
#include "kitchen/zones.h"
#include "characters/character.h"
#include "tests/kitchen/kitchen_fixture.h"

namespace {

// Drives converters through their cycle: an idle check finds the ingredients of a recipe, cooking
// runs for a fixed time, and the dish goes to the output stack, whose free places decide whether
// another dish may be started. Make builds a converter with its stack connected, and the helpers
// count the steps until a state is reached and the dishes lying on the stack. Time moves only
// through the world's steps, so the tests are mostly about exact step counts. The stand goes
// through the same checks without a recipe.
class KitchenConverterTest : public fdtest::KitchenTest {
 protected:
  void SetUp() override {
    KitchenTest::SetUp();
    RunStats() = Json{{"outputs", Json::object()}};
  }
  // The same number of places goes to the output and to its stack. An empty recipe is left out,
  // which is how the stand is made; its inputs are then added by the test.
  Converter& Make(const std::string& id, const std::string& recipe, const std::string& dish,
                  int places = 3) {
    Converter* c = engine::GetWorld().Create<Converter>(1000, 1000);
    c->ID = id;
    c->basex = c->x;
    c->basey = c->y;
    if (!recipe.empty()) StationAddRecipe(*c, recipe);
    Output& out = StationAddOutput(*c, dish, 0, places);
    OutputConnectStack(out, std::make_shared<StackRegular>(c, places));
    return *c;
  }
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) engine::GetWorld().Step();
  }
  // Steps until the converter's state becomes `state`; the steps taken, -1 past the limit.
  static int StepsUntilState(const Converter& c, int state, int limit = 1000) {
    // Steps before it looks, so a converter already in the wanted state still costs a step and 0
    // is never returned.
    for (int i = 1; i <= limit; ++i) {
      engine::GetWorld().Step();
      if (c.state == state) return i;
    }
    return -1;
  }
  static int OnStack(const Converter& c) {
    int n = 0;
    for (const ObjPos& p : c.outputs[0].stack->positions)
      if (StackPosIsTaken(*c.outputs[0].stack, p)) ++n;
    return n;
  }
};

TEST_F(KitchenConverterTest, PieOvenStartsAtTheNextCheckAndDeliversAfterItsCookingTime) {
  Converter& oven = Make("pieOven", "applePie", "applePie");
  StationAddItemToInputs(oven, "apple");
  StationAddItemToInputs(oven, "flour");
  const int toStart = StepsUntilState(oven, kConverterCooking);
  ASSERT_GT(toStart, 0);
  EXPECT_LE(toStart, 32);  // a fresh counter starts at 0, later checks come 31 steps apart
  EXPECT_EQ(oven.stateTime, 1);
  // The ingredients are used up when cooking starts, not when the dish is done.
  EXPECT_EQ(oven.inputs[0].count + oven.inputs[1].count, 0);
  Steps(90);
  EXPECT_NEAR(oven.progBar, 90.0 / 180, 1e-9);
  EXPECT_TRUE(oven.canProcessInputs);
  // Cooking takes 181 steps after the one that started it: 90 have passed, so 91 remain.
  EXPECT_EQ(StepsUntilState(oven, kConverterIdle), 181 - 90);
  EXPECT_EQ(OnStack(oven), 1);
  EXPECT_EQ(StatOut("applePie"), 1);
  EXPECT_EQ(oven.outputs[0].count, 0);  // dishes live only on the stack
  // -1 stands for no recipe, since 0 is the index of the first one.
  EXPECT_EQ(oven.recipe, -1);
  EXPECT_EQ(oven.progBar, 0);
}

TEST_F(KitchenConverterTest, BusyConverterDeliversEvery212Steps) {
  Converter& juicer = Make("juicer", "juice", "juice");
  // A full cycle is 31 steps to the next check plus 181 of cooking, 212 in all. Four apples keep
  // the juicer supplied while both parts are measured.
  for (int i = 0; i < 4; ++i) StationAddItemToInputs(juicer, "apple");
  ASSERT_GT(StepsUntilState(juicer, kConverterCooking), 0);
  ASSERT_GT(StepsUntilState(juicer, kConverterIdle), 0);
  EXPECT_EQ(StepsUntilState(juicer, kConverterCooking), 31);
  EXPECT_EQ(StepsUntilState(juicer, kConverterIdle), 181);
}

TEST_F(KitchenConverterTest, FullStackStopsChecksAndRaisesTheAlert) {
  Converter& juicer = Make("juicer", "juice", "juice");
  // Five apples for three places: three are cooked and two must still be waiting when the stack is
  // full.
  for (int i = 0; i < 5; ++i) StationAddItemToInputs(juicer, "apple");
  for (int dish = 0; dish < 3; ++dish) {
    ASSERT_GT(StepsUntilState(juicer, kConverterCooking), 0) << dish;
    ASSERT_GT(StepsUntilState(juicer, kConverterIdle), 0) << dish;
  }
  EXPECT_EQ(OnStack(juicer), 3);
  EXPECT_TRUE(juicer.drawStackAlert);
  EXPECT_GT(juicer.stackAlertTime, 170);  // 180, less the frames drawn since
  EXPECT_GE(juicer.stackFirstPos, 0);
  // 200 steps would have room for six checks 31 steps apart, so staying idle comes from the full
  // stack and not from the timing.
  Steps(200);
  EXPECT_EQ(juicer.state, kConverterIdle);
  EXPECT_EQ(juicer.inputs[0].count, 2);
  // A juice taken off the stack lets the next check cook.
  Item* top = StackItemByIndex(*juicer.outputs[0].stack, juicer.stackFirstPos);
  ASSERT_NE(top, nullptr);
  StackRemoveObject(juicer.outputs[0].stack, *top);
  // The limit of 31 makes this fail if more than one check interval passes before cooking.
  EXPECT_GT(StepsUntilState(juicer, kConverterCooking, 31), 0);
  EXPECT_EQ(juicer.inputs[0].count, 1);
}

TEST_F(KitchenConverterTest, BrokenConverterKeepsItsRecipeAndCounter) {
  Converter& oven = Make("breadOven", "bread", "bread");
  StationAddItemToInputs(oven, "flour");
  ASSERT_GT(StepsUntilState(oven, kConverterCooking), 0);
  Steps(60);
  const int at = oven.stateTime;
  oven.isBroken = true;
  // 300 steps would finish the dish if time ran on, so the unchanged counter shows a real pause.
  Steps(300);
  EXPECT_EQ(oven.state, kConverterCooking);
  EXPECT_EQ(oven.stateTime, at);
  EXPECT_EQ(oven.recipe, 0);
  EXPECT_EQ(OnStack(oven), 0);
  oven.isBroken = false;
  // The counter already reads 1 on the step that starts cooking, hence the + 1: at 61 there are
  // 121 steps left, as if the 300 had not passed.
  EXPECT_EQ(StepsUntilState(oven, kConverterIdle), 181 - at + 1);
  EXPECT_EQ(OnStack(oven), 1);
}

TEST_F(KitchenConverterTest, StandPutsEachGoodOnDisplayUntilItsLineIsFull) {
  Converter& stand = Make("stand", "", "any", 4);
  StationAddInput(stand, "juice", 0, 0, 1);
  ASSERT_TRUE(StationAddItemToInputs(stand, "juice"));
  EXPECT_FALSE(StationTakesInput(stand, "juice"));  // limit 1
  Steps(32);
  EXPECT_EQ(OnStack(stand), 1);
  EXPECT_EQ(stand.inputs[0].count, 0);
  Item* shown = StackItemByIndex(*stand.outputs[0].stack, 0);
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isDecoration);
  for (int i = 0; i < 3; ++i) {
    StationAddItemToInputs(stand, "juice");
    Steps(31);
  }
  EXPECT_EQ(OnStack(stand), 4);
  StationAddItemToInputs(stand, "juice");
  Steps(62);
  EXPECT_EQ(stand.inputs[0].count, 1);  // the line is full: it takes nothing more
  EXPECT_EQ(stand.state, kConverterIdle);
}

TEST_F(KitchenConverterTest, StandWithOnePlaceLeftKeepsTheGoodItCannotShow) {
  Converter& stand = Make("stand", "", "any", 1);
  StationAddInput(stand, "juice", 0, 0, 1);
  StationAddInput(stand, "honey", 0, 0, 1);
  ASSERT_TRUE(StationAddItemToInputs(stand, "juice"));
  ASSERT_TRUE(StationAddItemToInputs(stand, "honey"));
  // The inputs are served in their order: the juice takes the single place, and the honey must
  // stay in its input rather than be lost.
  Steps(32);
  EXPECT_EQ(OnStack(stand), 1);
  EXPECT_EQ(stand.inputs[0].count, 0);
  EXPECT_EQ(stand.inputs[1].count, 1) << "the honey waits for room";
}

TEST_F(KitchenConverterTest, InputZoneFeedsTheConverterAndRoleOneFillsTheBag) {
  Converter& juicer = Make("juicer", "juice", "juice");
  GameObject& zone = InputZoneForStation(juicer);
  ASSERT_NE(&zone, &juicer);
  EXPECT_DOUBLE_EQ(zone.y, juicer.y + 200);
  auto& z = static_cast<Zone&>(zone);
  ASSERT_FALSE(z.triggers.empty());
  Trigger& t = *z.triggers[0];
  Character* chef = engine::GetWorld().Create<Character>(zone.x, zone.y);
  chef->type = 1;
  chef->bag.capacity = 5;
  // The flour lies first, so the zone has to pass over it to reach the apple. One apple goes in
  // and the flour stays.
  chef->bag.items = {BagItem{"flour"}, BagItem{"apple"}};
  chef->bag.count = 2;
  ZoneTriggerActivated(zone, *chef, t);
  EXPECT_EQ(juicer.inputs[0].count, 1);
  ASSERT_EQ(chef->bag.items.size(), 1u);
  ZoneTriggerActivated(zone, *chef, t);  // the juicer takes no flour
  EXPECT_EQ(chef->bag.items.size(), 1u);
  // A field's take trigger moves its output good into the bag.
  Station* field = engine::GetWorld().Create<Station>(0, 0);
  StationAddOutput(*field, "carrot", 300, 1);
  StationAddItemToOutputs(*field, "carrot");
  Trigger take;
  take.type = kRoleTakeOutput;
  StationTriggerActivated(*field, *chef, take);
  EXPECT_EQ(field->outputs[0].count, 0);
  ASSERT_EQ(chef->bag.items.size(), 2u);
  EXPECT_EQ(chef->bag.items.back().ID, "carrot");
}

}  // namespace
