// Breakdown and repair: wear per dish, the coin toss at zero, the repair trigger and its three
// firings through the real trigger passes.
#include "kitchen/breakdown.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "characters/chef.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/gfx/sprite_info.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/pool.h"
#include "frame/stats.h"
#include "kitchen/bag.h"
#include "kitchen/catalogue.h"
#include "kitchen/converter.h"
#include "kitchen/item.h"
#include "kitchen/map.h"
#include "kitchen/stacks.h"
#include "kitchen/station.h"
#include "kitchen/station_io.h"
#include "kitchen/trigger_callbacks.h"
#include "kitchen/triggers.h"
#include "tests/kitchen/kitchen_fixture.h"

namespace {

class KitchenBreakdownTest : public fdtest::KitchenTest {
 protected:
  void SetUp() override {
    KitchenTest::SetUp();
    RunStats() = Json{{"outputs", Json::object()}};
  }
  void TearDown() override {
    engine::SetLogSink(nullptr);
    KitchenTest::TearDown();
  }
  // A station of the kind as the map places it, already landed.
  Station& Place(const std::string& id, double col = 0, double row = 0) {
    Station* s = SpawnStation(col, row, id);
    EXPECT_NE(s, nullptr) << id;
    s->yOff = 0;
    return *s;
  }
  // Dishes (decays) until the station breaks; -1 when it holds out for `limit`.
  static int DishesUntilBroken(Station& s, int limit = 100) {
    for (int i = 1; i <= limit; ++i) {
      StationDecay(s);
      if (s.isBroken) return i;
    }
    return -1;
  }
  static int RepairTriggers(const Station& s) {
    int n = 0;
    for (const auto& t : s.triggers)
      if (t && t->type == kRoleRepair) ++n;
    return n;
  }
  // A playing chef standing at (x, y), in a running game.
  PlayerFighter& ChefAt(double x, double y) {
    GameSetState("gameRunning");
    auto* chef = W().Create<PlayerFighter>(x, y);
    chef->isGameRunning = true;
    chef->isPlaying = true;
    chef->controls = 5;
    chef->basex = x;
    chef->basey = y;
    return *chef;
  }
  static void MoveTo(Character& c, double x, double y) {
    c.x = c.basex = x;
    c.y = c.basey = y;
  }
};

// Frames (counted from the break) at which the repair trigger fired, recorded around the
// game's own callback.
std::vector<int>* gFirings = nullptr;
int gFrame = 0;
void RecordingRepair(GameObject& owner, Character& chr, Trigger& t) {
  if (gFirings) gFirings->push_back(gFrame);
  RepairTriggerActivated(owner, chr, t);
}

TEST_F(KitchenBreakdownTest, ANewConverterHoldsFourDishesThenTossesACoinPerDish) {
  for (const char* id : {"juicer", "breadOven", "pieOven"}) {
    SCOPED_TRACE(id);
    Station& s = Place(id);
    ASSERT_TRUE(s.canBreak);
    ASSERT_EQ(s.durability, 5);
    std::map<int, int> breaksAt;
    for (int seed = 1; seed <= 400; ++seed) {
      engine::Rng().SetSeed(static_cast<std::uint64_t>(seed));
      const int n = DishesUntilBroken(s);
      ASSERT_GE(n, 5) << "seed " << seed;
      EXPECT_EQ(s.durability, 0);
      ++breaksAt[n];
      // Back to new for the next seed.
      StationRepair(s);
      StationRemoveTrigger(s, StationRepairTrigger(s));
      StationMaintenance(s, 5, 8);
    }
    // One in two at the 5th dish, one in four at the 6th.
    EXPECT_NEAR(breaksAt[5], 200, 40);
    EXPECT_NEAR(breaksAt[6], 100, 30);
  }
}

TEST_F(KitchenBreakdownTest, ARepairRestoresEightDishesOfWear) {
  Station& juicer = Place("juicer");
  std::map<int, int> breaksAt;
  for (int seed = 1; seed <= 200; ++seed) {
    engine::Rng().SetSeed(static_cast<std::uint64_t>(seed));
    ASSERT_GT(DishesUntilBroken(juicer), 0);
    StationRepair(juicer);
    EXPECT_FALSE(juicer.isBroken);
    EXPECT_EQ(juicer.durability, 8);
    const int n = DishesUntilBroken(juicer);
    ASSERT_GE(n, 8) << "seed " << seed;
    ++breaksAt[n];
    StationRepair(juicer);
  }
  EXPECT_GT(breaksAt[8], 60);  // the 8th dish after a repair may already break it
}

TEST_F(KitchenBreakdownTest, StationsThatCannotBreakNeverWear) {
  for (const char* id : {"firePan", "stand", "board", "appleTree"}) {
    SCOPED_TRACE(id);
    Station& s = Place(id);
    EXPECT_FALSE(s.canBreak);
    EXPECT_EQ(DishesUntilBroken(s, 50), -1);
    EXPECT_EQ(s.durability, 0);
    StationBreak(s);
    EXPECT_FALSE(s.isBroken);
    EXPECT_EQ(RepairTriggers(s), 0);
    Json dump;
    BreakdownDumpFields(s, dump);
    EXPECT_TRUE(dump.empty());
  }
}

TEST_F(KitchenBreakdownTest, BreakingAddsOneRepairTriggerAndLogs) {
  std::vector<std::string> lines;
  engine::SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
  Station& oven = Place("pieOven");
  const std::size_t before = oven.triggers.size();
  StationBreak(oven);
  StationBreak(oven);  // already broken: nothing more
  engine::SetLogSink(nullptr);
  EXPECT_TRUE(oven.isBroken);
  ASSERT_EQ(oven.triggers.size(), before + 1);
  EXPECT_EQ(RepairTriggers(oven), 1);
  Trigger* t = StationRepairTrigger(oven);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->shape, kShapeCircle);
  EXPECT_EQ(t->trigger, kTriggerJoinable);
  EXPECT_EQ(t->radius, 280);
  EXPECT_EQ(t->xOff, 0);
  EXPECT_EQ(t->yOff, 60);
  EXPECT_EQ(t->cooldownFirst, 10);
  EXPECT_EQ(t->cooldownMax, 60);
  EXPECT_EQ(t->limit, 3);
  EXPECT_EQ(t->charTypes, std::vector<int>{1});
  EXPECT_EQ(t->callback, &RepairTriggerActivated);
  EXPECT_EQ(t->owner.Get(), &oven);
  int logged = 0;
  for (const std::string& l : lines)
    if (l.find("STATION BREAK: pieOven") != std::string::npos) ++logged;
  EXPECT_EQ(logged, 1);

