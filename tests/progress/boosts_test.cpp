// Boosts: starting one (its bubble, the derived values at once, a restart instead of a stack),
// the one-second countdown that ends it after 120 ticks and stands still while paused, where
// the restaurant's kind lands, and the buff sums nothing in this game adds to.
#include "progress/boosts.h"

#include <gtest/gtest.h>

#include <string>

#include "progress/boost_list.h"
#include "customers/guest_control.h"
#include "customers/services.h"
#include "progress/upgrades.h"
#include "frame/ads.h"
#include "ui/services.h"
#include "tests/customers/customers_fixture.h"

namespace {

// The fixture rebuilds the upgrade and boost tables for each test and empties the game's own
// upgrades and boosts, so no boost carries over. Tests start a boost with BoostApply, move time on
// with Tick, then read the entry on its holder, the value derived from it, or the list kept by the
// guest control.
class BoostsTest : public fdtest::CustomersTest {
 protected:
  void SetUp() override {
    CustomersTest::SetUp();
    UpgradesInit();
    BoostsInit();
    G().upgrades = Json::object();
    G().boosts = Json::object();
    GuestControlCreate();
  }
  Game& G() { return *GetGame(); }
  // Clearing the upgrades and then recomputing brings the chef to the base values that the tests
  // count from: speed 8 and bag capacity 2.
  PlayerFighter& NewChef(double x = 500) {
    PlayerFighter& c = Chef(x, 500);
    c.upgrades = Json::object();
    c.bubble.reset();
    ObjectUpgradesUpdate(c);
    return c;
  }
  // The game's own one-second tick, as its alarm runs it.
  void Tick(int n = 1) {
    // The countdown stands still while isPlaying is false, so Tick forces it on. A test of the
    // unplayed state has to call OnAlarm itself.
    G().isPlaying = true;
    for (int i = 0; i < n; ++i) {
      G().needsSaving = false;  // no game save from a logic test
      G().OnAlarm(0);
    }
  }
  // Without a guest control this gives an empty list, so tests that read entries assert the size
  // first.
  static std::vector<ListedBoost> Listed() {
    GuestControl* gc = GetGuestControl();
    return gc ? gc->boosts : std::vector<ListedBoost>();
  }
};

TEST_F(BoostsTest, TheTableHoldsTheThreeKinds) {
  // An assert and not an expect, because the loop below indexes the list.
  ASSERT_EQ(G().boostList.size(), 3u);
  struct Row {
    const char* ID;
    const char* icon;
    double value;
    const char* target;
  };
  const Row rows[] = {{"moveSpeed", "sprite_boost_speed", 0.3, "Player"},
                      {"capacity", "sprite_boost_capacity", 3, "Player"},
                      {"income", "sprite_boost_income", 1, "Game"}};
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Json& r = G().boostList[i];
    EXPECT_EQ(r["ID"], rows[i].ID);
    EXPECT_EQ(r["icon"], rows[i].icon);
    EXPECT_EQ(r["popIcon"], rows[i].icon);
    EXPECT_EQ(r["value"], rows[i].value);
    EXPECT_EQ(r["target"], rows[i].target);
  }
  BoostsInit();
  EXPECT_EQ(G().boostList.size(), 3u) << "rebuilt, not doubled";
}

