// Status effects: each effect's start, ticks and end, dead characters, removal and clearing;
// and the effects' flash, which shows its colour at once.
#include "characters/effects.h"

#include <gtest/gtest.h>

#include <string>

#include "characters/rig.h"
#include "tests/characters/char_fixture.h"

namespace {

constexpr int kGreen = 43588;
constexpr int kSlowTint = 11175936;
constexpr int kWhite = 16777215;

class EffectsTest : public fdtest::CharTest {
 protected:
  // One frame of the character pass for a character in view: effects, then the flash.
  void Frame(Character& c) {
    // The step counter moves before anything else because the flash is driven with it: FlashPhases
    // below also sets the step and then calls RigFlashing.
    ++misc_->step;
    // Effects run before the flash, so a flash started by a tick gets its first rig update in the
    // same frame. Swapping these two lines would delay that update by one frame and shift the
    // phases the tests see.
    if (c.hasEffects) EffectsUpdate(c);
    if (c.flashing) RigFlashing(c);
  }
};

TEST_F(EffectsTest, RecordDefaultsAndPoison) {
  // Number 3 brings no title of its own, so its record shows the plain defaults: one tick of value
  // 1, due when the 60 frames of the timer have run down.
  const Effect any = EffectCreate(3);
  EXPECT_EQ(any.title, "UNKNOWN");
  EXPECT_EQ(any.counter, 1);
  EXPECT_DOUBLE_EQ(any.value, 1);
  EXPECT_EQ(any.freq, 60);
  EXPECT_EQ(any.timer, 60);
  EXPECT_EQ(any.color, 255);
  // The arguments after the number are the tick count and the value per tick: 3 ticks of 2 here,
  // which the round trip through JSON below must bring back.
  const Effect poison = EffectCreate(5, 3, 2);
  EXPECT_EQ(poison.title, "POISON");
  EXPECT_EQ(poison.color, kGreen);
  EXPECT_EQ(poison.counter, 3);
  const Effect back = EffectFromJson(EffectToJson(poison));
  EXPECT_EQ(back.ID, 5);
  EXPECT_EQ(back.title, "POISON");
  EXPECT_DOUBLE_EQ(back.value, 2);
  // A JSON value that is not an object must give a record with number 0 instead of throwing.
  EXPECT_EQ(EffectFromJson(engine::Json("junk")).ID, 0);
}

TEST_F(EffectsTest, PoisonOfThreeTicksHurtsAtEachSecondAndGoes) {
  Character& c = MakeChar();
  c.hp = 10;
  ASSERT_TRUE(EffectAdd(c, 5, 3, 1));
  EXPECT_TRUE(c.hasEffects);
  EXPECT_TRUE(c.flashing);
  EXPECT_EQ(c.blend, static_cast<std::uint32_t>(kGreen));
  std::string hits;
  // With a tick every 60 frames the third and last falls on frame 180. Running on to 200 shows
  // that no fourth follows.
  for (int f = 1; f <= 200; ++f) {
    const double before = c.hp;
    Frame(c);
    // Only frames that lower hp are noted, by number, so the string checks the moment of each tick
    // as well as how many there were.
    if (c.hp < before) {
      hits += std::to_string(f) + " ";
      EXPECT_DOUBLE_EQ(before - c.hp, 1);
      // A fresh flash of three; on a turning step its first phase is already over.
      EXPECT_TRUE(c.flashing);
      EXPECT_EQ(c.flashColor, kGreen);
      EXPECT_EQ(c.flashTimes, 3);
    }
    // The last tick and the removal share a frame: the poison is still carried at frame 179 and
    // gone after frame 180, when its third hit has landed.
    EXPECT_EQ(CharHasEffect(c, 5), f < 180) << f;
  }
  EXPECT_EQ(hits, "60 120 180 ");
  EXPECT_DOUBLE_EQ(c.hp, 7);
  EXPECT_FALSE(c.hasEffects);
}

TEST_F(EffectsTest, SlowHoldsTintAndSpeedForASecond) {
  Character& c = MakeChar();
  ASSERT_TRUE(EffectAdd(c, 2));
  EXPECT_DOUBLE_EQ(c.eSpeedMod, 0.3);
  EXPECT_EQ(c.blendColor, kSlowTint);
  EXPECT_EQ(c.blendExpire, 60);
  EXPECT_EQ(c.blend, 14397967u);  // the flash shows at once
  int tinted = 0;
  // Stops at frame 59, one short of the tick that ends the effect, so speed and tint must hold
  // through the whole second. The single Frame after the loop is the 60th.
  for (int f = 1; f < 60; ++f) {
    Frame(c);
    ASSERT_DOUBLE_EQ(c.eSpeedMod, 0.3) << f;
    ASSERT_EQ(c.blendColor, kSlowTint) << f;
    // Between the flash's phases the body rests on the tint.
    if (c.blend != 14397967u) {
      ASSERT_EQ(c.blend, static_cast<std::uint32_t>(kSlowTint)) << f;
      ++tinted;
    }
  }
  // Without this the loop could pass with the flash colour showing all the time and the resting
  // colour never checked.
  EXPECT_GT(tinted, 0);
  Frame(c);
  EXPECT_DOUBLE_EQ(c.eSpeedMod, 1);
  EXPECT_EQ(c.blendColor, kWhite);
  EXPECT_FALSE(CharHasEffect(c, 2));
  // The flash may outlast the slow, so it is run to its end before the resting colour is checked.
  // The bound of 100 turns an endless flash into a failure instead of a hang.
  for (int f = 0; f < 100 && c.flashing; ++f) Frame(c);
  EXPECT_FALSE(c.flashing);
  EXPECT_EQ(c.blend, static_cast<std::uint32_t>(kWhite));
}

TEST_F(EffectsTest, ExpiredTintLeavesABodyRestingOnIt) {
  Character& c = MakeChar();
  EffectAdd(c, 2, 3);
  // The flash is switched off and the body put on the tint by hand, so only the tint's own expiry
  // can bring the white back, not the end of a flash.
  c.flashing = false;
  c.blend = static_cast<std::uint32_t>(kSlowTint);
  // The tint lasts 60 frames whatever the tick count, while this slow of three ticks lasts 180.
  // After 60 frames the colour is back but the speed is not.
  for (int f = 0; f < 60; ++f) Frame(c);
  EXPECT_EQ(c.blendColor, kWhite);
  EXPECT_EQ(c.blend, static_cast<std::uint32_t>(kWhite));
  EXPECT_DOUBLE_EQ(c.eSpeedMod, 0.3);  // two ticks of the slow still to come
}

TEST_F(EffectsTest, StopDamageHealAndSkullOverTheirLives) {
  PlayerFighter& chef = MakeChef();
  chef.hp = 50;
  // Three effects overlap here: stop for two ticks, heal for two ticks of 5 and damage for one
  // tick of 4. At frame 60 all three tick (50 + 5 - 4 = 51); at frame 120 only stop and heal are
  // left (51 + 5 = 56).
  ASSERT_TRUE(EffectAdd(chef, 1, 2));
  EXPECT_DOUBLE_EQ(chef.eSpeedMod, 0);
  ASSERT_TRUE(EffectAdd(chef, 4, 2, 5));
  EXPECT_NE(chef.particleAura, -1);
  ASSERT_TRUE(EffectAdd(chef, 3, 1, 4));
  EXPECT_EQ(chef.blend, 4210752u);
  for (int f = 1; f <= 60; ++f) Frame(chef);
  EXPECT_DOUBLE_EQ(chef.hp, 50 + 5 - 4);
  EXPECT_FALSE(CharHasEffect(chef, 3));
  EXPECT_DOUBLE_EQ(chef.eSpeedMod, 0);
  // The aura's duration stays 0 while the heal is still carried. Its ending sets it to 20, as the
  // check after frame 120 shows.
  EXPECT_EQ(chef.particleAuraDur, 0);
  for (int f = 61; f <= 120; ++f) Frame(chef);
  EXPECT_DOUBLE_EQ(chef.hp, 56);
  EXPECT_DOUBLE_EQ(chef.eSpeedMod, 1);
  EXPECT_EQ(chef.particleAuraDur, 20);
  EXPECT_FALSE(chef.hasEffects);

  // Only players are healed.
  Character& other = MakeChar();
  other.hp = 50;
  EffectAdd(other, 4, 1, 5);
  for (int f = 0; f < 60; ++f) Frame(other);
  EXPECT_DOUBLE_EQ(other.hp, 50);
  // The heal still runs its course on a character it cannot heal, so its aura is ended in the same
  // way.
  EXPECT_EQ(other.particleAuraDur, 20);

  Character& marked = MakeChar();
  EffectAdd(marked, 6);
  EXPECT_NE(marked.particleAura, -1);
  // The mark has an aura of its own, different from the one the heal left on the chef; -1 would
  // mean no aura at all.
  EXPECT_NE(marked.particleAura, chef.particleAura);
}

TEST_F(EffectsTest, DeadCharactersGetNothing) {
  // Covers each effect number used in these tests, since refusing a dead character must also leave
  // out the start effects: speed, tint, flash and aura.
  for (int id = 1; id <= 6; ++id) {
    SCOPED_TRACE(id);
    Character& c = MakeChar();
    c.dead = true;
    EXPECT_FALSE(EffectAdd(c, id, 3, 2));
    EXPECT_TRUE(c.effects.empty());
    EXPECT_FALSE(c.hasEffects);
    EXPECT_DOUBLE_EQ(c.eSpeedMod, 1);
    EXPECT_EQ(c.blendColor, kWhite);
    EXPECT_FALSE(c.flashing);
    EXPECT_EQ(c.particleAura, -1);
  }
  // One that dies while poisoned stops ticking.
  Character& c = MakeChar();
  c.hp = 10;
  EffectAdd(c, 5, 3);
  c.dead = true;
  // 200 updates would cover all three poison ticks. The poison must neither hurt nor count down,
  // so it is still carried afterwards.
  for (int f = 0; f < 200; ++f) EffectsUpdate(c);
  EXPECT_DOUBLE_EQ(c.hp, 10);
  EXPECT_TRUE(CharHasEffect(c, 5));
  // Applying a tick directly, without adding the effect first, must spare the dead as well.
  EffectApply(c, EffectCreate(3, 1, 5));
  EXPECT_DOUBLE_EQ(c.hp, 10);
}

TEST_F(EffectsTest, RemoveByIdEndsExactlyThoseOfTheNumber) {
  Character& c = MakeChar();
  EffectAdd(c, 4, 5);
  EffectAdd(c, 1, 5);
  // The second heal has another effect between it and the first, so the removal must find both
  // without skipping or taking a neighbour.
  EffectAdd(c, 4, 5);
  EffectAdd(c, 6, 5);
  // Zeroed so that the 20 checked below can only come from the removal.
  c.particleAuraDur = 0;
  EffectRemoveByID(c, 4);
  ASSERT_EQ(c.effects.size(), 2u);
  EXPECT_FALSE(CharHasEffect(c, 4));
  EXPECT_TRUE(CharHasEffect(c, 1));
  EXPECT_TRUE(CharHasEffect(c, 6));
  EXPECT_EQ(c.particleAuraDur, 20);  // the heal's ending ran
  EXPECT_DOUBLE_EQ(c.eSpeedMod, 0);  // the stop's did not
  EffectRemoveByID(c, 1);
  EXPECT_DOUBLE_EQ(c.eSpeedMod, 1);
  EffectRemoveByID(c, 3);  // none carried: nothing happens
  EXPECT_EQ(c.effects.size(), 1u);
  EXPECT_TRUE(c.hasEffects);
}

TEST_F(EffectsTest, ClearDropsEffectsButKeepsAuraAndTint) {
  Character& c = MakeChar();
  EffectAdd(c, 2, 4);
  EffectAdd(c, 6, 4);
  const int aura = c.particleAura;
  // Clearing differs from removing by number: speed returns to 1, but the aura gets no closing
  // duration and the tint stays.
  EffectsClear(c);
  EXPECT_TRUE(c.effects.empty());
  EXPECT_DOUBLE_EQ(c.eSpeedMod, 1);
  EXPECT_EQ(c.particleAura, aura);
  EXPECT_EQ(c.particleAuraDur, 0);
  EXPECT_EQ(c.blendColor, kSlowTint);
}

TEST_F(EffectsTest, EffectsRunOnlyInTheCharacterPassForCharactersInView) {
  Character& seen = MakeChar(cam_->vLeft + 100, cam_->vTop + 100);
  Character& away = MakeChar(cam_->vLeft - 5000, cam_->vTop - 5000);
  seen.hp = away.hp = 10;
  EffectAdd(seen, 5, 1);
  EffectAdd(away, 5, 1);
  for (int f = 0; f < 60; ++f) {
    // The step and the end-of-step pass are both run for each frame, in this order, instead of
    // calling EffectsUpdate by hand.
    Steps(1);
    CharsEndStepOncePerFrame();
  }
  EXPECT_DOUBLE_EQ(seen.hp, 9);
  EXPECT_DOUBLE_EQ(away.hp, 10);
  // Out of view the effect is suspended, not just harmless: its only tick is still to come after
  // 60 frames.
  EXPECT_TRUE(CharHasEffect(away, 5));
}

// ---- The effects' flash.

// Coloured phases of a flash started at step 1, stepped until it ends.
int FlashPhases(Misc& misc, Character& c, int colour, int times, int frames, bool& atOnce) {
  // Each flash starts from the same step, so the phases counted do not depend on the case before.
  misc.step = 1;
  EffectsRigFlash(c, colour, times, frames);
  // Colour -1 stands for a flash that hides the character, so its phases are read from visibility
  // instead of the blend.
  atOnce = colour == -1 ? !c.visible : c.blend == static_cast<std::uint32_t>(colour);
  int phases = atOnce ? 1 : 0;
  bool was = atOnce;
  for (int step = 2; step < 500 && c.flashing; ++step) {
    misc.step = step;
    RigFlashing(c);
    const bool now = colour == -1 ? !c.visible : c.blend == static_cast<std::uint32_t>(colour);
    // Only a change from off to on counts, so a phase lasting several steps is one. A flash of 3
    // gives 1 for the phase shown at once and 2 more changes.
    if (now && !was) ++phases;
    was = now;
  }
  return phases;
}

TEST_F(EffectsTest, EffectsRigFlashShowsAtOnceWithOnePhaseATime) {
  struct Case {
    int colour, times, frames;
  };
  const Case cases[] = {{kGreen, 1, 8}, {kGreen, 3, 8}, {0x3737C8, 4, 7}, {-1, 2, 5}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.times);
    Character& c = MakeChar();
    bool atOnce = false;
    EXPECT_EQ(FlashPhases(*misc_, c, k.colour, k.times, k.frames, atOnce), k.times);
    EXPECT_TRUE(atOnce);
    EXPECT_FALSE(c.flashing);
    EXPECT_TRUE(c.visible);
    // The body must end on its resting colour, and visible again even after the hiding flash.
    EXPECT_EQ(c.blend, static_cast<std::uint32_t>(c.blendColor));
  }
  // No phase asked for: nothing starts.
  Character& c = MakeChar();
  EffectsRigFlash(c, kGreen, 0, 8);
  EXPECT_FALSE(c.flashing);
  EXPECT_EQ(c.blend, static_cast<std::uint32_t>(kWhite));
}

}  // namespace