  Json dump;
  BreakdownDumpFields(oven, dump);
  EXPECT_EQ(dump["isBroken"], true);
  EXPECT_EQ(dump["durability"], 5);
  EXPECT_EQ(dump["durabilityMax"], 8);

  // A repair of a working station changes nothing.
  StationRepair(oven);
  oven.durability = 2;
  StationRepair(oven);
  EXPECT_EQ(oven.durability, 2);
}

TEST_F(KitchenBreakdownTest, ACookingJuicerBreaksAfterADishAndStallsItsNextOne) {
  Converter& juicer = static_cast<Converter&>(Place("juicer"));
  engine::Rng().SetSeed(7);
  int dishes = 0;
  for (int frame = 0; frame < 20000 && !juicer.isBroken; ++frame) {
    // Keep apples coming and the output stack clear, so only the wear can stop it.
    if (juicer.inputs[0].count == 0) StationAddItemToInputs(juicer, "apple");
    const double before = StatOut("juice");
    W().Step();
    if (StatOut("juice") > before) ++dishes;
    Stack& stack = *juicer.outputs[0].stack;
    for (const ObjPos& p : stack.positions)
      if (Item* it = StackItemByIndex(stack, p.index)) StackRemoveObject(juicer.outputs[0].stack, *it);
  }
  ASSERT_TRUE(juicer.isBroken);
  EXPECT_GE(dishes, 5);
  EXPECT_EQ(juicer.durability, 0);
  // The next recipe starts but makes no progress while broken.
  StationAddItemToInputs(juicer, "apple");
  Steps(400);
  EXPECT_EQ(StatOut("juice"), dishes);
}