TEST_F(BoostsTest, StartingABoostShowsItsBubbleAndChangesTheChefAtOnce) {
  PlayerFighter& chef = NewChef();
  PlayerFighter& other = NewChef(900);
  BoostApply(&chef, "moveSpeed");
  // The value 0.3 is a share added to the base speed: 8 * (1 + 0.3) = 10.4.
  EXPECT_DOUBLE_EQ(chef.mSpeedMax, 8 * 1.3);
  EXPECT_EQ(other.mSpeedMax, 8) << "a gift boost is the picker's alone";
  for (PlayerFighter* c : {&chef, &other}) {
    ASSERT_TRUE(c->bubble) << "every chef sees the bubble";
    EXPECT_EQ(c->bubble->icon, engine::gfx::SpriteFind("sprite_boost_speed"));
    EXPECT_EQ(c->bubble->time, 120);
    EXPECT_EQ(c->bubble->iconScale, 2);
  }
  const Json& b = chef.boosts["moveSpeed"];
  EXPECT_EQ(b["ID"], "moveSpeed");
  EXPECT_EQ(b["time"], 120);
  EXPECT_EQ(b["timeStr"], "120");
  EXPECT_EQ(b["icon"], "sprite_boost_speed");

  BoostApply(&chef, "capacity", true);
  // Capacity is added, not multiplied: 2 + 3 = 5.
  EXPECT_EQ(chef.bag.capacity, 5);

  // Every chef of the kind, as a rewarded advert gives it.
  BoostApply(Player::StaticKind(), "capacity", true);
  // Given a kind, the boost reaches the second chef too, whose bag held 2 until now.
  EXPECT_EQ(other.bag.capacity, 5);
}

TEST_F(BoostsTest, ApplyingAgainRestartsTheBoostInsteadOfStacking) {
  PlayerFighter& chef = NewChef();
  BoostApply(&chef, "moveSpeed", true);
  Tick(70);
  // One tick takes one off the time: 120 - 70 = 50.
  EXPECT_EQ(chef.boosts["moveSpeed"]["time"], 50);
  BoostApply(&chef, "moveSpeed", true);
  EXPECT_EQ(chef.boosts.size(), 1u);
  EXPECT_EQ(chef.boosts["moveSpeed"]["time"], 120);
  // Stacked boosts would give 8 * 1.6 = 12.8, a restarted one stays at 10.4.
  EXPECT_DOUBLE_EQ(chef.mSpeedMax, 8 * 1.3) << "a factor of 1.3, not 1.6";
}

TEST_F(BoostsTest, ABoostEndsAfterExactly120TicksAndIsListedInItsLastTick) {
  PlayerFighter& chef = NewChef();
  BoostApply(&chef, "capacity", true);
  BoostApply(nullptr, "income", true);
  // One tick short of the end, the effect must still be whole. The text is a clock by now,
  // "00:01", where a boost just started shows the plain "120".
  Tick(119);
  EXPECT_EQ(chef.boosts["capacity"]["time"], 1);
  EXPECT_EQ(chef.boosts["capacity"]["timeStr"], "00:01");
  EXPECT_EQ(chef.bag.capacity, 5);
  ASSERT_EQ(Listed().size(), 2u);
  EXPECT_EQ(Listed()[0].ID, "capacity") << "chefs first, then the restaurant";
  EXPECT_EQ(Listed()[1].ID, "income");

  Tick();
  EXPECT_FALSE(chef.boosts.contains("capacity"));
  EXPECT_FALSE(G().boosts.contains("income"));
  EXPECT_EQ(chef.bag.capacity, 2) << "back at once";
  EXPECT_EQ(BoostGetValue(nullptr, "income"), 0);
  // Both entries are already gone from their holders here, so the list must be filled before the
  // tick removes what has run out. The next tick finds nothing to list.
  ASSERT_EQ(Listed().size(), 2u) << "still listed in the tick that ends it";
  EXPECT_EQ(Listed()[0].timeStr, "00:00");

  Tick();
  EXPECT_TRUE(Listed().empty());
}

TEST_F(BoostsTest, PausedOrNotYetPlayedTimeDoesNotCount) {
  PlayerFighter& chef = NewChef();
  BoostApply(&chef, "moveSpeed", true);
  Tick(10);
  GameSetState("gamePaused", true);
  // Tick sets isPlaying, so the paused state alone holds the time at 120 - 10 = 110.
  Tick(200);
  EXPECT_EQ(chef.boosts["moveSpeed"]["time"], 110);
  GameSetState("gameRunning", true);
  // OnAlarm is called directly because Tick would turn isPlaying back on.
  G().isPlaying = false;
  G().OnAlarm(0);
  EXPECT_EQ(chef.boosts["moveSpeed"]["time"], 110) << "before the first input";
  Tick(110);
  EXPECT_FALSE(chef.boosts.contains("moveSpeed"));
  EXPECT_EQ(chef.mSpeedMax, 8);

  // Through the real alarm: 60 frames a tick.
  BoostApply(&chef, "moveSpeed", true);
  G().isPlaying = true;
  G().alarm[0] = 60;
  // Three ticks take 180 frames. The extra frame lets the third fall due and is far too short for
  // a fourth, so 120 - 3 = 117 is left.
  Steps(60 * 3 + 1);
  EXPECT_EQ(chef.boosts["moveSpeed"]["time"], 117);
}

