// The cooking catalogue: lookups, recipes, station kinds, requirements, discovery and the set-up
// of spawned goods.
#include "kitchen/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "customers/guest_control.h"
#include "engine/engine.h"
#include "engine/gfx/sprite_info.h"
#include "frame/config.h"
#include "frame/pool.h"
#include "frame/stats.h"
#include "kitchen/item.h"
#include "kitchen/stacks.h"
#include "kitchen/station.h"
#include "game/hooks_frame.h"

namespace {

using engine::gfx::SpriteFind;

// Fixture that gives each test an empty world with one Config, empty run and total stats, no
// pending discovery and a newly built catalogue. The tests reach all of this through global
// accessors, so whatever one test discovers or spawns has to be undone before the next.
class KitchenCatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sprite manifest comes first and the catalogue last, because the records carry sprite ids
    // that the tests compare with SpriteFind results.
    engine::gfx::SpritesLoadManifest(FD_SOURCE_DIR "/assets");
    Fresh();
    // The stats are emptied only after Fresh, since the Config created there is what holds them.
    RunStats() = Json::object();
    TotalStats() = Json::object();
    GuestControlDiscovery().reset();
    CookingInit();
  }
  // A new world with its configuration object, which holds the stats and the pool's kinds.
  void Fresh() {
    engine::ResetWorld();
    CacheClear();
    InstallFrameHooks();
    engine::GetWorld().Create<Config>(0, 0);
  }
  // Leaves the discovery slot and the catalogue as the test left them; SetUp resets the one and
  // rebuilds the other before the next test.
  void TearDown() override {
    engine::ResetWorld();
    CacheClear();
    RunStats() = Json::object();
    TotalStats() = Json::object();
  }
  // Marks kinds as discovered silently (second argument true), so no announcement is left behind
  // to confuse a later check. Kinds without discovery art stay undiscovered even when they are not
  // in the keep list.
  void DiscoverAllBut(const std::vector<std::string>& keep) {
    for (StationInfo* s : GetCatalogue().stations)
      if (std::find(keep.begin(), keep.end(), s->ID) == keep.end()) StationDiscover(s->ID, true);
  }
};

TEST_F(KitchenCatalogueTest, ContentLookupFindsTheFirstRecordOfAnId) {
  struct Case {
    const char* id;
    const char* type;  // nullptr: nothing found
    const char* icon;
  };
  // A null type marks an id that must find nothing. A null icon only skips the icon check, as for
  // the hive, which must still be found as a station.
  const Case cases[] = {
      {"juice", "ingredient", "sprite_dish_juice"},  // the ingredient shadows the recipe
      {"apple", "ingredient", "sprite_ing_apple"},
      {"bread", "dish", "sprite_dish_bread"},
      {"applePie", "dish", "sprite_dish_apple_pie"},
      {"coin", "item", "sprite_item_coin"},
      {"gift", "item", "sprite_icon_gift"},
      {"hive", "station", nullptr},
      {"any", nullptr, nullptr},
      {"", nullptr, nullptr},
      {"pizza", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const ContentRecord* r = ContentById(c.id);
    // Rows that expect nothing leave the loop body here, before the record pointer is
    // dereferenced.
    if (!c.type) {
      EXPECT_EQ(r, nullptr);
      continue;
    }
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->type, c.type);
    if (c.icon) {
      EXPECT_EQ(r->icon, SpriteFind(c.icon));
    }
  }
  // Character types are found by number only, and never by a good's text.
  ASSERT_NE(ContentByCharType(2), nullptr);
  EXPECT_EQ(ContentByCharType(2)->icon, SpriteFind("sprite_icon_exclamation"));
  EXPECT_EQ(ContentByCharType(4), nullptr);
  EXPECT_EQ(ContentById("2"), nullptr);
}

