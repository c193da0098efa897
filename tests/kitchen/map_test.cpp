// The grid, identifiers, station and zone spawning, and the fresh map layouts.
#include "kitchen/map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/gfx/sprite_info.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/pool.h"
#include "frame/stats.h"
#include "kitchen/catalogue.h"
#include "kitchen/grass.h"
#include "kitchen/map_save.h"
#include "kitchen/station.h"
#include "kitchen/station_io.h"
#include "kitchen/zones.h"
#include "tests/kitchen/kitchen_fixture.h"

namespace {

// Drives the map spawners against a real world and compares what they leave there with literal
// tables of cells, counts and prices. Some tests lay a whole map with SpawnMap, others place
// single stations, zones or grass, and the helpers then search the world's live instances by grid
// cell or by pixel distance. The kitchen fixture supplies the configuration and catalogue before
// each test and clears the world after it. Instances do not outlive the next SpawnMap, so each
// lookup has to be repeated after one.
class KitchenMapTest : public fdtest::KitchenTest {
 protected:
  // Gathers plain pointers in the order the world visits its instances. They keep nothing alive,
  // so a list taken before a SpawnMap must not be used after it.
  template <typename T>
  std::vector<T*> All() {
    std::vector<T*> out;
    W().Each<T>([&](T& t) { out.push_back(&t); });
    return out;
  }
  // Compares cells with exact equality, which works for fractions such as -0.7 as long as the test
  // and the layout use the same literal. Gives null when nothing matches, and the first match when
  // two stations share an ID and a cell.
  Station* StationAt(const std::string& id, double col, double row) {
    for (Station* s : All<Station>())
      if (s->ID == id && s->col == col && s->row == row) return s;
    return nullptr;
  }
  // Passes over zones of type 0, the type an input zone has, so a converter's own zone in the same
  // cell cannot be mistaken for a map zone.
  Zone* ZoneAt(double col, double row) {
    for (Zone* z : All<Zone>())
      if (ZoneType(*z) != 0 && z->col == col && z->row == row) return z;
    return nullptr;
  }
  // Measures in pixels, not cells, and counts grass lying exactly on the radius.
  int GrassWithin(const GameObject& around, double radius) {
    int n = 0;
    for (Grass* g : All<Grass>())
      if (std::hypot(g->x - around.x, g->y - around.y) <= radius) ++n;
    return n;
  }
};

TEST_F(KitchenMapTest, GridCellsAreHundredPixelsFromTheCentre) {
  const double cx = x_from_grid(0), cy = y_from_grid(0);
  struct Case {
    double col, row;
  };
  // The cases include fractions and negatives because the layouts use both. Column -0.7 lies 70 px
  // left of the centre, and converting that x back must give -0.7 again.
  for (const Case c : {Case{0, 0}, Case{-0.7, 3}, Case{13, -4.5}, Case{-18, 12}}) {
    const double x = x_from_grid(c.col), y = y_from_grid(c.row);
    EXPECT_DOUBLE_EQ(x, cx + c.col * 100);
    EXPECT_DOUBLE_EQ(y, cy + c.row * 100);
    EXPECT_DOUBLE_EQ(col_from_x(x), c.col);
    EXPECT_DOUBLE_EQ(row_from_y(y), c.row);
  }
  EXPECT_DOUBLE_EQ(col_from_x(cx + 50), 0.5);  // fractional cells
}

TEST_F(KitchenMapTest, SpawnStationPlacesAndNumbersOrRefusesUnknownKinds) {
  // Numbers are checked relative to this value, so the test does not depend on where the counter
  // starts. A refused kind must leave it alone; otherwise the first real station would get before
  // + 2.
  const int before = GetGame()->spawnIndex;
  EXPECT_EQ(SpawnStation(1, 2, "noSuchStation"), nullptr);
  EXPECT_EQ(W().Count<Station>(), 0);
  EXPECT_EQ(GetGame()->spawnIndex, before);

  Station* tree = SpawnStation(1, 2, "appleTree");
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->uid, before + 1);
  EXPECT_EQ(tree->x, x_from_grid(1));
  EXPECT_EQ(tree->basey, y_from_grid(2));
  EXPECT_EQ(tree->yOff, -200);
  EXPECT_EQ(tree->width, 260);
  EXPECT_TRUE(tree->isStatic);
  EXPECT_TRUE(GetGame()->needsSaving);
  Station* next = SpawnStation(0, 0, "tent");
  EXPECT_EQ(next->uid, before + 2);
}