TEST_F(BoostsTest, TheRestaurantsKindLandsOnTheRestaurantWhoeverPicksIt) {
  PlayerFighter& chef = NewChef();
  BoostApply(&chef, "income", true);
  EXPECT_FALSE(chef.boosts.contains("income"));
  EXPECT_EQ(BoostGetValue(nullptr, "income"), 1) << "it raises income";
  EXPECT_TRUE(BoostIsActive("income"));
  // The same through a kind.
  G().boosts = Json::object();
  BoostApply(Player::StaticKind(), "income", true);
  EXPECT_EQ(BoostGetValue(nullptr, "income"), 1);
  EXPECT_FALSE(chef.boosts.contains("income"));
}

TEST_F(BoostsTest, OnlyTheGameAndTheFirstChefCountAsActive) {
  // The order of creation matters: BoostIsActive looks at the chef made first, while a query by
  // kind also finds a boost on others.
  PlayerFighter& first = NewChef();
  PlayerFighter& second = NewChef(900);
  BoostApply(&second, "moveSpeed", true);
  EXPECT_FALSE(BoostIsActive("moveSpeed"));
  EXPECT_TRUE(ObjectHasABoost(&second, "moveSpeed"));
  BoostApply(&first, "moveSpeed", true);
  EXPECT_TRUE(BoostIsActive("moveSpeed"));
  EXPECT_TRUE(ObjectHasABoost(Player::StaticKind(), "moveSpeed"));
}

TEST_F(BoostsTest, TheOfferShowsTheKindsOwnIcon) {
  GetConfig()->firstPlayEver = false;
  AdsSetRewardedReady(true);
  const char* icons[] = {"sprite_boost_speed", "sprite_boost_capacity", "sprite_boost_income"};
  for (const char* icon : icons) {
    // Both clocks are put back in each round so that a single tick brings the next offer. The
    // icons are expected in table order, one kind after another.
    G().time = 29;
    G().timeSinceBoost = 16;
    Tick();
    EXPECT_STREQ(GuiBoostButton().icon.Name(), icon);
    EXPECT_TRUE(engine::gfx::SpriteExists(icon));
  }
}

// An unknown id leaves no entry and no bubble, and its lookups give 0 and a null record, not an
// error.
TEST_F(BoostsTest, AnUnknownKindChangesNothing) {
  PlayerFighter& chef = NewChef();
  BoostApply(&chef, "flying");
  EXPECT_TRUE(chef.boosts.empty());
  EXPECT_FALSE(chef.bubble);
  EXPECT_EQ(BoostGetValue(&chef, "flying"), 0);
  EXPECT_TRUE(BoostById("flying").is_null());
}

TEST_F(BoostsTest, BuffsSumByIdAndAreZeroWhenNoneWasAdded) {
  PlayerFighter& chef = NewChef();
  PlayerFighter& other = NewChef(900);
  EXPECT_EQ(BuffValue(chef, "propCoinDrop"), 0);
  EXPECT_EQ(BuffValue(Player::StaticKind(), "propCoinDrop"), 0);
  BuffAdd(chef, "propCoinDrop", 2);
  BuffAdd(chef, "propCoinDrop", 3);
  BuffAdd(other, "propCoinDrop", 1);
  BuffAdd(chef, "dodge", 7);
  // Only buffs of the same id are summed: 2 + 3 = 5, with the 7 for "dodge" left out.
  EXPECT_EQ(BuffValue(chef, "propCoinDrop"), 5);
  // A query by kind adds up its chefs: 5 + 1 = 6.
  EXPECT_EQ(BuffValue(Player::StaticKind(), "propCoinDrop"), 6);
}

}  // namespace