// The table is the complete recipe list in its order, so adding, removing or moving a recipe means
// editing it too.
TEST_F(KitchenCatalogueTest, RecipesCarryPricesAndInputLines) {
  struct Line {
    const char* id;
    int count;
    bool optional;
  };
  struct Case {
    const char* id;
    int price;
    std::vector<Line> lines;
  };
  // One line may ask for several of a good, as shrooms does with 2 shroom, while applePie has two
  // lines of 1 each. Only the juice lines are optional.
  const std::vector<Case> cases = {
      {"apple", 4, {{"apple", 1, false}}},
      {"carrot", 6, {{"carrot", 1, false}}},
      {"juice", 8, {{"apple", 1, true}, {"carrot", 1, true}}},
      {"shroom", 10, {{"shroom", 1, false}}},
      {"honey", 15, {{"honey", 1, false}}},
      {"shrooms", 25, {{"shroom", 2, false}}},
      {"bread", 15, {{"flour", 1, false}}},
      {"applePie", 30, {{"apple", 1, false}, {"flour", 1, false}}},
  };
  // Fatal on a mismatch, because the loop uses the row number as an index into the recipe list.
  ASSERT_EQ(GetCatalogue().recipes.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.id);
    const Recipe* r = DishById(c.id);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r, GetCatalogue().recipes[i]);  // table order
    // Pointers are compared, so both lookups must return the catalogue's own record and not an
    // equal one. This holds for juice as well, although ContentById gives the ingredient for that
    // id.
    EXPECT_EQ(r, RecipeById(c.id));
    EXPECT_EQ(r->price, c.price);
    // Every recipe shares this time, which is why the table has no column for it.
    EXPECT_EQ(r->cookingTime, 180);
    ASSERT_EQ(r->inputs.size(), c.lines.size());
    for (std::size_t j = 0; j < c.lines.size(); ++j) {
      EXPECT_EQ(r->inputs[j].ID, c.lines[j].id);
      EXPECT_EQ(r->inputs[j].count, c.lines[j].count);
      EXPECT_EQ(r->inputs[j].optional, c.lines[j].optional);
      EXPECT_EQ(r->inputs[j].icon, ContentIcon(c.lines[j].id));
    }
  }
  // Flour is an input of bread and applePie but has no recipe of its own.
  EXPECT_EQ(DishById("flour"), nullptr);
}

TEST_F(KitchenCatalogueTest, StationKindsInTableOrder) {
  struct Case {
    const char* id;
    const char* name;
    const char* object;
    const char* sprite;  // "" for none
    bool discoverable;
    const char* ground;  // "" for none
    double scale;
  };
  // The three fields have a ground sprite and no station sprite, and cashStack has neither.
  const Case cases[] = {
      {"cashStack", "Cash", "Station", "", false, "", 1},
      {"appleTree", "Apple Tree", "Station", "sprite_station_tree", true, "", 1},
      {"carrotField", "Carrot Field", "Station", "", true, "sprite_zone_ground_carrot", 1},
      {"hive", "Hive", "Station", "sprite_station_hive", true, "", 1},
      {"tipJar", "Tip Jar", "Station", "sprite_station_tip_jar", true, "", 1},
      {"entrance", "Entrance", "Station", "sprite_station_entrance", false, "", 1},
      {"board", "Board", "Converter", "sprite_station_board", true, "", 1},
      {"juicer", "Juicer", "Converter", "sprite_station_juicer", true, "", 1},
      {"tent", "Tent", "Station", "sprite_station_tent", true, "", 1},
      {"recyclingBin", "Trash Can", "Station", "sprite_station_bin", true, "", 1},
      {"pieOven", "Pie Oven", "Converter", "sprite_station_oven", true, "", 1},
      {"breadOven", "Bread Oven", "Converter", "sprite_station_oven", true, "", 1},
      {"firePan", "Shroom Pan", "Converter", "sprite_station_fire_pan", true, "", 1},
      {"wheatField", "Wheat Field", "Station", "", true, "sprite_zone_ground", 1},
      {"shroomField", "Shroom Field", "Station", "", true, "sprite_station_shroom_patch", 1},
      {"guestTable", "Table", "Station", "sprite_station_table", true, "", 1.5},
      {"stand", "Stand", "Converter", "sprite_station_stand", true, "", 1},
  };
  const auto& stations = GetCatalogue().stations;
  ASSERT_EQ(stations.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.id);
    const StationInfo* s = stations[i];
    EXPECT_EQ(s->ID, c.id);
    EXPECT_EQ(StationById(c.id), s);
    EXPECT_EQ(s->name, c.name);
    EXPECT_EQ(s->object, c.object);
    // The first character is tested, so an empty name expects kNoSprite and is never looked up.
    EXPECT_EQ(s->sprite, *c.sprite ? SpriteFind(c.sprite) : engine::gfx::kNoSprite);
    EXPECT_EQ(s->groundSprite, *c.ground ? SpriteFind(c.ground) : engine::gfx::kNoSprite);
    EXPECT_EQ(s->canBeDiscovered, c.discoverable);
    // Being discoverable and having an unlock icon must go together: cashStack and entrance have
    // neither, the other 15 kinds have both.
    EXPECT_EQ(s->canBeDiscovered, s->unlockIcon != engine::gfx::kNoSprite);
    EXPECT_FALSE(s->isDiscovered);
    EXPECT_DOUBLE_EQ(s->scale, c.scale);
  }
  // Ids match whole: "oven" finds nothing although pieOven and breadOven both contain the word.
  EXPECT_EQ(StationById("oven"), nullptr);
}

