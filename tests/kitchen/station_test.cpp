// Placed stations: output generation, landing, levels, drawing and the queries over them.
#include "kitchen/station.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/chef.h"
#include "engine/engine.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_info.h"
#include "frame/config.h"
#include "frame/pool.h"
#include "frame/stats.h"
#include "kitchen/catalogue.h"
#include "kitchen/item.h"
#include "kitchen/stacks.h"
#include "kitchen/triggers.h"
#include "game/hooks_frame.h"

namespace {

using engine::gfx::SpriteFind;

class KitchenStationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::gfx::SpritesLoadManifest(FD_SOURCE_DIR "/assets");
    Fresh();
    RunStats() = Json::object();
    CookingInit();
  }
  // A new world with its configuration object, which holds the stats and the pool's kinds.
  void Fresh() {
    engine::ResetWorld();
    CacheClear();
    InstallFrameHooks();
    engine::GetWorld().Create<Config>(0, 0);
  }
  void TearDown() override {
    engine::gfx::TraceEnable(false);
    engine::ResetWorld();
    CacheClear();
    RunStats() = Json::object();
  }
  Station* Place(const std::string& id, double x = 1000, double y = 1000) {
    Station* s = InstanceCreate<Station>(x, y);
    s->ID = id;
    s->basex = x;
    s->basey = y;
    return s;
  }
  // A growing station with one output shown on a column of `limit` places.
  Station* Grower(const std::string& id, const std::string& good, int period, int limit = 3) {
    Station* s = Place(id);
    s->outputs.emplace_back(good, period, limit);
    s->outputs.back().stack = std::make_shared<StackRegular>(s, limit);
    s->outputs.back().stack->isOutput = true;
    return s;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine::GetWorld().Step();
  }
  // Steps until the output's count changes; the number of steps taken (or -1 after `limit`).
  int StepsUntilNextGood(Station& s, int limit = 2000) {
    const int before = s.outputs[0].count;
    for (int i = 1; i <= limit; ++i) {
      engine::GetWorld().Step();
      if (s.outputs[0].count != before) return i;
    }
    return -1;
  }
};

TEST_F(KitchenStationTest, GeneratorPacesFirstGoodAtDoubleSpeedThenStopsWhenFull) {
  struct Case {
    const char* id;
    const char* good;
    int period;
    int first;  // steps to the first good
    int later;  // steps between later goods
  };
  const Case cases[] = {
      {"appleTree", "apple", 240, 121, 241},
      {"hive", "honey", 360, 181, 361},
      {"wheatField", "flour", 61, 32, 62},  // an odd period rounds the half up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Fresh();
    Station* s = Grower(c.id, c.good, c.period);
    EXPECT_EQ(StepsUntilNextGood(*s), c.first);
    EXPECT_FALSE(s->firstOutput);
    EXPECT_TRUE(s->hasOutput);
    EXPECT_EQ(StepsUntilNextGood(*s), c.later);
    EXPECT_EQ(StepsUntilNextGood(*s), c.later);
    EXPECT_EQ(s->outputs[0].count, 3);
    // Full: the timer stands at 0 and nothing more comes.
    EXPECT_EQ(StepsUntilNextGood(*s, c.period * 3), -1);
    EXPECT_EQ(s->outputs[0].time, 0);
    // Each good lies on its own place of the stack, as a real item of that good.
    const Stack& stack = *s->outputs[0].stack;
    for (int i = 0; i < 3; ++i) {
      Item* item = StackItemByIndex(stack, i);
      ASSERT_NE(item, nullptr) << "place " << i;
      EXPECT_EQ(item->ID, c.good);
      EXPECT_EQ(item->sprite, ContentIcon(c.good));
      EXPECT_DOUBLE_EQ(item->basex, s->x + stack.positions[i].x);
      EXPECT_DOUBLE_EQ(item->basey, s->y + stack.positions[i].y);
    }
  }
}

