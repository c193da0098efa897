// Zones: paying step by step, the purchase and the hire, the lock and tease states, and what a
// chef standing on a plate sees through the real trigger passes.
#include "kitchen/zones.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/chef.h"
#include "characters/sleep.h"
#include "customers/minion.h"
#include "engine/engine.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_info.h"
#include "engine/services/ads_sdk.h"
#include "frame/camera.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/pool.h"
#include "frame/stats.h"
#include "kitchen/catalogue.h"
#include "kitchen/coins.h"
#include "kitchen/grass.h"
#include "kitchen/item.h"
#include "kitchen/map.h"
#include "kitchen/station.h"
#include "kitchen/trigger_callbacks.h"
#include "kitchen/triggers.h"
#include "tests/kitchen/kitchen_fixture.h"

namespace {

class ZonesTest : public fdtest::KitchenTest {
 protected:
  void SetUp() override {
    KitchenTest::SetUp();
    Playing();
  }
  PlayerFighter& Chef(double x, double y) {
    auto* c = W().Create<PlayerFighter>(x, y);
    c->isPlaying = true;
    return *c;
  }
  // One pay firing, as the trigger would call it.
  void Fire(Zone& z, Character& c) {
    Trigger* t = z.triggers.empty() ? nullptr : z.triggers.front().get();
    ASSERT_NE(t, nullptr);
    ZoneTriggerActivated(z, c, *t);
  }
  template <typename T>
  int Count(const std::string& id = "") {
    int n = 0;
    W().Each<T>([&](T& t) { n += id.empty() || t.ID == id ? 1 : 0; });
    return n;
  }
};

TEST_F(ZonesTest, PayingStepsByOneThenByFiveNeverOvershooting) {
  struct Case {
    double coins;
    std::vector<double> paid;  // after each firing
  };
  std::vector<double> plenty;
  for (int i = 1; i <= 11; ++i) plenty.push_back(i);
  for (int i = 16; i <= 56; i += 5) plenty.push_back(i);
  for (int i = 57; i <= 60; ++i) plenty.push_back(i);
  const Case cases[] = {
      {1000, plenty},
      {3, {1, 2, 3, 3, 3}},  // then the coin bubble, nothing more
      {14, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},  // never 5 without 5 in hand
  };
  for (const Case& c : cases) {
    SetUp();
    StatRunSet("coins", c.coins);
    PlayerFighter& chef = Chef(0, 0);
    Zone* z = SpawnPurchaseZone(5, 5, "juicer", 60);
    for (std::size_t i = 0; i < c.paid.size(); ++i) {
      Fire(*z, chef);
      EXPECT_EQ(z->paid, c.paid[i]) << c.coins << " firing " << i;
    }
    EXPECT_EQ(StatRun("coins"), c.coins - z->paid);
    EXPECT_EQ(z->priceStr, std::to_string(static_cast<int>(60 - z->paid)));
    EXPECT_EQ(z->destroy, z->paid >= 60);
  }
}

TEST_F(ZonesTest, TheLastCoinPlacesTheStationAndCountsOnce) {
  StatRunSet("coins", 100);
  PlayerFighter& chef = Chef(0, 0);
  Zone* z = SpawnPurchaseZone(-10, 3, "juicer", 3);
  const std::shared_ptr<Trigger> trigger = z->triggers.front();
  for (int i = 0; i < 3; ++i) Fire(*z, chef);
  EXPECT_TRUE(z->destroy);
  EXPECT_TRUE(z->triggers.empty());
  EXPECT_EQ(StatRun("zonesPurchased"), 1);
  Station* juicer = StationFindNearestById("juicer", x_from_grid(-10), y_from_grid(3));
  ASSERT_NE(juicer, nullptr);
  EXPECT_EQ(juicer->col, -10);
  EXPECT_EQ(juicer->row, 3);
  // A second firing on a bought zone pays nothing more.
  ZoneTriggerActivated(*z, chef, *trigger);
  EXPECT_EQ(z->paid, 3);
  EXPECT_EQ(StatRun("coins"), 97);
  // It spins away and is gone after 30 frames.
  const engine::Ref<Zone> ref(z);
  Steps(31);
  EXPECT_FALSE(ref);
}

TEST_F(ZonesTest, AStandingChefPaysThroughTheTriggerAfterItsStartDelay) {
  StatRunSet("coins", 100);
  Zone* z = SpawnPurchaseZone(2, 2, "juicer", 40);
  const engine::Ref<Zone> ref(z);
  Chef(z->x, z->y);
  Steps(40);
  EXPECT_EQ(z->paid, 0);  // the trigger's start delay, then 20 frames before the first firing
  Steps(30);
  EXPECT_GT(z->paid, 3);
  EXPECT_LT(z->paid, 40);
  Steps(200);
  EXPECT_TRUE(!ref || ref->destroy);
  EXPECT_EQ(StatRun("coins"), 60);
  EXPECT_EQ(Count<Station>("juicer"), 1);
}

TEST_F(ZonesTest, TwoChefsOnTheLastCoinBuyItOnce) {
  StatRunSet("coins", 100);
  Zone* z = SpawnPurchaseZone(2, 2, "juicer", 1);
  // A tuft cut by a chef may drop a coin; only the payment is counted here.
  std::vector<Grass*> tufts;
  W().Each<Grass>([&](Grass& g) { tufts.push_back(&g); });
  for (Grass* g : tufts) W().Destroy(g);
  Chef(z->x, z->y);
  Chef(z->x + 10, z->y);
  Steps(60);
  EXPECT_EQ(StatRun("coins"), 99);
  EXPECT_EQ(StatRun("zonesPurchased"), 1);
  EXPECT_EQ(Count<Station>("juicer"), 1);
}

TEST_F(ZonesTest, LocksAndTeasersFollowTheRequirements) {
  struct Case {
    bool tease, lock;
    const char* state;
  };
  const Case cases[] = {
      {false, false, "locked"},
      {true, false, "teaser"},
      {false, true, "open"},  // the lock opens it, teaser or not
      {true, true, "open"},
  };
  for (const Case& c : cases) {
    SetUp();
    Zone* z = SpawnPurchaseZone(4, 4, "juicer", 40);
    LockZone(*z, Req{"coinsCollected", 10, 0});
    TeaseZone(*z, Req{"coinsCollected", 5, 0});
    StatRunSet("coinsCollected", c.lock ? 10 : (c.tease ? 5 : 0));
    ZoneCheckLocks(*z);
    EXPECT_STREQ(ZoneStateName(*z), c.state) << c.tease << c.lock;
    if (std::string(c.state) == "open") {
      // The unlock drops a coin of 5 for the chef.
      int coins = 0;
      W().Each<Item>([&](Item& i) { coins += i.ID == "coin" && i.value == 5 ? 1 : 0; });
      EXPECT_EQ(coins, 1);
    }
  }
}

TEST_F(ZonesTest, TheLockCheckRunsOnTheZonesAlarm) {
  Zone* z = SpawnPurchaseZone(4, 4, "juicer", 40);
  LockZone(*z, Req{"coinsCollected", 10, 0});
  StatRunSet("coinsCollected", 10);
  Steps(59);
  EXPECT_FALSE(z->enabled);
  Steps(2);
  EXPECT_TRUE(z->enabled);
}

TEST_F(ZonesTest, UpgradeZoneIconFollowsTheCoins) {
  Zone* z = SpawnUpgradeZone(1, 1, 0, 1);
  StatRunSet("coins", 49);
  ZoneCheckLocks(*z);
  EXPECT_EQ(z->icon, z->iconInactive);
  StatRunSet("coins", 50);
  ZoneCheckLocks(*z);
  EXPECT_EQ(z->icon, z->iconActive);
}

TEST_F(ZonesTest, HiringWakesTheSleepingCandidateAndPlacesItsUpgradeZone) {
  StatRunSet("coins", 1000);
  Zone* z = SpawnHiringZone(-4, -6, "apple", 2);
  LockZone(*z, Req{"coinsCollected", 1, 0});
  StatRunSet("coinsCollected", 1);
  ZoneCheckLocks(*z);
  Minion* candidate = static_cast<Minion*>(z->targetObj.Get());
  ASSERT_NE(candidate, nullptr);
  EXPECT_TRUE(candidate->sleeping);
  EXPECT_FALSE(candidate->isHired);
  ASSERT_EQ(candidate->triggers.size(), 1u);

  PlayerFighter& chef = Chef(0, 0);
  Fire(*z, chef);
  Fire(*z, chef);
  EXPECT_EQ(StatRun("workersHired"), 1);
  EXPECT_EQ(Count<Minion>(), 1);  // the same worker, not a new one
  EXPECT_TRUE(candidate->isHired);
  EXPECT_FALSE(candidate->sleeping);
  EXPECT_TRUE(candidate->triggers.empty());  // no stale wake trigger
  Zone* up = nullptr;
  W().Each<Zone>([&](Zone& o) {
    if (ZoneType(o) == 5) up = &o;
  });
  ASSERT_NE(up, nullptr);
  EXPECT_EQ(up->targetId, candidate->uid);
  EXPECT_EQ(up->targetType, 3);
  ASSERT_FALSE(up->triggers.empty());
  EXPECT_TRUE(up->triggers.front()->isWaiting);
  EXPECT_EQ(up->triggers.front()->wait, 90);
  EXPECT_TRUE(chef.kb);  // every chef is pushed off the plate
}

TEST_F(ZonesTest, AHiringZoneWhoseCandidateIsGoneHiresAFreshWorker) {
  StatRunSet("coins", 10);
  Zone* z = SpawnHiringZone(3, 3, "honey", 1);
  Fire(*z, Chef(0, 0));
  EXPECT_EQ(Count<Minion>("honey"), 1);
  EXPECT_EQ(StatRun("workersHired"), 1);
}

TEST_F(ZonesTest, ABoughtZoneBoughtAgainPlacesNothingButStillCounts) {
  Zone* z = SpawnPurchaseZone(6, 6, "juicer", 10);
  ZonePurchased(*z);
  ZonePurchased(*z);
  EXPECT_EQ(Count<Station>("juicer"), 1);
  EXPECT_EQ(StatRun("zonesPurchased"), 2);
}

TEST_F(ZonesTest, NoCoinsMeansABubbleAndNoChange) {
  PlayerFighter& chef = Chef(0, 0);
  Zone* z = SpawnPurchaseZone(6, 6, "juicer", 10);
  Fire(*z, chef);
  EXPECT_EQ(z->paid, 0);
  EXPECT_TRUE(chef.bubble.has_value());
}

TEST_F(ZonesTest, ObjectsAreFoundByUidAndChefsByPlayerIndex) {
  PlayerFighter& chef = Chef(0, 0);
  Zone* z = SpawnPurchaseZone(1, 1, "juicer", 10);
  EXPECT_EQ(GameObjectByUid(z->uid), z);
  EXPECT_EQ(GameObjectByUid(987654), nullptr);
  EXPECT_EQ(ObjectFindById(0, 1, &chef), &chef);
  EXPECT_EQ(ObjectFindById(z->uid, 3), z);
  EXPECT_EQ(ObjectFindById("not a uid", 3), nullptr);
}

}  // namespace

