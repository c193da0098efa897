// The weapon's batting of level objects, bounce angles, the spell visuals, carried throwables,
// projectiles without an owner and the spell table.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "legacy/damage.h"
#include "legacy/level_objects.h"
#include "legacy/weapon.h"
#include "tests/legacy/fight_fixture.h"

namespace {

using fdtest::FightTest;

// Both results fit 2 * second - first - 180 with no wrapping to a range: 2 * 90 - 270 - 180 = -270
// and 2 * 0 - 45 - 180 = -225.
TEST_F(FightTest, BounceAngles) {
  EXPECT_EQ(BounceOffAngle(270, 90), -270);
  EXPECT_EQ(BounceOffAngle(45, 0), -225);
  struct Case {
    int adir, ownerFacing;
    double angle;
  };
  // Facing right gives 15 for a low swing and 45 otherwise. Facing left mirrors that as 180 minus
  // the angle: 180 - 15 = 165 and 180 - 45 = 135.
  for (const Case& c : {Case{-1, 1, 15}, Case{0, 1, 45}, Case{1, 1, 45}, Case{-1, -1, 165},
                        Case{1, -1, 135}}) {
    Player& p = Fighter();
    p.bdir = c.ownerFacing;
    auto* w = W().Create<Weapon>(0, 0);
    w->owner = &p;
    w->adir = c.adir;
    auto* proj = W().Create<Projectile>(0, 0);
    EXPECT_EQ(ProjectileBounceAngle(*proj, *w), c.angle) << c.adir << " " << c.ownerFacing;
  }
}

TEST_F(FightTest, AStrikeBatsAKnockableLevelObjectAway) {
  struct Case {
    const char* what;
    const char* state;
    int attack, adir, facing;
    bool knockable, player, batted;
    double launch;
  };
  // The first three rows bat the object away. Each later row changes one condition of the first
  // (attack, state, knockable or isPlayer), so a failure there points at that condition. Facing
  // left mirrors the launch: 180 - 35 = 145.
  for (const Case& c : {Case{"strike", "strike", 0, 1, 1, true, true, true, 35},
                        Case{"low strike", "strike", 0, -1, 1, true, true, true, 10},
                        Case{"facing left", "strike", 0, 1, -1, true, true, true, 145},
                        Case{"attack 1", "strike", 1, 1, 1, true, true, false, 0},
                        Case{"idle", "idle", 0, 1, 1, true, true, false, 0},
                        Case{"not knockable", "strike", 0, 1, 1, false, true, false, 0},
                        Case{"not a player", "strike", 0, 1, 1, true, false, false, 0}}) {
    // Nothing here removes the projectiles of earlier cases, so each case checks the difference
    // and not the total.
    const int before = W().Count<Projectile>();
    Player& p = Fighter(1000, 1000);
    p.bdir = c.facing;
    p.isPlayer = c.player;
    auto* w = W().Create<Weapon>(0, 0);
    w->owner = &p;
    w->state = c.state;
    w->attack = c.attack;
    w->adir = c.adir;
    // The object lies 50 px on the side the fighter faces, at 1050 or 950, so the facing check
    // cannot be what stops a bat in the negative rows.
    auto* obj = W().Create<LevelObject>(1000 + 50 * c.facing, 980);
    obj->knockable = c.knockable;
    obj->ground = 1000;
    obj->offset = 20;
    obj->sprite = engine::gfx::SpriteFind("sprite_projectile_hive");
    // Called directly, without a world step, so nothing moves or counts down before the values are
    // compared.
    w->OnOverlap(*obj);
    // The object is still read after it stops existing, here and for its x and sprite below, so
    // the test needs its storage to outlive the call.
    EXPECT_EQ(!obj->Exists(), c.batted) << c.what;
    EXPECT_EQ(W().Count<Projectile>(), before + (c.batted ? 1 : 0)) << c.what;
    if (!c.batted) continue;
    const Projectile* proj = nullptr;
    // Projectiles of earlier cases can still be in the world, so this case's one is picked by its
    // owner. If several match, the last one visited stands.
    W().Each<Projectile>([&](Projectile& pr) {
      if (pr.owner.Get() == &p) proj = &pr;
    });
    ASSERT_NE(proj, nullptr);
    EXPECT_EQ(proj->ID, "projectileBeeHive");
    EXPECT_EQ(proj->direction, c.launch) << c.what;
    EXPECT_EQ(proj->speed, 14);
    EXPECT_EQ(proj->dmg, 3);
    EXPECT_EQ(proj->ignoreAll, 30);
    // The object's ground less its offset: 1000 - 20 = 980.
    EXPECT_EQ(proj->ground, 980);
    EXPECT_EQ(proj->owner.Get(), &p);
    // The projectile starts 32 px from the object along the launch direction: at 35 degrees that
    // is 1050 + 26.2 = 1076.2.
    EXPECT_NEAR(proj->x, obj->x + 32 * std::cos(c.launch * M_PI / 180), 1e-9);
    EXPECT_EQ(proj->sprite, obj->sprite);
  }
  // Facing away from the object: nothing.
  Player& p = Fighter(1000, 1000);
  auto* w = W().Create<Weapon>(0, 0);
  w->owner = &p;
  w->state = "strike";
  w->attack = 0;
  // State, attack and knockable would all allow a bat; only the place, 100 px to the left of a
  // fighter with its default facing, prevents it.
  auto* behind = W().Create<LevelObject>(900, 980);
  behind->knockable = true;
  w->OnOverlap(*behind);
  EXPECT_TRUE(behind->Exists());
}

TEST_F(FightTest, AnAuraActivatesShakesAndGuardsItsOwner) {
  Player& p = Fighter();
  auto* aura = W().Create<SpellAura>(0, 0);
  aura->owner = &p;
  aura->pinOwner = true;
  // The first begin step activates the aura and the second ends it.
  aura->time = 2;
  aura->OnBeginStep();
  EXPECT_TRUE(aura->active);
  EXPECT_TRUE(aura->visible);
  EXPECT_EQ(cam_->shake, 30);
  EXPECT_EQ(p.god, 30);
  EXPECT_EQ(p.hang, 1);
  aura->OnBeginStep();
  EXPECT_FALSE(aura->Exists());

  // A slam aura waits for the landing or its count, whichever comes first.
  for (bool lands : {true, false}) {
    Character& owner = MakeChar();
    auto* slam = W().Create<SpellAura>(0, 0);
    slam->owner = &owner;
    slam->trigger = "slam";
    // The landing is reported before the second step and the count of 3 ends on the third, so the
    // two causes fall on different steps.
    slam->activateIn = 3;
    int activated = 0;
    slam->onActivate = [&](engine::Instance*, SpellAura&) { ++activated; };
    slam->OnBeginStep();
    EXPECT_FALSE(slam->active);
    owner.justLanded = lands;
    slam->OnBeginStep();
    EXPECT_EQ(slam->active, lands);
    EXPECT_EQ(activated, lands ? 1 : 0);
    // With the landing flag cleared, only the count can activate the aura that did not land. The
    // other one is active already and must stay so.
    owner.justLanded = false;
    slam->OnBeginStep();
    EXPECT_TRUE(slam->active) << lands;
  }
  // It turns with its owner's facing.
  Character& owner = MakeChar(10, 20);
  owner.bdir = -1;
  auto* spin = W().Create<SpellAura>(0, 0);
  spin->owner = &owner;
  // One end step with the owner facing left turns the aura by -3 and moves it from 0 to the
  // owner's x.
  spin->OnEndStep();
  EXPECT_EQ(spin->angle, -3);
  EXPECT_EQ(spin->x, 10);

  auto* waiting = W().Create<SpellAura>(0, 0);
  waiting->activateIn = 10;
  // The timeout is shorter than the activation count, so the aura goes after two steps without
  // ever becoming active.
  waiting->timeout = 2;
  waiting->OnBeginStep();
  EXPECT_TRUE(waiting->Exists());
  waiting->OnBeginStep();
  EXPECT_FALSE(waiting->Exists());
}

TEST_F(FightTest, ABlastGrowsPausesAndShrinksAway) {
  auto* blast = W().Create<SpellBlast>(0, 0);
  std::vector<double> scales;
  for (int i = 0; i < 40 && blast->Exists(); ++i) {
    blast->OnStep();
    // The step that removes the blast records no scale, so the list holds only scales the blast
    // had while it existed.
    if (blast->Exists()) scales.push_back(blast->scale);
  }
  // Seven steps grow by 0.2 up to 1.9, two more hold it, and ten shrink it to -0.1. The blast is
  // removed on the step after the scale falls below zero.
  const std::vector<double> expected{0.7, 0.9, 1.1, 1.3, 1.5, 1.7, 1.9, 1.9, 1.9, 1.7, 1.5,
                                     1.3, 1.1, 0.9, 0.7, 0.5, 0.3, 0.1, -0.1};
  ASSERT_EQ(scales.size(), expected.size());
  for (std::size_t i = 0; i < scales.size(); ++i) EXPECT_NEAR(scales[i], expected[i], 1e-9) << i;
  EXPECT_FALSE(blast->Exists());
}

TEST_F(FightTest, ASpellHitFreezesItsTargetGrowsAndFades) {
  Character& target = MakeChar(500, 600);
  // Set apart from the target's y of 600, so the check below shows that the effect stands on the
  // ground and not at the body.
  target.ground = 660;
  auto* fx = W().Create<SpellEffect>(0, 0);
  fx->owner = &target;
  fx->pin = true;
  fx->OnStep();
  EXPECT_EQ(fx->x, target.basex);
  EXPECT_EQ(fx->y, 660);
  EXPECT_GE(target.freeze, 1);
  EXPECT_EQ(target.pin, 1);
  EXPECT_NEAR(fx->bScale, 0.3, 1e-9);
  EXPECT_TRUE(fx->visible);
  int steps = 1;
  while (!fx->hide && steps < 50) {
    fx->OnStep();
    ++steps;
  }
  EXPECT_NEAR(fx->bScale, 1.1, 1e-9);
  EXPECT_NEAR(fx->fScale, 1.2, 1e-9);
  EXPECT_EQ(fx->mDelay, 14);  // the pause started this step
  // The effect has to finish its pause and fade even when its owner is gone.
  W().Destroy(&target);
  for (int i = 0; i < 40 && fx->Exists(); ++i) fx->OnStep();
  EXPECT_FALSE(fx->Exists());
}

TEST_F(FightTest, AThrowableIsGrabbedAndRidesOnTheArm) {
  Player& p = Fighter(400, 500);
  p.x = 400;
  p.y = 500;
  auto* t = W().Create<Throwable>(380, 480);
  t->ground = 510;
  t->OnStep();
  EXPECT_EQ(t->y, 510);  // lying on the ground
  GrabThrowable(p, *t);
  EXPECT_EQ(t->state, 3);
  EXPECT_EQ(t->hookedTo.Get(), &p);
  EXPECT_EQ(t->hookedAngle, 30);
  EXPECT_EQ(t->hookedLen, 40);
  EXPECT_TRUE(p.hideWeapon);
  EXPECT_EQ(p.throwable.Get(), t);
  // Enough steps for the arm length to settle at 40 before the position is compared.
  for (int i = 0; i < 20; ++i) t->OnStep();
  EXPECT_EQ(t->hLength, 40);
  EXPECT_NEAR(t->x, 400 + 40 * std::cos(30 * M_PI / 180), 1e-9);
  // y grows downward, so an angle of 30 lifts the throwable: 500 - 40 * 0.5 = 480.
  EXPECT_NEAR(t->y, 500 - 40 * std::sin(30 * M_PI / 180), 1e-9);

  Character& body = MakeChar(10, 20);
  body.ID = "crate";
  // The character is replaced, not copied: its ID passes to the throwable and the body leaves the
  // world.
  Throwable* made = ThrowableFromChar(&body);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->ID, "crate");
  EXPECT_FALSE(body.Exists());
  EXPECT_EQ(ThrowableFromChar(nullptr), nullptr);
}

