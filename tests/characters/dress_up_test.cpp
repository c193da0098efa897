// Dressing a chef from an outfit record, taking items off, the weapon's swing, the all-chefs-down
// check and the earlier code's knock-back step.
#include <gtest/gtest.h>

#include "characters/chef.h"
#include "characters/knockback.h"
#include "progress/level_control.h"
#include "legacy/weapon.h"
#include "tests/characters/char_fixture.h"
#include "characters/equip.h"

namespace {

using fdtest::CharTest;

TEST_F(CharTest, UnequippingASlotClearsItsRigFields) {
  // An empty slot reads as sprite -1 and depth 0, so every field starts from some other value; a
  // slot left uncleared would then fail its check.
  PlayerFighter& chef = MakeChef();
  chef.hatSprite = 5;
  chef.hatDepth = -2;
  // The ear runs the other way: -1 is its hidden state here, and taking the hat off has to replace
  // it with a real sprite.
  chef.earSprite = -1;
  chef.neckSprite = 6;
  chef.neckDepth = 1;
  chef.pantsSprite = 7;
  chef.glassSprite = 8;
  chef.glassDepth = -1;
  // Gives the head slot a worn id as well as a sprite, so the lookup below shows the id falling
  // back from "hat" to "itemNone".
  chef.worn[static_cast<std::size_t>(OutfitSlot::kHead)].id = "hat";
  for (const char* slot : {"head", "neck", "pants", "glasses"}) InventoryUnequipSlot(chef, slot, false);
  EXPECT_EQ(chef.hatSprite, -1);
  EXPECT_EQ(chef.hatDepth, 0);
  EXPECT_NE(chef.earSprite, -1) << "the kind's ear comes back";
  EXPECT_FALSE(chef.hasHat);
  EXPECT_EQ(chef.neckSprite, -1);
  EXPECT_EQ(chef.neckDepth, 0);
  EXPECT_FALSE(chef.hasNeck);
  EXPECT_EQ(chef.pantsSprite, -1);
  EXPECT_FALSE(chef.hasPants);
  EXPECT_EQ(chef.glassSprite, -1);
  EXPECT_EQ(chef.glassDepth, 0);
  EXPECT_FALSE(chef.hasGlasses);
  EXPECT_EQ(ItemIdInSlotOfChar(chef, "head"), "itemNone");
  EXPECT_TRUE(chef.drawEars);
}

TEST_F(CharTest, UnknownSlotChangesNothing) {
  PlayerFighter& chef = MakeChef();
  chef.pantsSprite = 7;
  InventoryUnequipSlot(chef, "shoes", false);
  EXPECT_EQ(chef.pantsSprite, 7);
}

TEST_F(CharTest, DressUpKeepsTheOutfitAndMakesAPortrait) {
  PlayerFighter& chef = MakeChef();
  chef.hatSprite = 5;
  // Neither entry yields a hat, so the 5 set above must end as -1, yet the record is stored
  // unchanged, unknown id included.
  const Json outfit = {{"head", "itemNone"}, {"pants", "itemUnknown"}};
  PlayerDressUp(chef, outfit);
  EXPECT_EQ(chef.outfit, outfit);
  EXPECT_TRUE(chef.profileReady);
  EXPECT_EQ(chef.hatSprite, -1) << "every slot is emptied first";
  // Reloading works from the stored record; a record that is not one dresses in nothing.
  chef.profileReady = false;
  PlayerReloadCosmetics(chef);
  EXPECT_TRUE(chef.profileReady);
  // A JSON string instead of an object: the stored outfit becomes an empty object, and the two
  // earlier entries are gone.
  PlayerDressUp(chef, Json("oops"));
  EXPECT_TRUE(chef.outfit.is_object());
  EXPECT_TRUE(chef.outfit.empty());
}

TEST_F(CharTest, StrikingFollowsTheWeaponState) {
  PlayerFighter& chef = MakeChef();
  EXPECT_FALSE(PlayerIsStriking(chef)) << "no weapon";
  Weapon* w = W().Create<Weapon>(0, 0);
  chef.weapon = w;
  EXPECT_FALSE(PlayerIsStriking(chef));
  w->state = "strike";
  EXPECT_TRUE(PlayerIsStriking(chef));
  // chef.weapon is not reset here, so the last check covers a reference whose weapon was destroyed
  // while its state was still "strike".
  W().Destroy(w);
  EXPECT_FALSE(PlayerIsStriking(chef));
}

TEST_F(CharTest, GameEndsOnlyWhenEveryChefIsDown) {
  LevelControl* lc = W().Create<LevelControl>(0, 0);
  PlayerFighter& a = MakeChef();
  PlayerFighter& b = MakeChef(1200, 1000);
  a.dead = true;
  // With a down and b standing, the countdown must stay at 0; the second call, with both down,
  // sets it to 150.
  GameCheckOverConditions();
  EXPECT_EQ(lc->endGameIn, 0);
  b.dead = true;
  GameCheckOverConditions();
  EXPECT_EQ(lc->endGameIn, 150);
}

TEST_F(CharTest, KnockbackStepEasesThePushAndEndsOnTheGround) {
  Character& c = MakeChar(500, 500);
  c.kb = true;
  c.kbPower = 4;
  c.kbDirection = 0;
  const double x0 = c.basex;
  KnockbackStep(c);
  EXPECT_GT(c.basex, x0);
  EXPECT_LT(c.kbPower, 4);
  // The cap of 200 steps stops the test from hanging if the push never ends; the check on kb then
  // fails instead.
  for (int i = 0; i < 200 && c.kb; ++i) KnockbackStep(c);
  EXPECT_FALSE(c.kb);
  EXPECT_EQ(c.kbPower, 0);
}

TEST_F(CharTest, KnockbackStepKeepsADriftWhileAirborne) {
  Character& c = MakeChar(500, 500);
  c.kb = true;
  c.kbPower = 4;
  c.altitude = 20;
  // This loop does not stop on kb: in the air the power falls from 4 to a floor of 0.1 and the
  // push stays on.
  for (int i = 0; i < 200; ++i) KnockbackStep(c);
  EXPECT_TRUE(c.kb);
  EXPECT_DOUBLE_EQ(c.kbPower, 0.1);
  // Back at the base altitude, the same push can run out from 0.1 and clear kb.
  c.altitude = c.altitudeBase;
  for (int i = 0; i < 200 && c.kb; ++i) KnockbackStep(c);
  EXPECT_FALSE(c.kb);
}

}  // namespace
