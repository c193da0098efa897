// Adverts through the SDK stand-in: interstitial breaks with their intents and rate limit,
// rewarded adverts with their rewards (a zone only while it is still there to buy), the SDK's
// events, and the consent flow at start.
#include "frame/ads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "engine/services/ads_sdk.h"
#include "frame/settings.h"
#include "frame/stats.h"
#include "kitchen/map.h"
#include "kitchen/station.h"
#include "kitchen/zones.h"
#include "tests/frame/game_fixture.h"
#include "wardrobe/global_shop.h"

namespace {

namespace ads = engine::ads;

class AdsTest : public fdtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ads::Reset();
    // Replies queued before this test are thrown away, so that none of them reaches the world
    // booted next.
    engine::Async().TakeAll();
    Boot(3);
  }
  void TearDown() override {
    // The sink set by CaptureLog holds a pointer to this fixture, so it has to be detached before
    // the object goes away.
    engine::SetLogSink(nullptr);
    ads::Reset();
    engine::Async().TakeAll();
    // A test can end with the gain changed: the last row of SdkEventsTable leaves it at 0.5.
    engine::audio::SetMasterGain(1);
    GameTest::TearDown();
  }
  // The replies queued so far, as the game loop hands them over between frames.
  void Deliver() {
    // The queue is emptied into a local batch first. Replies that the reactions queue while this
    // batch is handled wait for the next call, so a chain of events takes several frames.
    std::vector<engine::AsyncEvent> events = engine::Async().TakeAll();
    W().DeliverAsync(events);
  }
  // One frame of the game loop: replies first, then the step, with the SDK ticked.
  void Frame() {
    // Because replies go first and the SDK ticks last, an event queued by ads::Step is seen by the
    // game one frame later. An advert asked for now queues its end in frame kShowSteps, and the
    // game reacts in frame kShowSteps + 1. Changing this order shifts the frame counts used
    // throughout the tests.
    Deliver();
    W().Step();
    ads::Step();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Spawns a zone that sells an appleTree station, so a purchase can be read from StationGetCount.
  // Tests that need several zones pass different columns, since a zone that was not bought stays
  // where it is.
  Zone* AdvertZone(double col = 9, double row = 9) {
    Zone* z = SpawnPurchaseZone(col, row, "appleTree");
    z->priceType = 2;
    return z;
  }
  // The fixed clock reads kStart plus that many seconds.
  static void ClockAt(int seconds) {
    engine::DateTime t = kStart;
    t.second += seconds;  // the clock takes the fields as they stand
    engine::GameClock().UseFixed(t);
  }
  // A game long enough under way, the last advert long ago: a break may show.
  void AllowBreaks() {
    // Both limits on breaks are lifted here: 600 is past the 120 seconds the game must have run,
    // and a last advert at timestamp 0 is far more than 180 seconds ago. Tests that check a
    // refusal then break one condition on purpose.
    ClockAt(0);
    G().time = 600;
    Cfg("cfgLastAdTime", 0);
  }
  // Lines of the log from now on.
  void CaptureLog() {
    // The text is copied into a string, because a view need not outlive the call that hands it
    // over.
    engine::SetLogSink([this](std::string_view line) { log_.emplace_back(line); });
  }
  bool Logged(const std::string& text) const {
    return std::any_of(log_.begin(), log_.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
  // The total may have no entry before the first advert is counted, which reads as 0.
  double Plays() { return StatTotal("adPlays").value_or(0); }
  double LastAdTime() { return Cfg("cfgLastAdTime").get<double>(); }
  // The interstitial counter stands for a whole round of requests;
  // ConsentFlowEndsInTheFirstAdvertRequests checks that the two other kinds are asked for equally
  // often.
  int Loads() { return ads::LoadRequests().interstitial; }
  // Looks for the first queued sound of that name. The volume is written only on a match, so the
  // caller must give it a starting value.
  bool SoundQueued(const std::string& sound, double* volume = nullptr) {
    for (const Sfx& s : C().sounds) {
      if (s.sound != sound) continue;
      if (volume) *volume = s.volume;
      return true;
    }
    return false;
  }
  Json Dump() {
    Json out = Json::object();
    AdsDumpFields(out);
    return out["ads"];
  }

  // Start of the fixed clock. Tests measure advert times as seconds from here, with ClockAt taking
  // the offset.
  static constexpr engine::DateTime kStart{2026, 3, 1, 12, 0, 0, 0};
  std::vector<std::string> log_;
};

// Runs one zone through four outcomes of a request. What separates them is whether the SDK
// accepted the request and whether a reward event followed; a purchase needs both.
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
    // The zones stand at columns 8, 5, 2 and -1, so those left unbought by earlier cases do not
    // share a place with the next one.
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
    // The first of these frames ends the advert and queues its events, the second delivers them.
    // Together with the frames above that makes kShowSteps + 1.
    Frames(2);
    // A bought zone is marked with destroy but still exists for a while, so it can be read through
    // the pointer here, one frame at most after the purchase.
    ASSERT_EQ(W().Find(id), zone);
    EXPECT_EQ(zone->destroy, c.bought);
    EXPECT_EQ(StationGetCount("appleTree"), trees + (c.bought ? 1 : 0));
    EXPECT_EQ(StatRun("zonesPurchased"), bought + (c.bought ? 1 : 0));
    EXPECT_EQ(StatTotal("adPlays").value_or(0), plays + (c.bought ? 1 : 0));
    // Earning the reward is what clears the stored intent. After a skipped, failed or missing
    // advert it stays at "zone", so a stored intent alone does not mean that an advert is pending.
    EXPECT_EQ(C().adIntent, c.bought ? "none" : "zone");
    if (c.bought) {
      EXPECT_EQ(C().adArg, -1);
    }
    EXPECT_EQ(engine::audio::MasterGain(), 1) << "sound back after the advert";
    EXPECT_FALSE(ads::Busy());
  }
}