TEST_F(KitchenStationTest, TakingFromAFullStationRestartsItsTimerFromZero) {
  RunStats()["outputs"] = Json::object();
  Station* hive = Grower("hive", "honey", 360);
  StepsUntilNextGood(*hive);
  StepsUntilNextGood(*hive);
  StepsUntilNextGood(*hive);
  ASSERT_EQ(hive->outputs[0].count, 3);
  EXPECT_EQ(StatOut("honey"), 3);
  Steps(500);
  EXPECT_EQ(hive->outputs[0].time, 0);
  // A chef takes one honey: the count drops and its item leaves the stack.
  hive->outputs[0].count = 2;
  InstanceRemove(StackItemByIndex(*hive->outputs[0].stack, 0));
  EXPECT_EQ(StepsUntilNextGood(*hive), 361);
  EXPECT_EQ(hive->outputs[0].count, 3);
  EXPECT_EQ(StatOut("honey"), 4);
}

TEST_F(KitchenStationTest, MadeOutputsAndOutputsWithoutStackStillCount) {
  Station* oven = Place("breadOven");
  oven->outputs.emplace_back("bread", 0, 5);   // period 0: never generates
  oven->outputs.emplace_back("flour", 10, 2);  // no stack: counted, nothing placed
  Steps(200);
  EXPECT_EQ(oven->outputs[0].count, 0);
  EXPECT_EQ(oven->outputs[0].time, 0);
  EXPECT_EQ(oven->outputs[1].count, 2);
  EXPECT_EQ(engine::GetWorld().Count<Item>(), 0);
}