TEST_F(KitchenMapTest, TipJarBringsACashStackOnlyOutsideSaveSpawning) {
  ASSERT_NE(SpawnStation(4, 4, "tipJar"), nullptr);
  // The stack appears two columns right of the jar and one row up: jar at (4, 4), stack at (6, 3).
  EXPECT_NE(StationAt("cashStack", 6, 3), nullptr);
  EXPECT_EQ(StationGetCount("cashStack"), 1);

  // While this flag is up, a spawn stands for a station read from a save. The stack has its own
  // saved entry to come from, so bringing another here would double it, and the counter must not
  // move.
  GetGame()->saveSpawns = true;
  const int index = GetGame()->spawnIndex;
  Station* restored = SpawnStation(-4, -4, "tipJar");
  // Lowered before the assertion, so a failed spawn cannot leave the flag set.
  GetGame()->saveSpawns = false;
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(StationGetCount("cashStack"), 1);
  EXPECT_EQ(restored->uid, 0);  // the caller restores the saved one
  EXPECT_EQ(GetGame()->spawnIndex, index);
}

TEST_F(KitchenMapTest, FreshForestPlacesSixStationsAndTwentyFiveLockedZones) {
  SpawnMap("forest");
  EXPECT_EQ(GetGame()->mapId, "forest");
  std::map<std::string, int> stations;
  for (Station* s : All<Station>()) ++stations[s->ID];
  // Comparing the whole map catches an unexpected kind as well as a wrong count. The counts add up
  // to 1 + 2 + 1 + 1 + 1 = 6.
  const std::map<std::string, int> want{{"appleTree", 1}, {"cashStack", 2},    {"entrance", 1},
                                        {"recyclingBin", 1}, {"tent", 1}};
  EXPECT_EQ(stations, want);

  std::map<int, int> zones;
  for (Zone* z : All<Zone>()) {
    ++zones[ZoneType(*z)];
    EXPECT_FALSE(z->enabled) << z->ID << " " << z->col << "," << z->row;
    EXPECT_FALSE(z->reqs.empty());
    // Asserted, not merely expected, because the next line indexes the first trigger.
    ASSERT_EQ(z->triggers.size(), 1u);
    EXPECT_EQ(z->triggers[0]->charTypes, std::vector<int>{1});
  }
  // Type 3 is a purchase zone and type 4 a hiring zone; 20 + 4 + 1 gives the twenty-five.
  EXPECT_EQ(zones, (std::map<int, int>{{3, 20}, {4, 4}, {5, 1}}));

  Station* tree = StationAt("appleTree", 0, -3);
  ASSERT_NE(tree, nullptr);
  EXPECT_TRUE(tree->waitForPlayer);
  EXPECT_EQ(*StatTotal("newStarts"), 1);
  // 120 starting coins: 24 coins of 5 on the first cash stack.
  Station* cash = StationAt("cashStack", -0.7, 3);
  ASSERT_NE(cash, nullptr);
  EXPECT_EQ(StationOutputById(*cash, "coin")->count, 24);
}