// The argument is resolved when the reward arrives, not when the advert is asked for, so it may by
// then name nothing, something else or a zone already sold. All of these must end without a
// purchase and without a crash.
TEST_F(AdsTest, RewardForAZoneThatIsNoLongerThereBuysNothing) {
  struct Case {
    const char* label;
    // Returns the advert argument, after spoiling the zone it was meant for.
    Json (*arg)(Zone& zone);
  };
  // The last row matters for number handling: the id plus 0.5 would name the real, still
  // purchasable zone if it were cut down to an integer, so the value must be rejected rather than
  // rounded.
  const Case cases[] = {
      {"destroyed",
       [](Zone& z) {
         // The id is read before the zone is destroyed, as the reference must not be relied on
         // afterwards.
         const Json id = z.Id();
         engine::GetWorld().Destroy(&z);
         return id;
       }},
      {"bought meanwhile",
       [](Zone& z) {
         ZonePurchased(z);
         // Without the long delay the zone could vanish during the advert, and the case would
         // repeat "destroyed" instead of testing a zone that is found but already sold.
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
    // The counts are taken after the zone was spoiled, because the "bought meanwhile" case makes a
    // real purchase of its own that must not be mistaken for the reward's.
    const int trees = StationGetCount("appleTree");
    const double bought = StatRun("zonesPurchased");
    ASSERT_TRUE(AdsShowRewarded("zone", arg));
    Frames(ads::kShowSteps + 1);
    EXPECT_EQ(StationGetCount("appleTree"), trees);
    EXPECT_EQ(StatRun("zonesPurchased"), bought);
    // The intent is cleared even though nothing was bought, unlike after an advert that earned no
    // reward.
    EXPECT_EQ(C().adIntent, "none") << "the reward is still processed";
  }
}

// One rewarded advert runs at a time. A refused request must leave the stored intent and argument
// alone, which is why both a second zone and a different kind of reward are tried during the first
// advert.
TEST_F(AdsTest, SecondRequestWhileTheAdvertShowsIsRefused) {
  Zone* first = AdvertZone(8, 9);
  Zone* second = AdvertZone(5, 9);
  const engine::Ref<Zone> firstRef(first);  // a bought zone is gone after its spin
  const double plays = StatTotal("adPlays").value_or(0);
  ASSERT_TRUE(AdsShowRewarded("zone", first->Id()));
  Frames(30);
  EXPECT_FALSE(AdsShowRewarded("zone", second->Id()));
  EXPECT_FALSE(AdsShowRewarded("coins", 100));
  EXPECT_EQ(C().adArg, first->Id()) << "the pending intent is kept";
  Frames(ads::kShowSteps);
  // The total of 30 + kShowSteps frames runs well past the reward, so the zone may be marked or
  // already gone. The Ref shows which, where a plain pointer could dangle.
  EXPECT_TRUE(!firstRef || firstRef->destroy);
  EXPECT_FALSE(second->destroy);
  EXPECT_EQ(StatTotal("adPlays").value_or(0), plays + 1);
  // Once it has ended the next one is welcome.
  EXPECT_TRUE(AdsShowRewarded("zone", second->Id()));
  Frames(ads::kShowSteps + 1);
  EXPECT_TRUE(second->destroy);
}

// The events are passed straight to AdsAsyncEvent, without the SDK having sent them, to show that
// a reaction depends on what is pending and not on the event alone.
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
  // So does a break's end with no break asked for: the stored intent stays.
  C().adIntent = "coins";
  // Pausing first makes a wrong reaction visible: a break's end that carried out some intent could
  // set the game running.
  GameSetState("gamePaused", true);
  AdsAsyncEvent(ads::kInterstitialDismissed, nullptr, ads::kInterstitialName);
  EXPECT_EQ(C().adIntent, "coins");
  EXPECT_TRUE(GamePaused());
}

// Checks that an intent has the same effect whether a break is shown or refused. With a break it
// waits for the dismissal event; without one AdsShow carries it out before returning false. In
// both cases new adverts are asked for, but just the shown break counts as a play and moves the
// last advert time.
TEST_F(AdsTest, BreakIntentsAreCarriedOutWhenTheBreakEndsOrAtOnce) {
  struct Case {
    const char* intent;
    bool resumes;
  };
  // "restart" restarts the game room, so it has its own test below.
  const Case cases[] = {{"resume", true},  {"endless", true},  {"upgrade", false},
                        {"none", false},   {"somethingElse", false}};
  CaptureLog();
  for (const bool allowed : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.intent) + (allowed ? " after a break" : " at once"));
      AllowBreaks();
      if (!allowed) G().time = 60;  // too early in the game for a break
      GameSetState("gamePaused", true);
      // The log is cleared and the counters are read before AdsShow, since in the refused case
      // everything happens inside that call.
      log_.clear();
      const double plays = Plays();
      const int loads = Loads();
      EXPECT_EQ(AdsShow(c.intent), allowed);
      if (allowed) {
        EXPECT_EQ(engine::audio::MasterGain(), 0);
        EXPECT_EQ(C().adIntent, c.intent);
        EXPECT_EQ(Dump()["pendingBreak"]["intent"], c.intent);
        // After exactly kShowSteps frames the dismissal is queued but not yet delivered, so the
        // intent must still be waiting. The Deliver below hands it over without another game step.
        Frames(ads::kShowSteps);
        EXPECT_FALSE(Logged("PROCESS INTENT")) << "nothing before the break ends";
        EXPECT_TRUE(GamePaused());
        Deliver();
      }
      EXPECT_TRUE(Logged(std::string("PROCESS INTENT: ") + c.intent));
      EXPECT_EQ(GameRunning(), c.resumes);
      EXPECT_EQ(engine::audio::MasterGain(), 1);
      EXPECT_EQ(C().adIntent, "");
      EXPECT_TRUE(Dump()["pendingBreak"].is_null());
      EXPECT_GT(Loads(), loads) << "new adverts asked for";
      EXPECT_EQ(Plays(), plays + (allowed ? 1 : 0));
      // No step runs between the delivery and this line, so the clock still reads the time that
      // was recorded. A refused break leaves the 0 set by AllowBreaks.
      EXPECT_EQ(LastAdTime(), allowed ? static_cast<double>(unix_timestamp()) : 0);
    }
  }
}