TEST_F(KitchenStationTest, RipeFieldsShowTheirCropArt) {
  struct Case {
    const char* id;
    const char* good;
    const char* crop;
    double dy;
  };
  const Case cases[] = {
      {"wheatField", "flour", "sprite_zone_wheat", 0},
      {"carrotField", "carrot", "sprite_zone_carrot", 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Fresh();
    Station* field = Place(c.id);
    field->outputs.emplace_back(c.good, 20, 1);
    auto cropDrawn = [&] {
      for (const auto& e : engine::gfx::Trace())
        if (e.sprite == c.crop) return e.y == field->y + c.dy;
      return false;
    };
    engine::gfx::TraceEnable(true);
    engine::gfx::TraceClear();
    Steps(5);
    EXPECT_FALSE(cropDrawn());
    StepsUntilNextGood(*field);
    engine::gfx::TraceClear();
    Steps(1);
    EXPECT_TRUE(cropDrawn());
    // Out of view nothing of the station is drawn.
    field->inView = false;
    engine::gfx::TraceClear();
    Steps(1);
    EXPECT_FALSE(cropDrawn());
    engine::gfx::TraceEnable(false);
  }
}

TEST_F(KitchenStationTest, LandingFallsTenStepsThenKnocksGroundedChefs) {
  struct Case {
    const char* what;
    double timePlayed;
    bool playing;
    double altitude;
    bool knocked;
  };
  const Case cases[] = {
      {"playing on the ground", 3, true, 0, true},
      {"first two seconds", 2, true, 0, false},
      {"not playing", 3, false, 0, false},
      {"in the air", 3, true, 12, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    StatRunSet("timePlayed", c.timePlayed);
    Station* s = Place("tent", 500, 800);
    s->yOff = -200;
    Player* chef = engine::GetWorld().Create<PlayerFighter>(3000, 3000);  // far away counts too
    // The engine's overlap pass must not be the first to meet the customer kind the chef
    // registers (it would grow its kind lists while holding one of them).
    engine::GetWorld().Each(engine::KindById(engine::KindCount() - 1), [](engine::Instance&) {});
    chef->isPlaying = c.playing;
    chef->altitude = c.altitude;
    Steps(9);
    EXPECT_DOUBLE_EQ(s->yOff, -20);
    EXPECT_FALSE(s->isSquished);
    EXPECT_FALSE(chef->kb);
    Steps(1);
    EXPECT_DOUBLE_EQ(s->yOff, 0);
    EXPECT_TRUE(s->isSquished);
    EXPECT_DOUBLE_EQ(s->squish, 0.3);
    EXPECT_EQ(chef->kb, c.knocked);
    if (c.knocked) {
      EXPECT_DOUBLE_EQ(chef->kbDirection, 270);
    }
    // The drawn position follows the fall one step behind; then the squish eases off.
    Steps(1);
    EXPECT_DOUBLE_EQ(s->y, 800);
    EXPECT_DOUBLE_EQ(s->depth, -10000 - 800);
    EXPECT_GT(s->xscale, 1);
    EXPECT_LT(s->yscale, 1);
    Steps(30);
    EXPECT_FALSE(s->isSquished);
    EXPECT_DOUBLE_EQ(s->xscale, 1);
    // A landed station does not land again.
    chef->kb = false;
    Steps(5);
    EXPECT_FALSE(chef->kb);
  }
}

void NoCallback(GameObject&, Character&, Trigger&) {}

TEST_F(KitchenStationTest, BinWobblesOnlyWhileItsTriggerCountsDown) {
  Station* bin = Place("recyclingBin", 600, 600);
  Trigger& t = StationAddTrigger(*bin, std::make_shared<ProximityTrigger>(140), kRoleHandOver);
  t.callback = &NoCallback;
  t.wait = 1;
  Player* chef = engine::GetWorld().Create<PlayerFighter>(600, 600);
  engine::GetWorld().Each(engine::KindById(engine::KindCount() - 1), [](engine::Instance&) {});
  Steps(6);
  EXPECT_FALSE(bin->triggered);
  EXPECT_DOUBLE_EQ(bin->depthOffset, 0);
  EXPECT_DOUBLE_EQ(bin->scaleWiggle, 0);
  // The chef stands in it (the join pass of a running game would put it there).
  chef->x = chef->basex = 600;
  chef->y = chef->basey = 600;
  t.chars.emplace_back(chef);
  bool wobbled = false;
  for (int i = 0; i < 12 && !wobbled; ++i) {
    Steps(1);
    wobbled = bin->triggered;
  }
  ASSERT_TRUE(wobbled);
  EXPECT_DOUBLE_EQ(bin->depthOffset, 30);
  EXPECT_GE(bin->scaleWiggle, 0);
  EXPECT_LE(bin->scaleWiggle, 0.1);
  // Another kind with a busy trigger does not wobble.
  Station* tent = Place("tent", 600, 600);
  Trigger& t2 = StationAddTrigger(*tent, std::make_shared<ProximityTrigger>(140), kRoleHandOver);
  t2.callback = &NoCallback;
  t2.wait = 1;
  t2.chars.emplace_back(chef);
  Steps(12);
  EXPECT_TRUE(tent->triggered);
  EXPECT_DOUBLE_EQ(tent->depthOffset, 0);
  EXPECT_DOUBLE_EQ(tent->scaleWiggle, 0);
}

TEST_F(KitchenStationTest, TableLevelsGrowSeatsSpriteShadowAndOrderArea) {
  struct Case {
    int from;
    int asked;
    int level;  // after the call
    const char* sprite;
    double shadScale;
    double orderWidth;
    int seats;
  };
  const Case cases[] = {
      {1, 2, 2, "sprite_station_table_larger", 2.7, 480, 2},
      {1, 3, 3, "sprite_station_table_largest", 3.2, 540, 3},
      {2, 3, 3, "sprite_station_table_largest", 3.2, 540, 3},
      {1, 9, 3, "sprite_station_table_largest", 3.2, 540, 3},  // a bad save is held to the top
      {1, 1, 1, "sprite_station_table", 2, 300, 1},            // same level: nothing
      {1, -4, 1, "sprite_station_table", 2, 300, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("from " + std::to_string(c.from) + " to " + std::to_string(c.asked));
    Fresh();
    Station* table = Place("guestTable");
    table->maxLevel = 3;
    table->sprite = SpriteFind("sprite_station_table");
    StationAddTrigger(*table, std::make_shared<RectTrigger>(300, 250), kRoleOwnCallback);
    table->inputs.push_back(ObjectInput(2, 0, 0, 1));
    table->inputs.back().stack = std::make_shared<StackTable>(table, 1, 150, 180, 90, 0, 90);
    if (c.from > 1) StationUpgrade(*table, c.from);
    StationUpgrade(*table, c.asked);
    EXPECT_EQ(table->level, c.level);
    EXPECT_EQ(table->sprite, SpriteFind(c.sprite));
    EXPECT_DOUBLE_EQ(table->shadScale, c.shadScale);
    EXPECT_DOUBLE_EQ(StationFindTrigger(*table, kRoleOwnCallback)->width, c.orderWidth);
    EXPECT_EQ(table->inputs[0].limit, c.seats);
    EXPECT_EQ(table->inputs[0].stack->count, c.seats);
    EXPECT_EQ(table->isSquished, c.level != 1);
  }
  // A table at its top level stays there.
  Station* top = Place("guestTable");
  top->maxLevel = 3;
  StationUpgrade(*top, 3);
  StationUpgrade(*top, 4);
  EXPECT_EQ(top->level, 3);
}

TEST_F(KitchenStationTest, OtherKindsStayAtLevelOne) {
  Station* tree = Place("appleTree");
  tree->sprite = SpriteFind("sprite_station_tree");
  StationUpgrade(*tree, 2);
  EXPECT_EQ(tree->level, 1);
  EXPECT_EQ(tree->sprite, SpriteFind("sprite_station_tree"));
  EXPECT_FALSE(tree->isSquished);
}

TEST_F(KitchenStationTest, QueriesOverPlacedStations) {
  Station* far = Place("hive", 0, 0);
  Station* near = Place("hive", 900, 900);
  Station* tie = Place("hive", 1100, 1100);  // as near as `near` to (1000, 1000)
  Place("appleTree", 1000, 1000);
  near->hasOutput = false;
  far->hasOutput = true;
  far->outputs.emplace_back("honey", 360);
  tie->outputs.emplace_back("honey", 360);

  EXPECT_EQ(StationFindById("hive"), far);
  EXPECT_EQ(StationFindById("tent"), nullptr);
  EXPECT_EQ(StationGetCount("hive"), 3);
  EXPECT_EQ(StationGetCount("tent"), 0);
  EXPECT_TRUE(StationIsActive("appleTree"));
  EXPECT_FALSE(StationIsActive("tent"));
  EXPECT_EQ(StationFindNearestById("hive", 1000, 1000), near);  // ties keep the first found
  EXPECT_EQ(StationFindNearestById("hive", 1000, 1000, true), far);
  EXPECT_EQ(StationFindNearestById("tent", 0, 0), nullptr);
  EXPECT_EQ(StationFindNearestByOutput(1000, 1000, "honey"), far);
  tie->hasOutput = true;
  EXPECT_EQ(StationFindNearestByOutput(1000, 1000, "honey"), tie);
  EXPECT_EQ(StationFindNearestByOutput(1000, 1000, "apple"), nullptr);
  // A station that is gone is no longer counted.
  engine::GetWorld().Destroy(far);
  Steps(1);
  EXPECT_EQ(StationGetCount("hive"), 2);
}

TEST_F(KitchenStationTest, PassesAreSpreadByCreationOrderAndDumpShowsOutputs) {
  Station* a = Place("hive");
  Station* b = Place("tent");
  EXPECT_EQ(b->actStep, a->actStep + 1);
  const int start = a->actStep;
  Steps(4);
  EXPECT_EQ(a->actStep, start + 4);
  a->outputs.emplace_back("honey", 360, 3);
  a->outputs.back().stack = std::make_shared<StackRegular>(a, 3);
  a->outputs.back().count = 1;
  a->col = 2;
  a->row = -1;
  Json dump;
  a->DumpFields(dump);
  EXPECT_EQ(dump["ID"], "hive");
  EXPECT_EQ(dump["col"], 2);
  EXPECT_EQ(dump["row"], -1);
  EXPECT_EQ(dump["level"], 1);
  ASSERT_EQ(dump["outputs"].size(), 1u);
  EXPECT_EQ(dump["outputs"][0]["ID"], "honey");
  EXPECT_EQ(dump["outputs"][0]["count"], 1);
  EXPECT_EQ(dump["outputs"][0]["limit"], 3);
  EXPECT_EQ(dump["outputs"][0]["stack"], 0);
}

}  // namespace
