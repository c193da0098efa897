// Select mode: the layout of its zones and cards, buying by walking onto a zone, the coin bubble
// when short, every way out and the upgrade zone's cooldown after it.
#include "customers/select_mode.h"

#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <string>
#include <vector>

#include "progress/boosts.h"
#include "customers/minion.h"
#include "ui/screens/upgrade_card.h"
#include "progress/upgrades.h"
#include "engine/gfx/view.h"
#include "frame/game.h"
#include "frame/game_start.h"
#include "game/hooks_ui.h"
#include "kitchen/map.h"
#include "kitchen/zones.h"
#include "tests/customers/customers_fixture.h"
#include "ui/screens/select_mode.h"

namespace {

Json Tier(const std::string& id, int tier) { return {{"ID", id}, {"tier", tier}, {"index", 0}}; }

// Opens the mode directly through EnterSelectMode and then moves the view to where the camera
// would bring it, since leaving by the edge and the card layout both depend on the view.
class SelectModeTest : public fdtest::CustomersTest {
 protected:
  void SetUp() override {
    CustomersTest::SetUp();
    UpgradesInit();
    BoostsInit();
    GameSetContext(kContextGame);
    // The view is global and one test resizes it, so the size is set afresh for every test.
    engine::gfx::ViewState& v = engine::gfx::View();
    v.viewX = 0;
    v.viewY = 0;
    v.viewW = 1280;
    v.viewH = 720;
  }
  // Returns the mode's own zones in the order the world walks them. The layout test relies on that
  // order: upgrade zones first, in option order, and the exit last.
  static std::vector<Zone*> SelectZones() {
    std::vector<Zone*> out;
    engine::GetWorld().Each<Zone>([&](Zone& z) {
      if (ZoneType(z) == 7) out.push_back(&z);
    });
    return out;
  }
  static Zone* ZoneFor(const std::string& id) {
    for (Zone* z : SelectZones())
      if (z->targetId == id) return z;
    return nullptr;
  }
  static int Cards() { return engine::GetWorld().Count<UpgradeItem>(); }
  // StatChange adds to the total, so the difference is passed: with 10 coins held, asking for 60
  // adds 50.
  static void SetCoins(double n) { StatChange("coins", n - StatRun("coins")); }
  // The chef steps off everything (still in view) until the new zones are ready, then onto
  // the point and stays.
  void WalkOnto(Character& chef, double x, double y, int frames) {
    const engine::gfx::ViewState& v = engine::gfx::View();
    // For a 1280 by 720 view this is 240 px from the right edge and 110 px from the bottom, so
    // waiting here does not trip the way out at the edge.
    Put(chef, v.viewX + v.viewW / 2 + 400, v.viewY + v.viewH / 2 + 250);
    Steps(65);
    Put(chef, x, y);
    Steps(frames);
  }
  static void Put(Character& c, double x, double y) {
    c.x = c.basex = x;
    c.y = c.basey = y;
  }
  // The worker and its upgrade zone, with the chef on the map.
  struct Shop {
    PlayerFighter* chef;
    Minion* worker;
    Zone* zone;
  };
  Shop Open(const std::vector<std::string>& options, double x = 640, double y = 400) {
    Shop s;
    s.chef = &Chef(x, y);
    s.worker = SpawnMinion(-10, -10, "apple");
    s.worker->upgradeOptions = Json::array();
    for (const std::string& o : options) s.worker->upgradeOptions.push_back(o);
    // The zone lies three rows below the chef and carries the worker's uid, which ties it to the
    // object being upgraded.
    s.zone = SpawnUpgradeZone(col_from_x(x), row_from_y(y) + 3, s.worker->uid, 3);
    EnterSelectMode(*s.chef, *s.worker, *s.zone);
    // Without the overlay hooks there is no SelectMode object, and the view stays as it was.
    if (SelectMode* mode = W().First<SelectMode>()) Frame(*mode);
    return s;
  }
  // The view as the camera frames the overlay.
  static void Frame(const SelectMode& mode) {
    engine::gfx::ViewState& v = engine::gfx::View();
    // Centres the view on the mode's x and 150 px above its y: a mode at (1000, 450) in a 1280 by
    // 720 view gives viewX 360 and viewY -60. The camera gets the same corner, so that the two
    // agree when the next frame runs.
    v.viewX = mode.x - v.viewW / 2;
    v.viewY = mode.y - 150 - v.viewH / 2;
    if (Camera* cam = GetCamera()) {
      cam->left = cam->x = v.viewX;
      cam->top = cam->y = v.viewY;
    }
  }
};

TEST_F(SelectModeTest, ZonesAndCardsAreLaidOutByTheNumberOfOpenUpgrades) {
  struct Case {
    std::vector<std::string> options;
    std::vector<double> columnsFromCentre;
  };
  // Columns are spaced 3.8 apart around the centre: two upgrades sit at -1.9 and 1.9, three at
  // -3.8, 0 and 3.8. With none open only the exit remains.
  const Case cases[] = {
      {{}, {}},
      {{"moveSpeed"}, {0}},
      {{"moveSpeed", "bagSize"}, {-1.9, 1.9}},
      {{"moveSpeed", "bagSize", "energy"}, {-3.8, 0, 3.8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.size());
    Shop s = Open(c.options, 1000, 500);
    ASSERT_TRUE(InSelectMode());
    SelectMode* mode = W().First<SelectMode>();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->x, 1000);
    EXPECT_EQ(mode->y, 450);
    EXPECT_EQ(mode->title, "UPGRADE\nSERVER");
    const double zx = col_from_x(1000), zy = row_from_y(450);
    std::vector<Zone*> zones = SelectZones();
    ASSERT_EQ(zones.size(), c.options.size() + 1);
    for (std::size_t i = 0; i < c.options.size(); ++i) {
      EXPECT_EQ(zones[i]->targetId, c.options[i]);
      EXPECT_NEAR(zones[i]->col, zx + c.columnsFromCentre[i], 1e-9);
      EXPECT_NEAR(zones[i]->row, zy - 2, 1e-9);
      auto* card = static_cast<UpgradeItem*>(zones[i]->card.Get());
      ASSERT_NE(card, nullptr);
      EXPECT_EQ(card->target.Get(), s.worker);
      EXPECT_EQ(card->width, 300);
      EXPECT_EQ(card->height, 450);
      EXPECT_EQ(card->price, 50);
    }
    Zone* exit = zones.back();
    EXPECT_EQ(exit->targetId, "btnExit");
    EXPECT_NEAR(exit->col, zx, 1e-9);
    EXPECT_NEAR(exit->row, zy + 2.5, 1e-9);
    EXPECT_TRUE(exit->clickable);
    EXPECT_EQ(Cards(), static_cast<int>(c.options.size()));
    EXPECT_FALSE(s.zone->visible) << "the world is veiled";
    EXPECT_FALSE(s.worker->visible);
    // The mode is left while chef, worker and zone still exist; they are destroyed by hand
    // afterwards because the fixture's setup does not run between rows.
    ExitSelectMode();
    EXPECT_EQ(Cards(), 0);
    EXPECT_TRUE(SelectZones().empty());
    W().Destroy(s.chef);
    W().Destroy(s.worker);
    W().Destroy(s.zone);
  }
}

TEST_F(SelectModeTest, CardsStayWholeInsideTheViewAboveTheirZones) {
  struct Case {
    const char* what;
    double viewH, viewDrop;  // the view's height; how far the camera stopped short of it
    bool hand;
    bool asLaidOut;  // room enough: 250 px above the zone at full size
  };
  const Case cases[] = {
      {"framed, no hand", 1200, 0, false, true},
      {"framed, with the pointing hand", 1200, 0, true, false},
      {"a short view", 800, 0, false, false},
      {"the camera stopped at the map's top", 1200, 300, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The pointing hand appears while no cook upgrade has been bought, so this stat switches it on
    // and off.
    StatRunSet("cookUpgrades", c.hand ? 0 : 1);
    engine::gfx::ViewState& v = engine::gfx::View();
    v.viewW = c.viewH * 16 / 9;
    v.viewH = c.viewH;
    Shop s = Open({"moveSpeed", "bagSize"}, 1000, 900);
    // Moving the view down after Open cuts off the upper part of the laid-out area, as when the
    // camera cannot follow all the way up; the following frame then has to fit the cards again.
    v.viewY += c.viewDrop;
    if (Camera* cam = GetCamera()) cam->top = cam->y = v.viewY;
    Steps(1);
    for (Zone* z : SelectZones()) {
      auto* card = static_cast<UpgradeItem*>(z->card.Get());
      if (!card) continue;
      EXPECT_EQ(card->pointer, c.hand);
      EXPECT_GE(card->top - (c.hand ? 110 : 0), v.viewY) << "whole, the hand too";
      // A card of 450 px whose y is 250 above the zone ends 250 - 225 = 25 px above it, and a
      // shrunken card must not reach lower than that.
      EXPECT_LE(card->bottom, z->y - 25 + 1e-9) << "never over its zone";
      EXPECT_NEAR(card->bottom - card->top, 450 * card->scale, 1e-9) << "pressed where drawn";
      if (c.asLaidOut) {
        EXPECT_EQ(card->scale, 1);
        EXPECT_EQ(card->y, z->y - 250);
      } else {
        EXPECT_LT(card->scale, 1);
      }
    }
    ExitSelectMode();
    W().Destroy(s.chef);
    W().Destroy(s.worker);
    W().Destroy(s.zone);
  }
}

TEST_F(SelectModeTest, AMaxedKindIsNotOffered) {
  PlayerFighter& chef = Chef(640, 400);
  Minion& worker = *SpawnMinion(-10, -10, "apple");
  // The test gives the worker no option list; with all three kinds at tier 3 nothing is left to
  // offer except the way out.
  worker.upgrades = {{"moveSpeed", Tier("moveSpeed", 3)}, {"bagSize", Tier("bagSize", 3)},
                     {"energy", Tier("energy", 3)}};
  Zone* zone = SpawnUpgradeZone(0, 0, worker.uid, 3);
  EnterSelectMode(chef, worker, *zone);
  ASSERT_EQ(SelectZones().size(), 1u);
  EXPECT_EQ(SelectZones()[0]->targetId, "btnExit");
}

TEST_F(SelectModeTest, WalkingOntoAZoneBuysItsTierOrShowsTheCoinBubble) {
  SetCoins(60);
  Shop s = Open({"moveSpeed", "bagSize"});
  Zone* speed = ZoneFor("moveSpeed");
  ASSERT_NE(speed, nullptr);
  // 60 coins pay for the first tier at 50 and leave 10, which is too little for the next at 100 or
  // for the other kind at 50. 130 frames are enough for the zone to fire.
  WalkOnto(*s.chef, speed->x, speed->y, 130);
  EXPECT_EQ(ObjUpgradeGetTier(s.worker, "moveSpeed"), 1);
  EXPECT_EQ(StatRun("coins"), 10);
  EXPECT_TRUE(InSelectMode()) << "buying does not leave";
  EXPECT_EQ(static_cast<UpgradeItem*>(speed->card.Get())->price, 100);

  Zone* bag = ZoneFor("bagSize");
  WalkOnto(*s.chef, bag->x, bag->y, 130);
  EXPECT_EQ(ObjUpgradeGetTier(s.worker, "bagSize"), 0);
  EXPECT_EQ(StatRun("coins"), 10);
  ASSERT_TRUE(s.chef->bubble.has_value()) << "the coin bubble";
  EXPECT_EQ(s.chef->bubble->icon, engine::gfx::SpriteFind("sprite_item_coin"));
  EXPECT_GT(s.chef->bubble->time, 30) << "shown for 120 frames, fired about 70 ago";
}

TEST_F(SelectModeTest, TheChefsFirstUpgradeIsFree) {
  SetCoins(0);
  PlayerFighter& chef = Chef(640, 400);
  chef.upgradeOptions = Json::array({"moveSpeed"});
  Zone* zone = SpawnUpgradeZone(0, 0, 0, 1);
  EnterSelectMode(chef, chef, *zone);
  Frame(*W().First<SelectMode>());
  Zone* speed = ZoneFor("moveSpeed");
  ASSERT_NE(speed, nullptr);
  EXPECT_TRUE(static_cast<UpgradeItem*>(speed->card.Get())->pointer);
  WalkOnto(chef, speed->x, speed->y, 130);
  EXPECT_EQ(ObjUpgradeGetTier(&chef, "moveSpeed"), 1);
  // The stat now reads 1, the value at which the hand no longer shows, so the free purchase counts
  // as a bought upgrade.
  EXPECT_EQ(StatRun("cookUpgrades"), 1);
}

TEST_F(SelectModeTest, EveryWayOutRestoresTheWorldAndPutsTheChefBelowTheZone) {
  const char* ways[] = {"exit zone", "escape", "edge", "enter again"};
  for (const char* way : ways) {
    SCOPED_TRACE(way);
    Shop s = Open({"moveSpeed"});
    Minion& other = *SpawnMinion(100, 100, "apple");
    other.visible = false;
    ASSERT_TRUE(InSelectMode());
    const std::string w = way;
    if (w == "exit zone") {
      Zone* exit = ZoneFor("btnExit");
      WalkOnto(*s.chef, exit->x, exit->y, 20);
    } else if (w == "escape") {
      GameEscPressed();
    } else if (w == "edge") {
      // A frame with the chef inside the view has to pass first, because the edge is ignored until
      // then.
      Steps(1);
      Put(*s.chef, engine::gfx::View().viewX + 50, 400);
      Steps(2);
    } else {
      // Entering while the mode is open closes it instead of opening a second one.
      EnterSelectMode(*s.chef, *s.worker, *s.zone);
    }
    EXPECT_FALSE(InSelectMode());
    EXPECT_EQ(W().Count<SelectMode>(), 0);
    EXPECT_TRUE(SelectZones().empty());
    EXPECT_EQ(Cards(), 0);
    EXPECT_TRUE(s.zone->visible);
    EXPECT_TRUE(s.worker->visible);
    EXPECT_TRUE(s.chef->active);
    EXPECT_EQ(s.chef->basex, s.zone->x);
    EXPECT_EQ(s.chef->basey, s.zone->y + 200);
    EXPECT_EQ(ObjUpgradeGetTier(s.worker, "moveSpeed"), 0) << "leaving buys nothing";
    W().Destroy(s.chef);
    W().Destroy(s.worker);
    W().Destroy(s.zone);
    W().Destroy(&other);
  }
}

TEST_F(SelectModeTest, TheUpgradeZoneWaitsBeforeItOpensAgain) {
  PlayerFighter& chef = Chef(640, 3000);
  Minion& worker = *SpawnMinion(-10, -10, "apple");
  worker.upgradeOptions = Json::array({"moveSpeed"});
  Zone* zone = SpawnUpgradeZone(col_from_x(640), row_from_y(400), worker.uid, 3);
  Steps(65);
  Put(chef, zone->x, zone->y);
  Steps(70);
  ASSERT_TRUE(InSelectMode()) << "the upgrade zone opens the mode";
  ExitSelectMode();
  ASSERT_FALSE(InSelectMode());
  // Back on the zone at once: nothing for 120 frames.
  Steps(1);
  Put(chef, zone->x, zone->y);
  // This ends 111 frames after leaving, still under 120. The 20 frames off the zone bring it to
  // 131, and 70 more cover the zone's own 60.
  Steps(110);
  EXPECT_FALSE(InSelectMode());
  // Off and on again once that is over: the zone's own 60 frames, then it opens.
  Put(chef, zone->x, zone->y + 400);
  Steps(20);
  Put(chef, zone->x, zone->y);
  Steps(70);
  EXPECT_TRUE(InSelectMode());
}

TEST_F(SelectModeTest, TheEdgeCountsOnlyOnceTheViewHasCaughtUpWithTheChef) {
  Shop s = Open({"moveSpeed"});
  // The camera was elsewhere when the mode opened: the chef starts outside the view.
  engine::gfx::ViewState& v = engine::gfx::View();
  // The view starts 2000 px to the right of the chef, so an edge check that did not wait for the
  // view would end the mode here.
  if (Camera* cam = GetCamera()) cam->left = cam->x = v.viewX = s.chef->x + 2000;
  Steps(5);
  EXPECT_TRUE(InSelectMode());
  if (Camera* cam = GetCamera()) cam->left = cam->x = v.viewX = s.chef->x - v.viewW / 2;
  Steps(2);
  EXPECT_TRUE(InSelectMode());
  // The two frames with the chef in the middle let the edge count from now on, so standing 50 px
  // from it ends the mode.
  Put(*s.chef, v.viewX + 50, s.chef->basey);
  Steps(2);
  EXPECT_FALSE(InSelectMode());
}

TEST_F(SelectModeTest, TheOtherChefRestsAndCustomersGoOn) {
  Shop s = Open({"moveSpeed"});
  PlayerFighter& second = Chef(700, 400);
  // The first mode must be closed before Open is called again, since entering a mode that is open
  // would leave it.
  ExitSelectMode();
  PlayerFighter& third = Chef(700, 400);
  (void)third;
  Shop t = Open({"moveSpeed"}, 640, 400);
  EXPECT_TRUE(t.chef->active);
  EXPECT_FALSE(second.active);
  EXPECT_FALSE(s.chef->active);
  EXPECT_TRUE(GameRunning()) << "select mode does not pause";
  ExitSelectMode();
  EXPECT_TRUE(second.active);
}

// A run with no interface leaves the overlay's hooks empty: the world still veils, lays out the
// zones and comes back, with no overlay, no cards and nothing bought.
TEST_F(SelectModeTest, WithNoOverlayTheWorldStillGoesInAndComesBack) {
  SetSelectModeHooks(SelectModeHooks{});
  SetCoins(500);
  Shop s = Open({"moveSpeed", "bagSize"});
  EXPECT_TRUE(InSelectMode());
  EXPECT_EQ(W().Count<SelectMode>(), 0);
  EXPECT_EQ(Cards(), 0);
  // Two upgrades and the exit: the world lays out these zones, not the overlay.
  ASSERT_EQ(SelectZones().size(), 3u);
  EXPECT_FALSE(s.worker->visible);
  Trigger t;
  SelectZoneActivated(*ZoneFor("moveSpeed"), *s.chef, t);
  EXPECT_EQ(StatRun("coins"), 500) << "no card, nothing to buy";
  ExitSelectMode();
  EXPECT_FALSE(InSelectMode());
  EXPECT_TRUE(SelectZones().empty());
  EXPECT_TRUE(s.worker->visible);
  // The hooks are global and outlast this test, so they are put back for those that follow.
  InstallUiHooks();
}

}  // namespace