TEST_F(KitchenCatalogueTest, BuildingAgainStartsOverInsteadOfDoubling) {
  // Sets a flag that the second build must wipe; the last check of the test looks for it.
  StationDiscover("hive", true);
  CookingInit();
  const Catalogue& cat = GetCatalogue();
  EXPECT_EQ(cat.ingredients.size(), 9u);
  EXPECT_EQ(cat.charTypes.size(), 3u);
  EXPECT_EQ(cat.cookItems.size(), 2u);
  EXPECT_EQ(cat.recipes.size(), 8u);
  EXPECT_EQ(cat.stations.size(), 17u);
  // The content list holds one entry for each record of the five lists, 39 in all. A rebuild that
  // appended without clearing would give 78.
  EXPECT_EQ(cat.content.size(), 9u + 3 + 2 + 8 + 17);
  // Construction order decides which record a repeated ID finds.
  EXPECT_EQ(cat.content.front()->ID, "apple");
  EXPECT_EQ(cat.content.back()->ID, "stand");
  EXPECT_FALSE(StationById("hive")->isDiscovered);
}

TEST_F(KitchenCatalogueTest, InputAndOutputRecordsTakeIconsAndLimits) {
  // "any" has no content record, so there is no icon to take.
  const Input any("any");
  EXPECT_EQ(any.icon, engine::gfx::kNoSprite);
  // An interval of 0 means the output does not generate by itself; the third argument is the
  // limit, which also sets baseLimit.
  const Output anyOut("any", 0, 4);
  EXPECT_EQ(anyOut.icon, engine::gfx::kNoSprite);
  EXPECT_FALSE(anyOut.isGenerating);
  EXPECT_EQ(anyOut.limit, 4);
  EXPECT_EQ(anyOut.baseLimit, 4);

  const Input flour("flour", 2, 3, 5);
  EXPECT_EQ(flour.icon, SpriteFind("sprite_ing_flour"));
  EXPECT_EQ(flour.count, 2);
  EXPECT_EQ(flour.uses, 3);
  EXPECT_EQ(flour.limit, 5);
  EXPECT_EQ(flour.baseLimit, 5);
  EXPECT_FALSE(flour.hasItems);

  // Without a third argument the limit is 3, and the interval of 360 makes the output a generating
  // one.
  const Output honey("honey", 360);
  EXPECT_TRUE(honey.isGenerating);
  EXPECT_EQ(honey.limit, 3);
  EXPECT_EQ(honey.icon, SpriteFind("sprite_ing_honey"));

  // The character type has to survive in the Input part, since that is all a station's list keeps.
  // Unlike the flour input, it starts with hasItems set.
  const Input seats = ObjectInput(2, 0, 0, 1);  // kept as a plain Input, like a station's list
  EXPECT_TRUE(seats.IsCharInput());
  EXPECT_TRUE(seats.hasItems);
  EXPECT_EQ(seats.charType, 2);
  EXPECT_EQ(seats.limit, 1);
  EXPECT_EQ(seats.icon, SpriteFind("sprite_icon_exclamation"));
  // A character input never matches by text, not even by its own type number written as a string.
  EXPECT_FALSE(seats.Matches("2"));
  EXPECT_FALSE(seats.Matches(""));
}