namespace {

// A chef standing on an advert-priced zone asks for one advert; stepping off and on asks again.
TEST_F(ZonesTest, AnAdvertZoneAsksOncePerVisit) {
  engine::ads::Reset();
  engine::ads::SetTestMode(engine::ads::Mode::kSkipped);
  Zone* z = SpawnPurchaseZone(2, 2, "tipJar", 1);
  z->priceType = 2;
  PlayerFighter& chef = Chef(z->x, z->y);
  int shown = 0;
  bool wasBusy = false;
  auto Watch = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      Steps(1);
      const bool busy = engine::ads::Busy();
      if (busy && !wasBusy) ++shown;
      wasBusy = busy;
    }
  };
  Watch(400);  // the skipped advert ends after two seconds; the chef still stands there
  EXPECT_EQ(shown, 1);
  chef.basex += 1000;
  Watch(30);
  chef.basex -= 1000;
  Watch(200);
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(z->paid, 0);  // skipped: nothing bought
  EXPECT_FALSE(z->destroy);
  engine::ads::Reset();
}

}  // namespace

// Where the sprite was drawn in the last traced frame: its index in the draw order, -1 if not.
int DrawnAt(const std::string& sprite, double* y = nullptr) {
  const auto& trace = engine::gfx::Trace();
  for (std::size_t i = 0; i < trace.size(); ++i) {
    if (trace[i].sprite != sprite) continue;
    if (y) *y = trace[i].y;
    return static_cast<int>(i);
  }
  return -1;
}

// A table bought while the chef stands on its plate: in its first drawn frame it already falls
// in from above, scaled, behind the chef.
TEST_F(ZonesTest, ABoughtTableSortsAgainstTheChefFromItsFirstFrame) {
  StatRunSet("coins", 100);
  Zone* z = SpawnPurchaseZone(2, 2, "guestTable", 3, engine::gfx::kNoSprite, false);
  Chef(z->x, z->y - 12);
  engine::gfx::TraceEnable(true);
  Station* table = nullptr;
  for (int i = 0; i < 200 && !table; ++i) {
    engine::gfx::TraceClear();
    Steps(1);
    table = StationFindById("guestTable");
  }
  ASSERT_NE(table, nullptr);
  double drawnY = 0;
  const int first = DrawnAt("sprite_station_table", &drawnY);
  ASSERT_GE(first, 0);
  EXPECT_DOUBLE_EQ(drawnY, table->basey - 200);
  EXPECT_LT(first, DrawnAt("sprite_char_1"));
  EXPECT_DOUBLE_EQ(table->xscale, table->scale + table->squish);

  engine::gfx::TraceEnable(false);
}