TEST_F(AdsTest, TheRestartIntentStartsTheGameRoomAgain) {
  G().time = 60;  // too early for a break: the intent is carried out at once
  EXPECT_FALSE(AdsShow("restart"));
  EXPECT_TRUE(G().isRestart);
}

// Both limits are inclusive and both must hold: 180 seconds since the last advert and 120 seconds
// of game time. The rows sit on either side of each edge, 179 against 180 and 119 against 120, and
// the last one shows that a long wait does not make up for a young game.
TEST_F(AdsTest, BreaksWaitThreeMinutesAfterTheLastAdvertAndTwoMinutesIntoTheGame) {
  struct Case {
    const char* label;
    int sinceLast;  // seconds
    double gameTime;
    bool shows;
  };
  const Case cases[] = {
      {"2:59 after the last advert", 179, 600, false},
      {"3:00 after the last advert", 180, 600, true},
      {"game under 2 minutes", 180, 119, false},
      {"game at 2 minutes", 180, 120, true},
      {"no advert for ages, game under 2 minutes", 1000000, 119, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The clock and the last advert time are set anew for each row, because a break shown in the
    // row before has recorded its own time.
    ClockAt(0);
    Cfg("cfgLastAdTime", unix_timestamp() - c.sinceLast);
    G().time = c.gameTime;
    EXPECT_EQ(AdsShouldShow(), c.shows);
    const double plays = Plays();
    EXPECT_EQ(AdsShow("resume"), c.shows);
    Frames(ads::kShowSteps + 1);
    EXPECT_EQ(Plays(), plays + (c.shows ? 1 : 0));
  }
}

// Breaks and rewarded adverts share one last advert time, so watching a rewarded one starts the
// 180 seconds again.
TEST_F(AdsTest, ARewardedAdvertAlsoPutsOffTheNextBreak) {
  AllowBreaks();
  G().boostList = Json::array({{{"ID", "moveSpeed"}, {"target", "Player"}, {"value", 0.3}}});
  ASSERT_TRUE(AdsShowRewarded("boost", "moveSpeed"));
  Frames(ads::kShowSteps + 1);
  // The reward comes while the clock is moving, so its offset from kStart is measured instead of
  // assumed. The three checks then lie 60, 179 and 180 seconds after that moment.
  const int watched = static_cast<int>(LastAdTime() - static_cast<double>(unix_timestamp(kStart)));
  ASSERT_GE(watched, 1);
  ClockAt(watched + 60);  // a minute later
  EXPECT_FALSE(AdsShouldShow());
  ClockAt(watched + 179);
  EXPECT_FALSE(AdsShouldShow());
  ClockAt(watched + 180);
  EXPECT_TRUE(AdsShouldShow());
}

// Shows that breaks and rewarded adverts are decided separately: with adverts switched off a break
// is refused while a rewarded advert is still offered. The portal rows also differ from the phone,
// as an SDK with nothing loaded does not stop adverts there.
TEST_F(AdsTest, NetworkReleaseAndSwitchDecideWhatMayShow) {
  struct Case {
    const char* label;
    int release;
    bool network;
    ads::Mode mode;
    bool enabled;
    bool mayBreak;
    bool rewarded;
  };
  const Case cases[] = {
      {"phone", 6, true, ads::Mode::kNormal, true, true, true},
      {"phone offline", 6, false, ads::Mode::kNormal, true, false, false},
      {"phone, nothing loaded", 6, true, ads::Mode::kNoAdvert, true, false, false},
      {"phone, only a rewarded interstitial", 6, true, ads::Mode::kNoVideo, true, true, true},
      {"phone, adverts off", 6, true, ads::Mode::kNormal, false, false, true},
      // The desktop store build has no advertising SDK: nothing is ever loaded there.
      {"desktop store", 10, true, ads::Mode::kNormal, true, false, false},
      {"portal", 4, true, ads::Mode::kNoAdvert, true, true, true},
      {"portal offline", 4, false, ads::Mode::kNormal, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The time limits are lifted for each row, so that a refused break comes from the release, the
    // network, the SDK or the switch.
    AllowBreaks();
    C().release = c.release;
    C().adsEnabled = c.enabled;
    ads::SetTestNetwork(c.network);
    ads::SetTestMode(c.mode);
    EXPECT_EQ(AdsShouldShow() && AdsAvailable(), c.mayBreak);
    EXPECT_EQ(AdsHasRewardedVideo(), c.rewarded);
  }
  C().adsEnabled = true;
  ads::SetTestNetwork(true);
  ads::SetTestMode(ads::Mode::kNormal);

  // The portal's breaks know no rate limit; its completion carries out the break's intent.
  C().release = 4;
  ClockAt(0);
  // An advert recorded just now and a game time of 0 would each refuse a break on the phone, so
  // the portal's yes shows that neither limit applies.
  AdsSetShowTime();
  G().time = 0;
  EXPECT_TRUE(AdsShouldShow());
  GameSetState("gamePaused", true);
  EXPECT_TRUE(AdsShow("resume"));
  EXPECT_TRUE(GamePaused());
  // "upgrade" does not resume a paused game, while "resume" does. The game running afterwards
  // therefore proves that the break kept its own copy of the intent.
  C().adIntent = "upgrade";  // the stored intent moved on meanwhile
  AdsIntentProcess();
  EXPECT_TRUE(GameRunning());
  C().release = 6;
}

// A break that was accepted but failed, and one that was never possible, both have to let the
// player go on. Neither may count as a play or touch the last advert time, or the next break would
// be put off by an advert nobody saw.
TEST_F(AdsTest, BreakThatIsNotShownIsNotCounted) {
  struct Case {
    const char* label;
    ads::Mode mode;
    bool asked;
  };
  const Case cases[] = {
      {"fails to show", ads::Mode::kShowFails, true},
      {"nothing loaded", ads::Mode::kNoAdvert, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    AllowBreaks();
    ads::SetTestMode(c.mode);
    GameSetState("gamePaused", true);
    const double plays = Plays();
    const int loads = Loads();
    EXPECT_EQ(AdsShow("resume"), c.asked);
    // A failure is reported within a few frames, so there is no need to wait for the full length
    // of the card.
    Frames(2);
    Deliver();
    EXPECT_TRUE(GameRunning()) << "the intent is carried out all the same";
    EXPECT_EQ(engine::audio::MasterGain(), 1);
    EXPECT_EQ(Plays(), plays);
    EXPECT_EQ(LastAdTime(), 0);
    EXPECT_GT(Loads(), loads);
  }
}

// Sends each kind of reward through a complete advert. Rows with an unusable argument, such as
// "lots" for an amount or the unknown "ghostHat", grant nothing and play no sound, yet they still
// count as a play and clear the intent.
TEST_F(AdsTest, RewardsFollowTheIntent) {
  G().boostList = Json::array({{{"ID", "moveSpeed"}, {"target", "Player"}, {"value", 0.3}},
                               {{"ID", "income"}, {"target", "Game"}, {"value", 1}}});
  C().items = Json::array({{{"itemId", "santaHat"}, {"itemPrice", 1}, {"itemOwned", false}},
                           {{"itemId", "santaCoat"}, {"itemPrice", 1}, {"itemOwned", false}}});
  struct Case {
    const char* label;
    const char* intent;
    Json arg;
    double coins;        // gained
    const char* sound;   // queued, or nullptr for none
    double gain;
    const char* owned;   // the item now owned
  };
  const Case cases[] = {
      {"coins", "coins", 100, 100, "snd_coin", 1, nullptr},
      {"no coins", "coins", 0, 0, nullptr, 0, nullptr},
      {"coins without an amount", "coins", "lots", 0, nullptr, 0, nullptr},
      {"a chef's boost", "boost", "moveSpeed", 0, "snd_shimmer", 0.3, nullptr},
      {"the game's boost", "boost", "income", 0, "snd_shimmer", 0.3, nullptr},
      {"an unknown boost", "boost", "flying", 0, nullptr, 0, nullptr},
      {"an item by id", "item", "santaHat", 0, nullptr, 0, "santaHat"},
      {"an item by record", "item", {{"itemId", "santaCoat"}}, 0, nullptr, 0, "santaCoat"},
      {"no item", "item", -1, 0, nullptr, 0, nullptr},
      {"an unknown item", "item", "ghostHat", 0, nullptr, 0, nullptr},
      {"revive", "revive", nullptr, 0, nullptr, 0, nullptr},
      {"takeAll", "takeAll", nullptr, 0, nullptr, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ClockAt(0);
    ASSERT_TRUE(AdsShowRewarded(c.intent, c.arg));
    // The reward is now queued but not handled. Reading the baselines here and then calling
    // Deliver alone keeps anything the game itself earns during the frames out of the comparison.
    Frames(ads::kShowSteps);
    const double coins = StatRun("coins");
    const double plays = Plays();
    Deliver();
    EXPECT_EQ(StatRun("coins"), coins + c.coins);
    // Both sounds are checked in every row, so a wrong or an extra one is noticed as well as a
    // missing one.
    for (const char* sound : {"snd_coin", "snd_shimmer"}) {
      double volume = 0;
      const bool expected = c.sound && std::string(c.sound) == sound;
      EXPECT_EQ(SoundQueued(sound, &volume), expected) << sound;
      if (expected) {
        // The queued volume is the gain multiplied by the player's sound level; a boost, for
        // instance, gives 0.3 times that setting.
        EXPECT_NEAR(volume, c.gain * Cfg("cfgSoundLevel").get<double>(), 1e-9);
      }
    }
    if (c.owned) {
      Json* item = ItemGetById(c.owned);
      ASSERT_NE(item, nullptr);
      EXPECT_TRUE(engine::JsonBool(*item, "itemOwned"));
      EXPECT_EQ(C().unlocks.value(c.owned, 0), 3) << "bought, for free";
    }
    EXPECT_EQ(Plays(), plays + 1) << "every earned reward counts";
    EXPECT_EQ(LastAdTime(), static_cast<double>(unix_timestamp()));
    EXPECT_EQ(C().adIntent, "none");
    EXPECT_EQ(C().adArg, -1);
    EXPECT_EQ(engine::audio::MasterGain(), 1);
    Frame();
  }
}

// With no rewarded video to show, the request falls back to the rewarded interstitial. Callers see
// no difference: the game is muted, the coins are granted once the card has ended, and the sound
// returns.
TEST_F(AdsTest, WithoutARewardedVideoTheRewardedInterstitialShows) {
  ads::SetTestMode(ads::Mode::kNoVideo);
  ASSERT_TRUE(AdsHasRewardedVideo());
  const double coins = StatRun("coins");
  ASSERT_TRUE(AdsShowRewarded("coins", 100));
  EXPECT_EQ(engine::audio::MasterGain(), 0);
  EXPECT_TRUE(ads::CardVisible());
  Frames(ads::kShowSteps + 1);
  EXPECT_EQ(StatRun("coins"), coins + 100);
  EXPECT_EQ(engine::audio::MasterGain(), 1);
  EXPECT_FALSE(ads::Busy());
}

// The reward belongs to the intent and argument held since the request. Neither a break asked for
// during the advert nor a direct change of the stored fields may redirect it.
TEST_F(AdsTest, ALaterRequestCannotTakeOverThePendingReward) {
  Zone* zone = AdvertZone();
  const engine::Ref<Zone> zoneRef(zone);  // a bought zone is gone after its spin
  ASSERT_TRUE(AdsShowRewarded("zone", zone->Id()));
  Frames(30);
  // A break asked for meanwhile cannot wait: it is carried out at once, the advert plays on.
  GameSetState("gamePaused", true);
  EXPECT_FALSE(AdsShow("resume"));
  EXPECT_TRUE(GameRunning());
  // A break that cannot show normally leaves the gain at 1. Here that would bring the game's sound
  // back underneath the advert, so carrying out the break's intent must not touch it.
  EXPECT_EQ(engine::audio::MasterGain(), 0) << "the rewarded advert is still on screen";
  EXPECT_EQ(C().adIntent, "zone");
  // Nor does a stored intent changed under it.
  C().adIntent = "coins";
  C().adArg = 100;
  const double coins = StatRun("coins");
  Frames(ads::kShowSteps);
  Deliver();
  EXPECT_TRUE(!zoneRef || zoneRef->destroy);
  EXPECT_EQ(StatRun("coins"), coins);
}

// When a rewarded advert cannot be shown, the game has to recover by itself: the sound returns, a
// game paused for the advert resumes, new adverts are asked for and the pending reward is dropped.
TEST_F(AdsTest, ARewardedAdvertThatFailsToShowGivesTheGameBack) {
  ads::SetTestMode(ads::Mode::kShowFails);
  GameSetState("gamePaused", true);
  C().resumeAfterAd = true;  // paused for the advert
  ASSERT_TRUE(AdsShowRewarded("coins", 100));
  EXPECT_EQ(engine::audio::MasterGain(), 0);
  const double coins = StatRun("coins");
  const int loads = Loads();
  Frames(3);
  EXPECT_EQ(engine::audio::MasterGain(), 1);
  EXPECT_TRUE(GameRunning());
  EXPECT_FALSE(C().resumeAfterAd);
  EXPECT_EQ(StatRun("coins"), coins);
  EXPECT_GT(Loads(), loads);
  EXPECT_TRUE(Dump()["pendingReward"].is_null());
  // A reward reported after the failure finds nothing pending.
  AdsAsyncEvent(ads::kRewardEarned, nullptr, ads::kRewardedName);
  // A failed advert leaves the stored intent behind, as the zone test shows, so it is the dropped
  // pending reward that keeps a late event from paying out.
  EXPECT_EQ(StatRun("coins"), coins);
}

// Feeds one event at a time to AdsAsyncEvent and checks the immediate reaction. Adverts are
// requested in two ways: at once, or through alarm 6 after 180 steps. A failed consent update or
// form load asks at once for non-personalised adverts; a form that fails to show also makes them
// non-personalised, but goes through the alarm.
TEST_F(AdsTest, SdkEventsTable) {
  struct Case {
    const char* type;
    Json arg;
    const char* reply;  // the SDK's next event, asked for by the reaction
    bool armsReload;    // Config's alarm 6 set to 180
    bool loads;         // adverts asked for at once
    bool nonPersonalised;
    double gain;         // audio afterwards, from 0.5
    const char* logged;  // beyond "SOCIAL: " + type
  };
  const Json loadError = {{"error", 3}, {"errorMessage", "No fill."}};
  const Case cases[] = {
      {ads::kInitialised, nullptr, ads::kConsentInfoUpdated, false, false, false, 0.5, nullptr},
      {ads::kConsentInfoUpdated, {{"status", 2}}, ads::kConsentFormLoaded, false, false, false,
       0.5, nullptr},
      {ads::kConsentInfoUpdated, {{"status", 1}}, nullptr, true, false, false, 0.5, nullptr},
      {ads::kConsentInfoUpdated, nullptr, nullptr, true, false, false, 0.5, nullptr},
      {ads::kConsentInfoUpdateFailed, nullptr, ads::kInterstitialLoaded, false, true, true, 0.5,
       nullptr},
      {ads::kConsentFormLoaded, nullptr, ads::kConsentFormDismissed, false, false, false, 0.5,
       nullptr},
      {ads::kConsentFormFailedToLoad, nullptr, ads::kInterstitialLoaded, false, true, true, 0.5,
       nullptr},
      {ads::kConsentFormDismissed, nullptr, nullptr, true, false, false, 0.5, nullptr},
      {ads::kConsentFormFailedToShow, nullptr, nullptr, true, false, true, 0.5, nullptr},
      {ads::kInterstitialFailedToLoad, loadError, nullptr, false, false, false, 0.5,
       "error 3, No fill."},
      {ads::kRewardedFailedToLoad, loadError, nullptr, false, false, false, 0.5,
       "error 3, No fill."},
      {ads::kRewardedInterstitialFailedToLoad, loadError, nullptr, false, false, false, 0.5,
       "error 3, No fill."},
      {ads::kSignInResult, nullptr, nullptr, false, false, false, 0.5, nullptr},
      {ads::kInterstitialLoaded, nullptr, nullptr, false, false, false, 0.5, nullptr},
      {ads::kRewardedLoaded, nullptr, nullptr, false, false, false, 0.5, nullptr},
      {ads::kRewardedFullyShown, nullptr, nullptr, false, false, false, 0, nullptr},
      {ads::kRewardedDismissed, nullptr, ads::kInterstitialLoaded, false, true, false, 1, nullptr},
      {ads::kRewardedInterstitialDismissed, nullptr, ads::kInterstitialLoaded, false, true, false,
       1, nullptr},
      {ads::kRewardedFailedToShow, loadError, ads::kInterstitialLoaded, false, true, false, 1,
       "failed to show: error 3"},
      {ads::kRewardedInterstitialFailedToShow, loadError, ads::kInterstitialLoaded, false, true,
       false, 1, "failed to show: error 3"},
      {"a future event", nullptr, nullptr, false, false, false, 0.5,
       "Unknown social event: a future event"},
  };
  CaptureLog();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // The reset puts the request counters back to 0, so Loads() > 0 below can only come from this
    // row's event.
    ads::Reset();
    engine::Async().TakeAll();
    C().alarm[6] = -1;
    // Starting from 0.5 tells three results apart: 0 means muted, 1 means restored, and 0.5 means
    // the event left the gain alone.
    engine::audio::SetMasterGain(0.5);
    log_.clear();
    AdsAsyncEvent(c.type, c.arg, "");
    EXPECT_TRUE(Logged(std::string("SOCIAL: ") + c.type));
    const auto replies = engine::Async().TakeAll();
    if (c.reply) {
      ASSERT_FALSE(replies.empty());
      // Only the first reply is compared, because a round of requests covers several kinds of
      // advert and may queue more than one.
      EXPECT_EQ(replies[0].type, c.reply);
    } else {
      EXPECT_TRUE(replies.empty());
    }
    EXPECT_EQ(C().alarm[6], c.armsReload ? 180 : -1);
    EXPECT_EQ(Loads() > 0, c.loads);
    EXPECT_EQ(ads::NonPersonalised(), c.nonPersonalised);
    EXPECT_DOUBLE_EQ(engine::audio::MasterGain(), c.gain);
    if (c.logged) {
      EXPECT_TRUE(Logged(c.logged));
    } else {
      EXPECT_FALSE(Logged("Unknown social event"));
    }
  }
}

// Plays the whole consent chain from AdsInit to the first requests, where SdkEventsTable checks
// the links one by one. However consent ends, adverts must be asked for in the end.
TEST_F(AdsTest, ConsentFlowEndsInTheFirstAdvertRequests) {
  struct Case {
    const char* label;
    ads::Consent consent;
    bool nonPersonalised;
    bool atOnce;  // adverts asked for at once rather than 3 seconds later
    const char* step;
  };
  const Case cases[] = {
      {"not required", ads::Consent::kNotRequired, false, false, "done"},
      {"form shown", ads::Consent::kRequired, false, false, "done"},
      {"update fails", ads::Consent::kUpdateFails, true, true, "failed"},
      {"form fails to load", ads::Consent::kFormFailsToLoad, true, true, "failed"},
      {"form fails to show", ads::Consent::kFormFailsToShow, true, false, "failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ads::Reset();
    engine::Async().TakeAll();
    ads::SetTestConsent(c.consent);
    AdsInit();  // a launch
    EXPECT_EQ(Dump()["consent"], "starting");
    int firstLoad = -1;
    // The limit of 240 frames lies above the latest accepted frame, 189. If no request ever comes,
    // firstLoad stays at -1 and the range checks fail instead of the loop hanging.
    for (int f = 0; f < 240 && firstLoad < 0; ++f) {
      Frame();
      if (Loads() > 0) firstLoad = f;
    }
    EXPECT_EQ(ads::ConsentUpdateMode(), 3);
    EXPECT_EQ(ads::NonPersonalised(), c.nonPersonalised);
    EXPECT_EQ(Dump()["consent"], c.step);
    if (c.atOnce) {
      EXPECT_GE(firstLoad, 0);
      EXPECT_LT(firstLoad, 5);
    } else {
      // The alarm takes 180 steps, and the consent events before it need a few frames of their
      // own, so the test accepts a range from 175 to 189 and not one exact frame.
      EXPECT_GE(firstLoad, 175);
      EXPECT_LT(firstLoad, 190);
    }
    EXPECT_EQ(ads::LoadRequests().rewardedVideo, ads::LoadRequests().interstitial);
    EXPECT_EQ(ads::LoadRequests().rewardedInterstitial, ads::LoadRequests().interstitial);
  }
}

// An item priced at 1 is one paid for by watching an advert, so it must get a coin price of 35
// once adverts are off. The list also holds what must survive untouched: an ordinary price of 20,
// an item without a price and an entry that is no object. The 1.0 row shows that the number's type
// makes no difference.
TEST_F(AdsTest, TurningAdvertsOffPricesAdvertItemsInCoins) {
  C().items = Json::array({{{"itemId", "a"}, {"itemPrice", 1}},
                           {{"itemId", "b"}, {"itemPrice", 20}},
                           {{"itemId", "c"}, {"itemPrice", 1.0}},
                           {{"itemId", "d"}},
                           "not an item"});
  // The same item is also kept by id in itemStruct, and that copy has to be repriced too, or the
  // two would disagree.
  C().itemStruct = {{"a", {{"itemId", "a"}, {"itemPrice", 1}}}};
  ItemPriceUpdate();  // adverts on: nothing changes
  EXPECT_EQ(C().items[0]["itemPrice"], 1);
  // With the limits lifted a break would show, so the refusal after AdsDisable comes from the
  // switch itself.
  AllowBreaks();
  ASSERT_TRUE(AdsShouldShow());
  AdsDisable();
  EXPECT_FALSE(AdsAreEnabled());
  EXPECT_FALSE(AdsShouldShow());
  EXPECT_EQ(C().items[0]["itemPrice"], 35);
  EXPECT_EQ(C().items[1]["itemPrice"], 20);
  EXPECT_EQ(C().items[2]["itemPrice"], 35);
  EXPECT_FALSE(C().items[3].contains("itemPrice"));
  EXPECT_EQ(C().items[4], "not an item");
  EXPECT_EQ(C().itemStruct["a"]["itemPrice"], 35);
}

// Reads the dump during an advert and again after it. The intent appears twice on purpose: the
// stored fields return to "none" and -1, while the pending reward becomes null.
TEST_F(AdsTest, DumpShowsTheStoredIntentThePendingAdvertAndTheSdk) {
  Zone* zone = AdvertZone();
  ASSERT_TRUE(AdsShowRewarded("zone", zone->Id()));
  Json d = Dump();
  EXPECT_EQ(d["enabled"], true);
  EXPECT_EQ(d["intent"], "zone");
  EXPECT_EQ(d["arg"], zone->Id());
  EXPECT_EQ(d["pendingReward"]["intent"], "zone");
  EXPECT_EQ(d["pendingReward"]["arg"], zone->Id());
  EXPECT_TRUE(d["pendingBreak"].is_null());
  EXPECT_EQ(d["sdk"]["mode"], "normal");
  EXPECT_EQ(d["sdk"]["busy"], true);
  EXPECT_EQ(d["sdk"]["card"], true);
  EXPECT_EQ(d["sdk"]["network"], true);
  const double plays = d["adPlays"].get<double>();
  Frames(ads::kShowSteps + 1);
  d = Dump();
  EXPECT_TRUE(d["pendingReward"].is_null());
  EXPECT_EQ(d["intent"], "none");
  EXPECT_EQ(d["arg"], -1);
  EXPECT_EQ(d["sdk"]["busy"], false);
  EXPECT_EQ(d["adPlays"], plays + 1);
  EXPECT_EQ(d["lastAdTime"], unix_timestamp());
  EXPECT_GT(d["sdk"]["loads"]["interstitial"].get<int>(), 0);
}

}  // namespace
