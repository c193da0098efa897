// Rewarded adverts through the SDK stand-in: the "zone" intent buys its zone only when the
// reward is earned, and only while that zone is still there to buy.
#include "frame/ads.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/mixer.h"
#include "engine/services/ads_sdk.h"
#include "frame/stats.h"
#include "kitchen/map.h"
#include "kitchen/station.h"
#include "kitchen/zones.h"
#include "tests/frame/game_fixture.h"

namespace {

namespace ads = engine::ads;

class AdsTest : public fdtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ads::Reset();
    engine::Async().TakeAll();
    Boot(3);
  }
  void TearDown() override {
    ads::Reset();
    engine::Async().TakeAll();
    engine::audio::SetMasterGain(1);
    GameTest::TearDown();
  }
  // One frame of the game loop: replies first, then the step, with the SDK ticked.
  void Frame() {
    std::vector<engine::AsyncEvent> events = engine::Async().TakeAll();
    W().DeliverAsync(events);
    W().Step();
    ads::Step();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  Zone* AdvertZone(double col = 9, double row = 9) {
    Zone* z = SpawnPurchaseZone(col, row, "appleTree");
    z->priceType = 2;
    return z;
  }
};

TEST_F(AdsTest, ZoneIsBoughtOnlyWhenTheRewardIsEarned) {
  struct Case {
    const char* label;
    ads::Mode mode;
    bool asked;
    bool bought;
  };
  const Case cases[] = {
      {"watched", ads::Mode::kNormal, true, true},
      {"skipped", ads::Mode::kSkipped, true, false},
      {"fails to show", ads::Mode::kShowFails, true, false},
      {"no advert", ads::Mode::kNoAdvert, false, false},
  };
  double col = 8;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ads::SetTestMode(c.mode);
    Zone* zone = AdvertZone(col, 9);
    col -= 3;
    const engine::InstanceId id = zone->Id();
    const int trees = StationGetCount("appleTree");
    const double plays = StatTotal("adPlays").value_or(0);
    const double bought = StatRun("zonesPurchased");

    EXPECT_EQ(AdsHasRewardedVideo(), c.mode != ads::Mode::kNoAdvert);
    EXPECT_EQ(AdsShowRewarded("zone", id), c.asked);
    EXPECT_EQ(C().adIntent, "zone");  // stored even when no advert can come
    EXPECT_EQ(C().adArg, id);
    EXPECT_EQ(engine::audio::MasterGain(), c.asked ? 0 : 1);

    // The card plays its two seconds; nothing is granted meanwhile.
    Frames(ads::kShowSteps - 1);
    EXPECT_FALSE(zone->destroy);
    Frames(2);
    ASSERT_EQ(W().Find(id), zone);
    EXPECT_EQ(zone->destroy, c.bought);
    EXPECT_EQ(StationGetCount("appleTree"), trees + (c.bought ? 1 : 0));
    EXPECT_EQ(StatRun("zonesPurchased"), bought + (c.bought ? 1 : 0));
    EXPECT_EQ(StatTotal("adPlays").value_or(0), plays + (c.bought ? 1 : 0));
    EXPECT_EQ(C().adIntent, c.bought ? "none" : "zone");
    if (c.bought) {
      EXPECT_EQ(C().adArg, -1);
    }
    EXPECT_EQ(engine::audio::MasterGain(), 1) << "sound back after the advert";
    EXPECT_FALSE(ads::Busy());
  }
}

TEST_F(AdsTest, RewardForAZoneThatIsNoLongerThereBuysNothing) {
  struct Case {
    const char* label;
    // Returns the advert argument, after spoiling the zone it was meant for.
    Json (*arg)(Zone& zone);
  };
  const Case cases[] = {
      {"destroyed",
       [](Zone& z) {
         const Json id = z.Id();
         engine::GetWorld().Destroy(&z);
         return id;
       }},
      {"bought meanwhile",
       [](Zone& z) {
         ZonePurchased(z);
         z.destroyIn = 100000;  // still shrinking away when the reward comes
         return Json(z.Id());
       }},
      {"not a zone", [](Zone&) { return Json(GetConfig()->Id()); }},
      {"unknown id", [](Zone&) { return Json(987654321); }},
      {"not an id", [](Zone&) { return Json("zone"); }},
      {"fractional id", [](Zone& z) { return Json(static_cast<double>(z.Id()) + 0.5); }},
  };
  double col = 8;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Zone* zone = AdvertZone(col, -9);
    col -= 3;
    const Json arg = c.arg(*zone);
    const int trees = StationGetCount("appleTree");
    const double bought = StatRun("zonesPurchased");
    ASSERT_TRUE(AdsShowRewarded("zone", arg));
    Frames(ads::kShowSteps + 1);
    EXPECT_EQ(StationGetCount("appleTree"), trees);
    EXPECT_EQ(StatRun("zonesPurchased"), bought);
    EXPECT_EQ(C().adIntent, "none") << "the reward is still processed";
  }
}

TEST_F(AdsTest, SecondRequestWhileTheAdvertShowsIsRefused) {
  Zone* first = AdvertZone(8, 9);
  Zone* second = AdvertZone(5, 9);
  const double plays = StatTotal("adPlays").value_or(0);
  ASSERT_TRUE(AdsShowRewarded("zone", first->Id()));
  Frames(30);
  EXPECT_FALSE(AdsShowRewarded("zone", second->Id()));
  EXPECT_FALSE(AdsShowRewarded("coins", 100));
  EXPECT_EQ(C().adArg, first->Id()) << "the pending intent is kept";
  Frames(ads::kShowSteps);
  EXPECT_TRUE(first->destroy);
  EXPECT_FALSE(second->destroy);
  EXPECT_EQ(StatTotal("adPlays").value_or(0), plays + 1);
  // Once it has ended the next one is welcome.
  EXPECT_TRUE(AdsShowRewarded("zone", second->Id()));
  Frames(ads::kShowSteps + 1);
  EXPECT_TRUE(second->destroy);
}

TEST_F(AdsTest, StrayRewardEventsGrantNothingTwice) {
  Zone* zone = AdvertZone();
  const double bought = StatRun("zonesPurchased");
  ASSERT_TRUE(AdsShowRewarded("zone", zone->Id()));
  Frames(ads::kShowSteps + 1);
  ASSERT_TRUE(zone->destroy);
  // A repeated reward finds the intent cleared.
  AdsAsyncEvent(ads::kRewardEarned, nullptr, ads::kRewardedName);
  AdsAsyncEvent("some future event", nullptr, "");
  EXPECT_EQ(StatRun("zonesPurchased"), bought + 1);
}

}  // namespace
