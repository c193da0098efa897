// The earlier game's loot records on the ground layer and its supply-box drop.
#include "legacy/drops.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kitchen/shadows.h"
#include "legacy/loot.h"
#include "tests/characters/char_fixture.h"

namespace {

// Drops live in the Shadows object, which holds view bounds of its own beside the camera's.
// SetView writes both, so that a test cannot leave them disagreeing.
class DropsTest : public fdtest::CharTest {
 protected:
  void SetUp() override {
    CharTest::SetUp();
    // Must come after the base set-up, which supplies the world, and before SetView, which writes
    // through this pointer.
    shadows_ = W().Create<Shadows>(0, 0);
    SetView(0, 2000, 0, 1200);
  }
  void SetView(double l, double r, double t, double b) {
    cam_->vLeft = shadows_->vLeft = l;
    cam_->vRight = shadows_->vRight = r;
    cam_->vTop = shadows_->vTop = t;
    cam_->vBottom = shadows_->vBottom = b;
  }
  // Returned by reference, so the tests read and change the live list.
  std::vector<DropRecord>& Drops() { return shadows_->drops; }
  Shadows* shadows_ = nullptr;
};

TEST_F(DropsTest, RecordKindsCarryTheirLookAndSound) {
  const DropRecord coin = DropStruct("coin", 10, 20, 3);
  EXPECT_STREQ(coin.sprite.Name(), "sprite_drop_coin_ground");
  EXPECT_EQ(coin.sfx, "snd_coin");
  EXPECT_EQ(coin.value, 3);
  EXPECT_GE(coin.timeout, 1800);
  EXPECT_LE(coin.timeout, 1950);
  // Lifetimes come in steps of 30, from 1800 to 1950, which makes six possible values.
  EXPECT_EQ(coin.timeout % 30, 0);
  const DropRecord xp = DropStruct("xp", 0, 0);
  EXPECT_STREQ(xp.sprite.Name(), "sprite_drop_xp_ground");
  EXPECT_EQ(xp.sfx, "snd_click_pop");
  EXPECT_EQ(xp.scale, 0);
  EXPECT_FALSE(xp.picked);
}

TEST_F(DropsTest, CoinsStopShortOfTheLimitByDroppingTheOldest) {
  shadows_->maxDrops = 5;
  for (int i = 0; i < 8; ++i) DropCoin(i, 0);
  // A limit of 5 leaves 4 records, one below it. The x of each coin is its number, so 4 to 7
  // remaining shows that 0 to 3 were dropped from the front.
  ASSERT_EQ(Drops().size(), 4u);
  EXPECT_EQ(Drops().front().x, 4);  // the four newest are kept
  EXPECT_EQ(Drops().back().x, 7);
  for (const DropRecord& d : Drops()) {
    EXPECT_TRUE(d.scaleTarget == 0.9 || d.scaleTarget == 0.85 || d.scaleTarget == 0.8);
    EXPECT_TRUE(d.angle == -5 || d.angle == 5 || d.angle == 0);
  }
}

TEST_F(DropsTest, ARecordInReachFliesToThePickerAndIsRetired) {
  PlayerFighter& chef = MakeChef(1000, 600);
  DropCoin(1100, 600);
  // The coin is 100 pixels away and within reach, so the false flag is all that holds it back.
  DropsUpdate(false, &chef);
  EXPECT_FALSE(Drops().front().picked) << "picking not allowed this frame";
  DropsUpdate(true, &chef);
  ASSERT_TRUE(Drops().front().picked);
  // The distance at the moment of picking: 1100 - 1000.
  EXPECT_NEAR(Drops().front().pickDist, 100, 1e-6);
  const double before = Drops().front().x;
  DropsUpdate(true, &chef);
  ASSERT_FALSE(Drops().empty());
  EXPECT_LT(Drops().front().x, before);  // heading for the chef
  // The count of 30 ends the loop even if the coin never arrives, so a failure shows in the check
  // below and not as a hang.
  for (int i = 0; i < 30 && !Drops().empty(); ++i) DropsUpdate(true, &chef);
  EXPECT_TRUE(Drops().empty());
}

TEST_F(DropsTest, OutOfReachOrOutOfViewStaysAndTimesOut) {
  PlayerFighter& chef = MakeChef(1000, 600);
  DropCoin(1500, 600);   // beyond the 200-pixel reach
  DropCoin(1050, 1300);  // in reach but below the view
  // Lifetimes are cut to 3 so that both records survive two updates and are gone well within the
  // next twenty.
  for (DropRecord& d : Drops()) d.timeout = 3;
  DropsUpdate(true, &chef);
  DropsUpdate(true, &chef);
  EXPECT_EQ(Drops().size(), 2u);
  for (const DropRecord& d : Drops()) EXPECT_FALSE(d.picked);
  for (int i = 0; i < 20; ++i) DropsUpdate(true, &chef);
  EXPECT_TRUE(Drops().empty());
}

TEST_F(DropsTest, ARecordWhosePickerLeftIsRetiredWithoutCrash) {
  PlayerFighter& chef = MakeChef(1000, 600);
  DropCoin(1050, 600);
  DropsUpdate(true, &chef);
  ASSERT_TRUE(Drops().front().picked);
  // The record was already on its way to this chef, who must not be used from here on; the updates
  // get a null picker.
  W().Destroy(&chef);
  for (int i = 0; i < 30; ++i) DropsUpdate(true, nullptr);
  EXPECT_TRUE(Drops().empty());
}

TEST_F(DropsTest, BoxLandsOnTheGridInsideTheViewAndNotTwiceOnOneSpot) {
  MakeChef(1000, 1000);
  // A view that leaves a single cell once its 150-pixel margin is taken off.
  SetView(850, 1150, 850, 1150);
  // The margin leaves 850 + 150 = 1000 to 1150 - 150 = 1000 on both axes, so every draw falls on
  // the same cell. The second call finds it taken and returns null.
  Box* box = DropBox("coins");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->ID, "coins");
  EXPECT_EQ(std::fmod(box->basex, 150), 0);
  EXPECT_EQ(std::fmod(box->basey, 150), 0);
  EXPECT_EQ(DropBox("coins"), nullptr);
}

TEST_F(DropsTest, BoxKindIsDrawnWhenNoneIsGiven) {
  MakeChef(1000, 1000);
  Box* box = DropBox();
  ASSERT_NE(box, nullptr);
  // The kind is drawn at random, so either name is accepted.
  EXPECT_TRUE(box->ID == "weapon" || box->ID == "nades") << box->ID;
}

TEST_F(DropsTest, HelpIsNeededAfterManyMissedShots) {
  EXPECT_FALSE(PlayerNeedsHelp()) << "no chef";
  PlayerFighter& chef = MakeChef();
  EXPECT_FALSE(PlayerNeedsHelp());
  chef.pistolShots = 100;
  EXPECT_TRUE(PlayerNeedsHelp());
}

}  // namespace
