// What a placed station gets from its kind: triggers, inputs, outputs, stacks and limits.
#include "kitchen/station_setup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/gfx/sprite_info.h"
#include "frame/config.h"
#include "frame/pool.h"
#include "frame/stats.h"
#include "kitchen/catalogue.h"
#include "kitchen/converter.h"
#include "kitchen/map.h"
#include "kitchen/stacks.h"
#include "kitchen/station.h"
#include "kitchen/station_io.h"
#include "kitchen/triggers.h"
#include "tests/kitchen/kitchen_fixture.h"

namespace {

// The kitchen start: configuration, empty stats and the catalogue.
class KitchenStationSetupTest : public fdtest::KitchenTest {
 protected:
  // Goes through SpawnStation, so the station comes back already set up from its kind and level.
  // All stations of a test share the same coordinates.
  Station& Place(const std::string& id, int level = 1) {
    Station* s = SpawnStation(0, 0, id, level);
    EXPECT_NE(s, nullptr) << id;
    return *s;
  }
};

// One expected trigger. Rows are compared by index, so their order has to match the order in which
// setup adds the triggers.
struct TriggerRow {
  int role;
  int shape;
  double size;  // radius, or width of a rectangle
  // Only the first cooldown varies between kinds; the regular one is 15 for every trigger and is
  // checked as a constant.
  int first;
  std::vector<int> types;
  bool standingOnly;
};
struct OutputRow {
  std::string ID;
  // Steps between goods for stations that grow them; 0 for an output that does not generate by
  // itself.
  int period;
  int limit;
  int stackType;  // -1: no stack
  // Places on the stack, compared separately from the limit on the count. It is 0 where there is
  // no stack.
  int places;
  int depthDir;
};
// One expected input, again compared by index. The ID also decides the expected character type and
// whether a stack must exist.
struct InputRow {
  std::string ID;  // empty: the customer input
  int limit;
  bool optional;
};
struct KindRow {
  std::string ID;
  std::vector<TriggerRow> triggers;
  std::vector<InputRow> inputs;
  std::vector<OutputRow> outputs;
  bool canBreak;
  bool drawInputs;
  bool drawShadow;
};

// Character types that may set off a trigger; 2 is the customer type, so the two lists do not
// overlap.
const std::vector<int> kCrew{1, 3};
const std::vector<int> kGuests{2};

const std::vector<KindRow>& Kinds() {
  // Built on the first call, when the test runs, so the two type lists above are already
  // initialised when the rows copy them.
  static const std::vector<KindRow> rows{
      {"tipJar", {{kRoleEnter, kShapeCircle, 100, 10, kGuests, false}}, {}, {}, false, true,
       true},
      {"juicer",
       {},
       {{"apple", 5, true}, {"carrot", 5, true}},
       {{"juice", 0, 3, kStackColumn, 3, -1}},
       true, true, true},
      {"stand",
       {{kRoleEnter, kShapeCircle, 100, 30, kGuests, false}},
       {{"juice", 1, true}, {"honey", 1, true}, {"", 3, false}},
       {{"any", 0, 4, kStackLine, 4, -1}},
       false, true, true},
      {"cashStack", {}, {}, {{"coin", 0, 90, kStackCash, 90, 1}}, false, true, false},
      {"entrance", {{kRoleEnter, kShapeCircle, 200, 10, kGuests, false}}, {{"", 4, false}}, {},
       false, false, true},
      {"guestTable",
       {{kRoleOwnCallback, kShapeRect, 300, 10, kCrew, false},
        {kRoleEnter, kShapeCircle, 180, 10, kGuests, false}},
       {{"", 1, false}},
       {},
       false, false, true},
      {"board", {}, {{"flour", 5, false}}, {{"bread", 0, 3, kStackColumn, 3, 1}}, false, true,
       true},
      {"breadOven", {}, {{"flour", 5, false}}, {{"bread", 0, 3, kStackColumn, 3, 1}}, true, true,
       true},
      {"pieOven",
       {},
       {{"apple", 5, false}, {"flour", 5, false}},
       {{"applePie", 0, 3, kStackColumn, 3, 1}},
       true, true, true},
      {"tent", {}, {}, {}, false, true, true},
      {"firePan", {}, {{"shroom", 10, false}}, {{"shrooms", 0, 3, kStackColumn, 3, 1}}, false,
       true, true},
      {"hive", {}, {}, {{"honey", 360, 3, kStackColumn, 3, 1}}, false, true, true},
      {"wheatField", {{kRoleTakeOutput, kShapeCircle, 120, 10, kCrew, false}}, {},
       {{"flour", 240, 1, -1, 0, 1}}, false, true, false},
      {"carrotField", {{kRoleTakeOutput, kShapeCircle, 120, 10, kCrew, false}}, {},
       {{"carrot", 180, 1, -1, 0, 1}}, false, true, false},
      {"shroomField", {}, {}, {{"shroom", 360, 1, kStackColumn, 1, 1}}, false, true, true},
      {"recyclingBin", {{kRoleHandOver, kShapeCircle, 140, 20, kCrew, true}}, {{"any", 0, false}},
       {}, false, false, true},
      {"appleTree", {}, {}, {{"apple", 240, 3, kStackArc, 3, 1}}, false, true, true},
  };
  return rows;
}

TEST_F(KitchenStationSetupTest, EveryKindGetsItsRow) {
  for (const KindRow& row : Kinds()) {
    SCOPED_TRACE(row.ID);
    // Placed at level 1, which is why the guestTable row expects a single seat.
    Station& s = Place(row.ID);
    EXPECT_TRUE(s.visible);
    EXPECT_EQ(s.canBreak, row.canBreak);
    // Durability is compared only for kinds that can break; they start at 5 out of 8.
    if (row.canBreak) {
      EXPECT_EQ(s.durability, 5);
      EXPECT_EQ(s.durabilityMax, 8);
    }
    EXPECT_EQ(s.drawInputs, row.drawInputs);
    EXPECT_EQ(s.drawShadow, row.drawShadow);
    // The name is not repeated in the table but compared with the catalogue entry of the same ID.
    EXPECT_EQ(s.name, StationById(row.ID)->name);

    // The sizes must agree before the loop indexes both lists. A mismatch ends the whole test, so
    // the kinds after it are not checked in that run.
    ASSERT_EQ(s.triggers.size(), row.triggers.size());
    for (std::size_t i = 0; i < row.triggers.size(); ++i) {
      const Trigger& t = *s.triggers[i];
      const TriggerRow& want = row.triggers[i];
      EXPECT_EQ(t.type, want.role) << i;
      EXPECT_EQ(t.shape, want.shape) << i;
      // A circle is measured by its radius and a rectangle by its width; the rectangle's height is
      // not compared.
      EXPECT_EQ(want.shape == kShapeCircle ? t.radius : t.width, want.size) << i;
      EXPECT_EQ(t.cooldownFirst, want.first) << i;
      EXPECT_EQ(t.cooldownMax, 15) << i;
      EXPECT_EQ(t.charTypes, want.types) << i;
      EXPECT_EQ(t.standingOnly, want.standingOnly) << i;
      EXPECT_NE(t.callback, nullptr) << i;
    }

    ASSERT_EQ(s.inputs.size(), row.inputs.size());
    for (std::size_t i = 0; i < row.inputs.size(); ++i) {
      const Input& in = s.inputs[i];
      EXPECT_EQ(in.ID, row.inputs[i].ID) << i;
      // An input without an ID admits characters of type 2, while an input for goods has type 0.
      EXPECT_EQ(in.charType, row.inputs[i].ID.empty() ? 2 : 0) << i;
      EXPECT_EQ(in.limit, row.inputs[i].limit) << i;
      EXPECT_EQ(in.optional, row.inputs[i].optional) << i;
      // Holds in both directions: a customer input must have a stack to place its guests on, and
      // an input for goods must have none.
      EXPECT_EQ(in.stack != nullptr, in.charType == 2) << i;
    }

    ASSERT_EQ(s.outputs.size(), row.outputs.size());
    for (std::size_t i = 0; i < row.outputs.size(); ++i) {
      const Output& out = s.outputs[i];
      const OutputRow& want = row.outputs[i];
      EXPECT_EQ(out.ID, want.ID);
      EXPECT_EQ(out.timeMax, want.period);
      EXPECT_EQ(out.limit, want.limit);
      // The wheat and carrot fields have no stack, so the loop moves on before the checks below
      // would read through a null pointer.
      if (want.stackType < 0) {
        EXPECT_EQ(out.stack, nullptr);
        continue;
      }
      ASSERT_NE(out.stack, nullptr);
      EXPECT_EQ(out.stack->type, want.stackType);
      EXPECT_EQ(out.stack->count, want.places);
      EXPECT_EQ(out.stack->depthDir, want.depthDir);
      EXPECT_TRUE(out.stack->isOutput);
    }
  }
}

TEST_F(KitchenStationSetupTest, ConvertersGetTheirRecipeBannersAndIconHeight) {
  struct Case {
    std::string ID;
    std::size_t recipes;
    // One banner per unit needed: 1 apple and 1 carrot give the juicer 2, and 2 shrooms give the
    // pan 2 from a single input. The stand has no recipe at setup but still gets 2, matching its
    // two goods.
    std::size_t banners;
    double iconOffset;
  };
  const Case cases[] = {
      {"juicer", 1, 2, 200}, {"stand", 0, 2, 250},    {"board", 1, 1, 200},
      {"breadOven", 1, 1, 150}, {"pieOven", 1, 2, 150}, {"firePan", 1, 2, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ID);
    Station& s = Place(c.ID);
    // The static_cast below does no check of its own, so the kind has to be confirmed first.
    ASSERT_TRUE(s.IsA<Converter>());
    const Converter& conv = static_cast<const Converter&>(s);
    EXPECT_EQ(conv.recipes.size(), c.recipes);
    EXPECT_EQ(conv.indicators.size(), c.banners);
    EXPECT_EQ(conv.inputIconOffset, c.iconOffset);
  }
  EXPECT_FALSE(Place("appleTree").IsA<Converter>());
}

TEST_F(KitchenStationSetupTest, InputsFillUpToTheirLimits) {
  struct Case {
    std::string station, good;
    // Units an empty input accepts before it refuses, for example 10 shrooms in the pan but 1
    // juice on the stand.
    int room;
  };
  const Case cases[] = {
      {"juicer", "apple", 5}, {"juicer", "carrot", 5}, {"firePan", "shroom", 10},
      {"stand", "juice", 1},  {"stand", "honey", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.station + " " + c.good);
    Station& s = Place(c.station);
    for (int i = 0; i < c.room; ++i) {
      // Asked before each unit, so the input has to stay open right up to the last one; after the
      // loop the same question must get a no.
      ASSERT_TRUE(StationTakesInput(s, c.good)) << i;
      // The return value is not needed here: a unit that failed to arrive would leave room, and
      // the refusal expected after the loop would not come.
      StationAddItemToInputs(s, c.good);
    }
    EXPECT_FALSE(StationTakesInput(s, c.good));
  }
}

TEST_F(KitchenStationSetupTest, TableSeatsGrowWithLevelUpToThree) {
  struct Case {
    int level;
    int seats;
  };
  // Levels 1 to 3 give as many seats; level 7 is held at 3, both in the stored level and in the
  // seat count.
  for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{7, 3}}) {
    SCOPED_TRACE(c.level);
    Station& table = Place("guestTable", c.level);
    EXPECT_EQ(table.level, std::min(c.level, 3));
    EXPECT_EQ(table.inputs.front().limit, c.seats);
  }
}

TEST_F(KitchenStationSetupTest, KindWithoutRowIsBare) {
  // Created directly and not through SpawnStation, so that setup can be run by hand on an ID that
  // has no row.
  Station* s = InstanceCreate<Station>(100, 100);
  // StationSetup receives only the station, so the ID must be in place before the call.
  s->ID = "nothingLikeThis";
  StationSetup(*s);
  // An unknown kind still becomes visible; everything that would come from a row stays empty.
  EXPECT_TRUE(s->visible);
  EXPECT_TRUE(s->triggers.empty());
  EXPECT_TRUE(s->inputs.empty());
  EXPECT_TRUE(s->outputs.empty());
  EXPECT_TRUE(s->name.empty());
}

}  // namespace
