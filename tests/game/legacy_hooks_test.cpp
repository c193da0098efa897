// The earlier game's hooks as the game's install sets them: a blast hurts the earlier game's
// enemies, a live chef's step opens the supply boxes it reaches, the boost pop-up shows the
// restart boosts. Installing twice is installing once; with none set each part goes on safely.
#include "game/hooks_legacy.h"

#include <gtest/gtest.h>

#include <string>

#include "characters/chef.h"
#include "characters/input_state.h"
#include "characters/knockback.h"
#include "legacy/loot.h"
#include "tests/characters/char_fixture.h"
#include "tests/frame/game_fixture.h"
#include "ui/button.h"
#include "ui/legacy_hooks.h"
#include "ui/popup.h"

namespace {

// Runs the same scenes with the legacy hooks installed once, installed twice and not set at all,
// and compares what reaches the enemy, the supply box and the boost pop-up. Apply sets the hooks
// for each case and always begins by clearing them here, so no case inherits from the one before.
// The hooks outlive a single world, which is why the fixtures hold a HooksRestored.
void ClearLegacyHooks() {
  PlayerInputSetRelay(nullptr);
  ChefSetLootScan(nullptr);
  BlastSetDamage(nullptr);
  UiSetLegacyHooks({});
}

// Whatever a case leaves set, the next test finds the game's own hooks.
struct HooksRestored {
  ~HooksRestored() { InstallLegacyHooks(); }
};

enum class Hooks { kOnce, kTwice, kNone };
struct HookCase {
  const char* what;
  Hooks hooks;
};
const HookCase kHookCases[] = {
    {"installed", Hooks::kOnce}, {"installed twice", Hooks::kTwice}, {"none", Hooks::kNone}};

void Apply(Hooks h) {
  ClearLegacyHooks();
  if (h != Hooks::kNone) InstallLegacyHooks();
  if (h == Hooks::kTwice) InstallLegacyHooks();
}

class LegacyHooks : public fdtest::CharTest {
 protected:
  // Restores the hooks when the fixture is destroyed, which also happens when a failed assertion
  // leaves the test early.
  HooksRestored restore_;
};

TEST_F(LegacyHooks, ABlastHurtsAnEnemyOnceAndOnlyThroughTheHook) {
  for (const HookCase& c : kHookCases) {
    SCOPED_TRACE(c.what);
    Apply(c.hooks);
    Character& enemy = *W().Create<Character>(3000, 2940);
    enemy.ground = 3000;
    enemy.isEnemy = true;
    enemy.hp = 10;
    // Held through a Ref because the blast may be gone after the steps; the cleanup below destroys
    // it only if it still exists.
    engine::Ref<Blast> blast(ExplosionBlastCreate(3000, 3000, 3));
    W().Step();
    EXPECT_TRUE(enemy.kb) << "knocked in any case";
    Steps(5);
    // One hit takes 10 down to 7. A second hit, from a hook registered twice, would leave less
    // than 7.
    EXPECT_EQ(enemy.hp, c.hooks == Hooks::kNone ? 10 : 7) << "hit once";
    W().Destroy(&enemy);
    if (blast) W().Destroy(blast.Get());
    W().Step();
  }
}

TEST_F(LegacyHooks, ALiveChefsStepOpensALandedBoxItReaches) {
  for (const HookCase& c : kHookCases) {
    SCOPED_TRACE(c.what);
    Apply(c.hooks);
    PlayerFighter& chef = MakeChef(1000, 1000);
    auto* box = W().Create<Box>(chef.basex + 100, chef.basey);
    box->ID = "mystery";
    engine::Ref<Box> ref(box);
    bool ready = false, picked = false;
    for (int i = 0; i < 90 && ref; ++i) {
      // The box can disappear during the step, so the Ref is tested again before each read, and
      // both flags keep what was seen in earlier frames.
      W().Step();
      if (ref) ready = ready || ref->ready;
      if (ref) picked = picked || ref->picked;
    }
    EXPECT_TRUE(ready);
    EXPECT_EQ(picked, c.hooks != Hooks::kNone);
    if (ref) W().Destroy(ref.Get());
    W().Destroy(&chef);
    W().Step();
  }
}

class LegacyUiHooks : public fdtest::GameTest {
 protected:
  HooksRestored restore_;
};

TEST_F(LegacyUiHooks, TheBoostPopUpShowsTheRestartBoostsOrBareButtons) {
  Boot(3);
  for (const HookCase& c : kHookCases) {
    SCOPED_TRACE(c.what);
    Apply(c.hooks);
    MenuShowPopup();
    MenuPopup* popup = nullptr;
    W().Each<MenuPopup>([&](MenuPopup& p) { popup = &p; });
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->items.size(), 3u);
    const auto* melee = dynamic_cast<const Button*>(popup->items[0].Get());
    ASSERT_NE(melee, nullptr);
    EXPECT_EQ(melee->value, "runeMeleeDamage") << "the id in any case";
    EXPECT_EQ(melee->text, c.hooks == Hooks::kNone ? "" : "Melee");
    // The items are reached through the pop-up's own list, so they go before it does. Clearing
    // both leaves the next case with only its new pop-up to find.
    for (const auto& item : popup->items)
      if (item.Get()) W().Destroy(item.Get());
    W().Destroy(popup);
    W().Step();
  }
}

}  // namespace