TEST_F(FightTest, AProjectileWithoutOwnerHitsAndIsGone) {
  for (int god : {0, 10}) {
    Character& ch = MakeChar();
    ch.god = god;
    auto* p = W().Create<Projectile>(0, 0);
    p->dmg = 4;
    p->direction = 180;
    ProjectileWithNoOwnerHitsChar(*p, ch);
    // A god count above zero blocks both the damage and the knockback, yet the projectile is used
    // up either way. Without it 100 - 4 = 96.
    EXPECT_EQ(ch.hp, god ? 100 : 96);
    EXPECT_EQ(ch.kb, god == 0);
    EXPECT_TRUE(p->destroyed);
    EXPECT_FALSE(p->Exists());
  }
}

TEST_F(FightTest, TheSpellTable) {
  SpellsInit();
  EXPECT_TRUE(SpellById("spellIceWall").is_null());
  SpellCreate("spellIceWall", 20);
  EXPECT_EQ(SpellById("spellIceWall")["itemMana"], 20);
  EXPECT_EQ(SpellById("spellIceWall")["itemId"], "spellIceWall");
  // A spell in the table is not enough; the mod flag set below decides.
  EXPECT_FALSE(SpellsAvailable());
  game_->mods = {{"mSpellsEnabled", true}};
  EXPECT_TRUE(SpellsAvailable());
}

TEST_F(FightTest, AWeaponStartsHiddenAndItsComboResets) {
  auto* w = W().Create<Weapon>(0, 0);
  EXPECT_FALSE(w->visible);
  EXPECT_EQ(w->depth, -199);
  EXPECT_EQ(w->sprites[0], engine::gfx::SpriteFind("sprite_weapon_sword"));
  w->comboIndex = 3;
  w->OnAlarm(1);
  EXPECT_EQ(w->comboIndex, 0);
  Character& owner = MakeChar();
  HitboxSetup(owner, Player::StaticKind());
  // Weapon and owner now refer to one hitbox, so destroying the weapon must leave the owner with
  // none.
  w->hitbox = owner.hitbox;
  W().Destroy(w);
  EXPECT_FALSE(owner.hitbox);
}

}  // namespace