TEST_F(KitchenMapTest, ForestZonesCarryTheirTargetsPricesAndRequirements) {
  SpawnMap("forest");
  struct Case {
    double col, row;
    std::string ID;
    std::string target;
    double price;
    std::string lockKey;
    int lockType;
    double lockValue;
    std::size_t teases;
  };
  // Values are matched to the fields by position, with the lock's type before its value: "juice",
  // 4, 5 means key juice, type 4, value 5. The last number is how many tease requirements the zone
  // has, which may be none.
  const Case cases[] = {
      {-10, -4.5, "purchaseZone", "breadOven", 60, "juicer", 3, 1, 1},
      {-10, 10, "purchaseZone", "stand", 150, "juice", 4, 5, 1},
      {-18, 12, "hiringZone", "honey", 200, "honey", 4, 5, 1},
      {-15, -5, "purchaseZone", "wheatField", 20, "breadOven", 3, 1, 0},
      {5, 0, "purchaseZone", "carrotField", 40, "workersHired", 0, 1, 1},
      {13, -3, "hiringZone", "shroom", 300, "firePan", 3, 1, 1},
      {-3.5, 4.8, "purchaseZone", "guestTable", 50, "ordersCompleted", 0, 1, 1},
      {-3.5, 8.5, "purchaseZone", "guestTable", 400, "guestTable", 3, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target + " at " + std::to_string(c.col) + "," + std::to_string(c.row));
    Zone* z = ZoneAt(c.col, c.row);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->ID, c.ID);
    EXPECT_EQ(z->targetId, c.target);
    EXPECT_EQ(z->price, c.price);
    // The cast matters: std::to_string of a double would give "60.000000", while the zone's text
    // is "60".
    EXPECT_EQ(z->priceStr, std::to_string(static_cast<int>(c.price)));
    ASSERT_EQ(z->reqs.size(), 1u);
    EXPECT_EQ(z->reqs[0].key, c.lockKey);
    EXPECT_EQ(z->reqs[0].type, c.lockType);
    EXPECT_EQ(z->reqs[0].value, c.lockValue);
    EXPECT_EQ(z->teaseReqs.size(), c.teases);
    EXPECT_NE(z->icon, engine::gfx::kNoSprite);
  }
  // The upgrade zone has a number for its target, where the zones above carry a catalogue name.
  // Its trigger fires singly and starts out already marked as triggered.
  Zone* upgrade = ZoneAt(5, -7);
  ASSERT_NE(upgrade, nullptr);
  EXPECT_EQ(upgrade->targetType, 1);
  EXPECT_EQ(upgrade->targetId, 0);
  EXPECT_TRUE(upgrade->triggers[0]->singleTrigger);
  EXPECT_TRUE(upgrade->triggers[0]->wasTriggered);
  EXPECT_EQ(upgrade->triggers[0]->type, kRoleUpgrade);
  EXPECT_EQ(upgrade->triggers[0]->cooldownMax, 60);
}

TEST_F(KitchenMapTest, FirstTableIsATeaseInAClearedArea) {
  SpawnMap("forest");
  Zone* first = ZoneAt(3.5, 5);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isTease);
  EXPECT_FALSE(first->enabled);
  EXPECT_EQ(first->targetLevel, 2);
  ASSERT_EQ(first->reqs.size(), 1u);
  EXPECT_EQ(first->reqs[0].key, "coinsCollected");
  EXPECT_EQ(first->reqs[0].value, 15);
  const Trigger& t = *first->triggers[0];
  EXPECT_FALSE(t.standingOnly);
  EXPECT_EQ(t.cooldownFirst, 3);
  EXPECT_EQ(t.cooldownMax, 3);
  // The same 180 px radius is used in the clearing test at the end.
  EXPECT_EQ(GrassWithin(*first, 180), 0);
  // Every other purchase zone keeps its standing-only trigger.
  EXPECT_TRUE(ZoneAt(-3.5, 4.8)->triggers[0]->standingOnly);
  // Shows that the map does have grass elsewhere, so the zero above comes from clearing and not
  // from a bare map.
  EXPECT_GT(W().Count<Grass>(), 0);
}

TEST_F(KitchenMapTest, TipJarPriceDependsOnTheRelease) {
  struct Case {
    int release;
    double price;
    int priceType;
  };
  for (const Case c : {Case{10, 250, 0}, Case{6, 1, 2}, Case{0, 1, 2}}) {
    SCOPED_TRACE(c.release);
    // Set before the map is laid, because the price is settled while the zones spawn. Each round
    // replaces the previous map, so the lookup finds the new jar. The cases show one price at
    // release 10 and another at 6 and 0, without fixing where between them it changes.
    GetConfig()->release = c.release;
    SpawnMap("forest");
    Zone* jar = ZoneAt(8, 11);
    ASSERT_NE(jar, nullptr);
    EXPECT_EQ(jar->targetId, "tipJar");
    EXPECT_EQ(jar->price, c.price);
    EXPECT_EQ(jar->priceType, c.priceType);
    EXPECT_EQ(jar->icon, engine::gfx::SpriteFind("sprite_station_icon_tip_jar"));
  }
}

TEST_F(KitchenMapTest, RespawningClearsTheOldMap) {
  SpawnMap("forest");
  Zone* old = All<Zone>().front();
  // The reference can be asked whether its zone still exists; the plain pointer must not be
  // followed once the next map has been laid.
  const engine::Ref<Zone> oldRef(old);
  SpawnMap("side");
  EXPECT_FALSE(oldRef);
  // No zones of its own: the only one is the pie oven's input zone.
  ASSERT_EQ(W().Count<Zone>(), 1);
  EXPECT_EQ(All<Zone>().front()->ID, "inputZone");
  EXPECT_EQ(W().Count<Grass>(), 0);
  EXPECT_EQ(W().Count<Station>(), 8);
  Station* table = StationAt("guestTable", 5, 7);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->level, 2);
  EXPECT_EQ(StationOutputById(*StationAt("cashStack", -3, 0), "coin")->count, 20);

  // An unknown map still clears the old one and still records the name it was given.
  SpawnMap("nowhere");
  EXPECT_EQ(W().Count<Station>(), 0);
  EXPECT_EQ(GetGame()->mapId, "nowhere");
}