TEST_F(KitchenCatalogueTest, RequirementsByType) {
  StatRunSet("coins", 10);
  TotalStats()["ordersCompleted"] = 4;
  // Made goods are counted per id in a nested object, which type 4 requirements read.
  RunStats()["outputs"] = {{"juice", 3}};
  // The station needs only its ID to be counted: with one hive in the world, type 3 is met at 1
  // and not at 2.
  Station* hive = engine::GetWorld().Create<Station>(0, 0);
  hive->ID = "hive";
  struct Case {
    Req req;
    bool met;
  };
  // Each row is key, value and type, and the type picks where the amount comes from. The amount
  // must reach the value: 10 coins meet 10 but not 11. A missing key counts as 0, so neverMade
  // meets 0, while the unknown types 5 and -1 fail even at 0.
  const Case cases[] = {
      {{"coins", 10, 0}, true},
      {{"coins", 11, 0}, false},
      {{"ordersCompleted", 4, 1}, true},
      {{"ordersCompleted", 5, 1}, false},
      {{"neverMade", 0, 1}, true},
      {{"apple", 1, 2}, false},
      {{"hive", 1, 3}, true},
      {{"hive", 2, 3}, false},
      {{"juice", 3, 4}, true},
      {{"honey", 1, 4}, false},
      {{"coins", 0, 5}, false},
      {{"coins", 0, -1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.req.key + " type " + std::to_string(c.req.type) + " value " +
                 std::to_string(c.req.value));
    EXPECT_EQ(ReqIsMet(c.req), c.met);
  }
  // No requirement at all counts as met, both as a null pointer and as an empty list.
  EXPECT_TRUE(ReqIsMet(nullptr));
  EXPECT_TRUE(ReqsAreMet({}));
  EXPECT_TRUE(ReqsAreMet({{"coins", 5, 0}, {"hive", 1, 3}}));
  // Coins and juice are met here, so the hive in the middle must be enough to fail the whole list.
  EXPECT_FALSE(ReqsAreMet({{"coins", 5, 0}, {"hive", 2, 3}, {"juice", 1, 4}}));
}

TEST_F(KitchenCatalogueTest, DiscoveryAnnouncesOnceWithTeases) {
  StationDiscover("hive");
  ASSERT_TRUE(GuestControlDiscovery().has_value());
  // This reference points into the optional, so it must not be used after the reset further down.
  const DiscoveryInfo& d = *GuestControlDiscovery();
  EXPECT_EQ(d.title, "hive");
  EXPECT_EQ(d.titleLen, 4);
  EXPECT_EQ(d.icon, SpriteFind("sprite_station_icon_bee_hive"));
  ASSERT_EQ(d.teases.size(), 2u);
  EXPECT_NE(d.teases[0], d.teases[1]);
  for (SpriteId t : d.teases) EXPECT_NE(t, d.icon);  // the found kind is no longer a tease
  EXPECT_EQ(d.hideTime, 60);
  EXPECT_EQ(d.time, 180);
  EXPECT_TRUE(StationById("hive")->isDiscovered);

  // A second discovery of the same kind shows nothing.
  GuestControlDiscovery().reset();
  StationDiscover("hive");
  EXPECT_FALSE(GuestControlDiscovery().has_value());

  // Kinds without discovery art never become discovered, and unknown kinds are ignored.
  StationDiscover("entrance");
  StationDiscover("cashStack");
  StationDiscover("rocket");
  EXPECT_FALSE(GuestControlDiscovery().has_value());
  EXPECT_FALSE(StationById("entrance")->isDiscovered);
}

TEST_F(KitchenCatalogueTest, TeasesShrinkAsKindsRunOut) {
  // A save restores a kind silently; placing another later announces nothing.
  StationDiscover("appleTree", true);
  EXPECT_TRUE(StationById("appleTree")->isDiscovered);
  EXPECT_FALSE(GuestControlDiscovery().has_value());
  StationDiscover("appleTree");
  EXPECT_FALSE(GuestControlDiscovery().has_value());

  // With appleTree already found above, only tent and stand are left to discover.
  DiscoverAllBut({"tent", "stand"});
  StationDiscover("tent");
  ASSERT_TRUE(GuestControlDiscovery().has_value());
  // Tent is marked before the teases are picked, so one candidate remains instead of the usual
  // two.
  ASSERT_EQ(GuestControlDiscovery()->teases.size(), 1u);
  EXPECT_EQ(GuestControlDiscovery()->teases[0], SpriteFind("sprite_station_icon_stand"));

  StationDiscover("stand");
  // The last kind is still announced, but with nothing left to tease.
  EXPECT_TRUE(GuestControlDiscovery()->teases.empty());
  EXPECT_TRUE(StationFindTeasers().empty());
}

// Drawing teasers must not mark them as discovered, or the flag check inside the loop would fail
// on a later draw.
TEST_F(KitchenCatalogueTest, TeasersAreRandomPairsOfUndiscoveredKinds) {
  bool sawOtherFirst = false;
  const std::vector<StationInfo*> first = StationFindTeasers();
  for (int i = 0; i < 40; ++i) {
    const std::vector<StationInfo*> t = StationFindTeasers();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_NE(t[0], t[1]);
    for (const StationInfo* s : t) {
      EXPECT_TRUE(s->canBeDiscovered);
      EXPECT_FALSE(s->isDiscovered);
    }
    // With 15 kinds to draw from, 40 draws that all begin with the same kind would point to a
    // fixed order.
    if (t[0] != first[0]) sawOtherFirst = true;
  }
  EXPECT_TRUE(sawOtherFirst);
}

TEST_F(KitchenCatalogueTest, SpawnedGoodsTakeTheirKindSettings) {
  struct Case {
    const char* id;
    double depthOffset;
    bool baggable;
    double yShadow, xShadScale, yShadScale;
  };
  const Case cases[] = {
      {"gift", -30, false, 60, 1.8, 1.6}, {"coin", 50, false, 12, 1.1, 1.6},
      {"juice", 0, true, 20, 1.2, 1.2},   {"honey", 0, true, 24, 1, 1},
      {"apple", 0, true, 25, 1, 1},       {"shroom", 0, true, 35, 1, 1.2},
      {"shrooms", 0, true, 20, 1.8, 1.3}, {"applePie", 0, true, 22, 1.8, 1.5},
      {"bread", 0, true, 22, 1.6, 1.4},   {"carrot", 0, true, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Item* item = SpawnItemAtPosition(300, 400, c.id);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->ID, c.id);
    EXPECT_DOUBLE_EQ(item->basex, 300);
    EXPECT_DOUBLE_EQ(item->basey, 400);
    EXPECT_EQ(item->sprite, ContentIcon(c.id));
    EXPECT_DOUBLE_EQ(item->depthOffset, c.depthOffset);
    EXPECT_EQ(item->isBaggable, c.baggable);
    EXPECT_DOUBLE_EQ(item->xShadow, 0);
    EXPECT_DOUBLE_EQ(item->yShadow, c.yShadow);
    EXPECT_DOUBLE_EQ(item->xShadScale, c.xShadScale);
    EXPECT_DOUBLE_EQ(item->yShadScale, c.yShadScale);
    // Depth follows the y position plus the kind's offset: at y 400 a coin gets -10000 - 400 + 50
    // = -10350 and a gift -10430.
    EXPECT_DOUBLE_EQ(item->depth, -10000 - 400 + c.depthOffset);
    EXPECT_DOUBLE_EQ(item->pickupRadius, 150);
    EXPECT_DOUBLE_EQ(item->yOff, -128);
    EXPECT_DOUBLE_EQ(item->scale, 0.1);
    EXPECT_DOUBLE_EQ(item->width, 64);
    EXPECT_TRUE(item->hasRect);
    EXPECT_TRUE(item->isStatic);
  }
  // A sprite given by the caller wins.
  Item* shown = SpawnItemAtPosition(0, 0, "apple", SpriteFind("sprite_ing_carrot"));
  EXPECT_EQ(shown->sprite, SpriteFind("sprite_ing_carrot"));
}

TEST_F(KitchenCatalogueTest, ReusedPooledItemIsResetForItsNewGood) {
  Item* first = SpawnItemAtPosition(10, 20, "applePie");
  ASSERT_NE(first, nullptr);
  // The id is saved before the removal, to prove later that the same instance came back.
  const engine::InstanceId id = first->Id();
  // Everything a stack, a pick-up or a drag leaves behind on a good.
  first->value = 7;
  first->isDecoration = true;
  first->canBePicked = true;
  first->isPicked = true;
  first->isDragged = true;
  // The item points to itself on purpose: once it is reused, a handle that was not cleared would
  // refer to a live object again.
  first->target = first;
  first->owner = first;
  first->stack = std::make_shared<Stack>();
  first->stackIndex = 3;
  first->delayFor = 60;
  first->delayed = true;
  first->visible = false;
  first->yOff = 0;
  first->scale = 1;
  first->rotAngle = 45;
  first->enterAnim = false;
  InstanceRemove(first);

  Item* again = SpawnItemAtPosition(50, 60, "coin");
  ASSERT_NE(again, nullptr);
  // Without this check a brand-new item would satisfy everything below and the reset would go
  // untested.
  ASSERT_EQ(again->Id(), id) << "the pool should hand out the parked item";
  EXPECT_EQ(again->sprite, SpriteFind("sprite_item_coin"));  // not the pie it showed before
  EXPECT_EQ(again->value, 1);
  EXPECT_FALSE(again->isDecoration);
  EXPECT_FALSE(again->canBePicked);
  EXPECT_FALSE(again->isPicked);
  EXPECT_FALSE(again->isDragged);
  EXPECT_FALSE(again->target);
  EXPECT_FALSE(again->owner);
  EXPECT_EQ(again->stack, nullptr);
  EXPECT_EQ(again->stackIndex, 0);
  EXPECT_EQ(again->delayFor, 0);
  EXPECT_FALSE(again->delayed);
  EXPECT_TRUE(again->visible);
  EXPECT_DOUBLE_EQ(again->yOff, -128);
  EXPECT_DOUBLE_EQ(again->scale, 0.1);
  EXPECT_DOUBLE_EQ(again->rotAngle, 0);
  EXPECT_TRUE(again->enterAnim);
  // The pie was baggable with depth offset 0, so these two show that the coin's own settings
  // replaced them.
  EXPECT_FALSE(again->isBaggable);
  EXPECT_DOUBLE_EQ(again->depthOffset, 50);
  EXPECT_DOUBLE_EQ(again->basex, 50);
  // The rectangle is worked out again for the new place: half of the width 64 to the left of x 50,
  // which is 18.
  EXPECT_DOUBLE_EQ(again->left, 50 - 32);
}

TEST_F(KitchenCatalogueTest, GoodWithoutIconFallsBackToACoinPicture) {
  Item* odd = SpawnItemAtPosition(0, 0, "mystery");
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(odd->sprite, SpriteFind("sprite_item_coin"));
  // Only the picture is borrowed: a real coin is not baggable and has a depth offset of 50.
  EXPECT_TRUE(odd->isBaggable);
  EXPECT_DOUBLE_EQ(odd->depthOffset, 0);
}

}  // namespace