TEST_F(KitchenBreakdownTest, AChefStandingByRepairsOnTheThirdFiring) {
  Station& juicer = Place("juicer");
  PlayerFighter& chef = ChefAt(juicer.x, juicer.y + 60);
  StationBreak(juicer);
  Trigger* t = StationRepairTrigger(juicer);
  ASSERT_NE(t, nullptr);
  std::vector<int> firings;
  gFirings = &firings;
  t->callback = &RecordingRepair;
  bool sawWrench = false;
  for (gFrame = 1; gFrame <= 400 && juicer.isBroken; ++gFrame) {
    W().Step();
    BagUpdate(chef);
    if (BagItemById(chef, "wrench")) sawWrench = true;
  }
  gFirings = nullptr;
  // The start delay (30 frames), the first cooldown (10), then one firing a second.
  EXPECT_EQ(firings, (std::vector<int>{40, 100, 160}));
  EXPECT_FALSE(juicer.isBroken);
  EXPECT_EQ(juicer.durability, 8);
  EXPECT_EQ(RepairTriggers(juicer), 0);
  EXPECT_TRUE(sawWrench);
  EXPECT_TRUE(BagHasBlockingItem(chef));  // the last wrench is still in hand
}

TEST_F(KitchenBreakdownTest, AChefWhoLeavesAfterTwoFiringsFinishesWithOneMore) {
  Station& oven = Place("breadOven");
  PlayerFighter& chef = ChefAt(oven.x, oven.y + 60);
  StationBreak(oven);
  Trigger* t = StationRepairTrigger(oven);
  ASSERT_NE(t, nullptr);
  std::vector<int> firings;
  gFirings = &firings;
  t->callback = &RecordingRepair;
  for (gFrame = 1; firings.size() < 2 && gFrame <= 400; ++gFrame) W().Step();
  ASSERT_EQ(firings.size(), 2u);
  MoveTo(chef, oven.x + 1000, oven.y);
  for (int i = 0; i < 600; ++i, ++gFrame) W().Step();
  EXPECT_EQ(firings.size(), 2u);
  EXPECT_TRUE(oven.isBroken);
  ASSERT_EQ(StationRepairTrigger(oven), t);
  EXPECT_EQ(t->limit, 1);
  MoveTo(chef, oven.x, oven.y + 60);
  const int back = gFrame;
  for (; oven.isBroken && gFrame <= back + 200; ++gFrame) W().Step();
  gFirings = nullptr;
  ASSERT_EQ(firings.size(), 3u);
  // Back in: the first cooldown again, counted from the next prepare pass that sees the chef.
  EXPECT_GE(firings[2] - back, 10);
  EXPECT_LE(firings[2] - back, 10 + 6);
  EXPECT_FALSE(oven.isBroken);
  EXPECT_EQ(RepairTriggers(oven), 0);
}

TEST_F(KitchenBreakdownTest, WorkersAndCustomersNeverRepair) {
  Station& juicer = Place("juicer");
  StationBreak(juicer);
  GameSetState("gameRunning");
  std::vector<Character*> others;
  for (int type : {2, 3}) {
    Character* c = W().Create<Character>(juicer.x, juicer.y + 60);
    c->type = type;
    c->onlyGoalCheck = false;  // even one free to join anything stays out
    others.push_back(c);
  }
  for (int i = 0; i < 400; ++i) {
    for (Character* c : others) CharProcessInteractions(*c);
    W().Step();
  }
  Trigger* t = StationRepairTrigger(juicer);
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->chars.empty());
  EXPECT_EQ(t->limit, 3);
  EXPECT_TRUE(juicer.isBroken);
}

TEST_F(KitchenBreakdownTest, InputCallbackHandsOverOnlyWhatTheStationTakes) {
  Station& juicer = Place("juicer");
  Character* chef = W().Create<Character>(juicer.x, juicer.y);
  chef->type = 1;
  chef->bag.capacity = 5;
  chef->bag.items = {BagItem{"flour"}};
  chef->bag.count = 1;
  Trigger t;
  StationInputActivated(juicer, *chef, t);
  EXPECT_EQ(chef->bag.items.size(), 1u);
  EXPECT_EQ(juicer.inputs[0].count, 0);
  chef->bag.items.push_back(BagItem{"apple"});
  chef->bag.count = 2;
  StationInputActivated(juicer, *chef, t);
  EXPECT_EQ(juicer.inputs[0].count, 1);
  ASSERT_EQ(chef->bag.items.size(), 1u);
  EXPECT_EQ(chef->bag.items[0].ID, "flour");
}

}  // namespace