TEST_F(KitchenMapTest, ZoneSpawnersByKind) {
  // Saved kinds come back; input zones are the converters' own business.
  EXPECT_EQ(SpawnZone(0, 0, "inputZone", "juicer"), nullptr);
  EXPECT_EQ(SpawnZone(0, 0, "mysteryZone", "juicer"), nullptr);
  EXPECT_EQ(W().Count<Zone>(), 0);
  Zone* bought = SpawnZone(1, 1, "purchaseZone", "juicer", 40);
  ASSERT_NE(bought, nullptr);
  EXPECT_EQ(ZoneType(*bought), 3);
  EXPECT_EQ(bought->icon, StationById("juicer")->icon);
  Zone* hire = SpawnZone(2, 2, "hiringZone", "apple", 50);
  ASSERT_NE(hire, nullptr);
  EXPECT_EQ(ZoneType(*hire), 4);
  EXPECT_EQ(hire->icon, engine::gfx::SpriteFind("sprite_icon_work"));
  EXPECT_GT(hire->uid, bought->uid);

  // A zone of the selection mode brings no grass.
  const int grass = W().Count<Grass>();
  GameSetContext(5);
  Zone* select = SpawnSelectZone(3, 3, "playerSpeed");
  // Put back before the purchase zone below is spawned, so its two pieces of grass are counted in
  // the ordinary context.
  GameSetContext(0);
  EXPECT_EQ(W().Count<Grass>(), grass);
  EXPECT_EQ(ZoneType(*select), 7);
  EXPECT_FALSE(select->standalone);
  EXPECT_EQ(select->triggers[0]->type, kRoleOwnCallback);
  EXPECT_EQ(W().Count<Grass>(), grass);
  SpawnPurchaseZone(4, 4, "tent");
  EXPECT_EQ(W().Count<Grass>(), grass + 2);

  Station* tree = SpawnStation(9, 9, "appleTree");
  Zone* in = SpawnInputZone(500, 700, *tree);
  EXPECT_EQ(ZoneType(*in), 0);
  EXPECT_EQ(in->ID, "inputZone");
  ASSERT_EQ(in->triggers.size(), 1u);
  // The trigger belongs to the station being fed, not to the zone. It also admits character type
  // 3, where the forest's zones admit type 1 alone.
  EXPECT_EQ(in->triggers[0]->owner.Get(), tree);
  EXPECT_EQ(in->triggers[0]->radius, 120);
  EXPECT_EQ(in->triggers[0]->charTypes, (std::vector<int>{1, 3}));
}

TEST_F(KitchenMapTest, LockingAndClearingAnArea) {
  Zone* z = SpawnPurchaseZone(0, 0, "juicer", 40);
  EXPECT_TRUE(z->enabled);
  LockZone(*z, Req{"juice", 5, 4});
  TeaseZone(*z, Req{"juicer", 1, 3});
  // Locked by now, although it was enabled when spawned. Requirements and tease requirements go
  // into separate lists, one entry each.
  EXPECT_FALSE(z->enabled);
  EXPECT_EQ(z->reqs.size(), 1u);
  EXPECT_EQ(z->teaseReqs.size(), 1u);
  // References are used because clearing destroys some of this grass, and they turn false when
  // that happens. The three distances lie on both sides of the cleared radius.
  const engine::Ref<Grass> near(SpawnGrass(0.5, 0.5));  // 71 px away
  const engine::Ref<Grass> edge(SpawnGrass(1.7, 0));    // 170 px
  const engine::Ref<Grass> far(SpawnGrass(3, 0));       // 300 px
  ZoneClearArea(*z);
  EXPECT_FALSE(near);
  EXPECT_FALSE(edge);
  EXPECT_TRUE(far);
  // Also covers grass that came with the zone itself, which the three references do not track.
  EXPECT_EQ(GrassWithin(*z, 180), 0);
}

}  // namespace
