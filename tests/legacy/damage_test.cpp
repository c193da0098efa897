// Damage and its limits, the life tests, dodges, knock-back, touching each kind of enemy, traps,
// hit boxes and reviving.
#include <gtest/gtest.h>

#include <cmath>

#include "characters/knockback.h"
#include "progress/boosts.h"
#include "frame/config.h"
#include "frame/stats.h"
#include "legacy/damage.h"
#include "legacy/fighter.h"
#include "legacy/level_objects.h"
#include "legacy/weapon.h"
#include "tests/legacy/fight_fixture.h"

namespace {

using fdtest::FightTest;

// HP is kept between 0 and 99999, and the call returns true in each case here, even for an amount
// of 0 that changes nothing.
TEST_F(FightTest, DamageKeepsHpWithinItsLimitsAndBumpsTheBody) {
  struct Case {
    double hp, amount, after;
  };
  // A negative amount heals. 99990 + 20 would be 100010 and stops at 99999, while 10 - 25 stops at
  // 0 instead of going to -15. The last row shows that the bump comes from the call itself and not
  // from a loss of health.
  for (const Case& c : {Case{100, 30, 70}, Case{10, 25, 0}, Case{99990, -20, 99999},
                        Case{0, -5, 5}, Case{50, 0, 50}}) {
    Character& ch = MakeChar();
    ch.hp = c.hp;
    ch.damageBump = true;
    EXPECT_TRUE(CharDamage(ch, c.amount));
    EXPECT_EQ(ch.hp, c.after) << c.hp << " - " << c.amount;
    EXPECT_TRUE(ch.bumped);
    EXPECT_EQ(ch.scaleBumpValue, 0.15);
  }
  Character& plain = MakeChar();
  CharDamage(plain, 1);
  EXPECT_FALSE(plain.bumped);  // no bump without damageBump
}

// Both tests take a pointer and accept null, for which both answer false. One is therefore not the
// negation of the other: "not alive" also covers a character that is gone, "dead" does not.
TEST_F(FightTest, LifeTestsOfCharactersThatMayBeGone) {
  Character& ch = MakeChar();
  EXPECT_TRUE(CharIsAlive(&ch));
  EXPECT_FALSE(CharIsDead(&ch));
  ch.dead = true;
  EXPECT_TRUE(CharIsDead(&ch));
  ch.dead = false;
  // With the dead flag cleared, an HP of 0 is enough by itself to count as dead.
  ch.hp = 0;
  EXPECT_FALSE(CharIsAlive(&ch));
  EXPECT_TRUE(CharIsDead(&ch));
  EXPECT_FALSE(CharIsAlive(nullptr));
  EXPECT_FALSE(CharIsDead(nullptr));
}

// The enemy goes inside the damage call, with no step run in between: 3 - 2 leaves 1 and it stays,
// the next 2 use up the rest and Exists() is already false.
TEST_F(FightTest, DealingTheLastDamageRemovesTheEnemy) {
  FollowerBase& e = Enemy();
  e.hp = 3;
  CharDealDamage(e, 2);
  EXPECT_TRUE(e.Exists());
  CharDealDamage(e, 2);
  EXPECT_FALSE(e.Exists());
}

TEST_F(FightTest, DodgeMovesAndWhenADodgeIsTaken) {
  FollowerBase& e = Enemy();
  // Target and facing are both to the right, so the backward jump shows as negative values:
  // direction -1 and speed -12.
  e.dirToTarget = 1;
  e.bdir = 1;
  CharDoDodge(e, "jumpBack");
  EXPECT_EQ(e.dodgeMove, "jumpBack");
  EXPECT_EQ(e.strikeID, 1);
  EXPECT_EQ(e.dodgeDir, -1);
  EXPECT_EQ(e.vSpeed, -5);
  EXPECT_EQ(e.thSpeed, -12);
  EXPECT_EQ(e.hSpeed, -12);
  // Read after the jump back, so that the 4 pixels checked below are the push's own lift. The same
  // enemy goes through all three moves, and each one overwrites the speeds it needs.
  const double y = e.basey;
  CharDoDodge(e, "push");
  EXPECT_EQ(e.thSpeed, 10);
  EXPECT_EQ(e.basey, y - 4);
  EXPECT_EQ(e.dir, 1);
  CharDoDodge(e, "roll");
  EXPECT_GT(e.roll, 0);

  struct Case {
    double pressure;
    int sinceDamage, dodges;
    const char* type;
    bool dodges10;
  };
  // The second row is the one that dodges, and each other row closes a single gate. Pressure must
  // be above 100 (100 fails, 101 passes), and damage 10 ticks ago, 10 dodges already made or the
  // type "none" each prevent it.
  for (const Case& c : {Case{100, 0, 0, "roll", false}, Case{101, 0, 0, "roll", true},
                        Case{101, 10, 0, "roll", false}, Case{101, 0, 10, "roll", false},
                        Case{101, 0, 0, "none", false}}) {
    FollowerBase& d = Enemy();
    d.pressure = c.pressure;
    d.timeSinceDamage = c.sinceDamage;
    d.dodges = c.dodges;
    d.dodgeType = c.type;
    // The return value is false even when a dodge begins. The outcome has to be read from the
    // state, as the next check does.
    EXPECT_FALSE(CharShouldDodge(d));
    EXPECT_EQ(d.state == kStateDodge, c.dodges10) << c.pressure;
    if (c.dodges10) {
      EXPECT_EQ(d.dodges, 1);
      // Taking the dodge puts pressure below zero, so it must rise by more than 125, from -25 to
      // over 100, before this gate opens again.
      EXPECT_EQ(d.pressure, -25);
    }
  }
}

TEST_F(FightTest, WhoCanBeKnockedBack) {
  struct Case {
    bool isStatic, dead, canBeKnocked;
    const char* fightState;
    bool kbDuringAttack, can;
  };
  // kbDuringAttack lifts only the ban during "strike" and "windup". Rows two to four set it to
  // true and still expect false, because a static, dead or unknockable character is refused
  // whatever the flag says.
  for (const Case& c : {Case{false, false, true, "idle", false, true},
                        Case{true, false, true, "idle", true, false},
                        Case{false, true, true, "idle", true, false},
                        Case{false, false, false, "idle", true, false},
                        Case{false, false, true, "strike", false, false},
                        Case{false, false, true, "windup", false, false},
                        Case{false, false, true, "strike", true, true}}) {
    Character& ch = MakeChar();
    ch.isStatic = c.isStatic;
    ch.dead = c.dead;
    ch.canBeKnocked = c.canBeKnocked;
    ch.fightState = c.fightState;
    ch.kbDuringAttack = c.kbDuringAttack;
    EXPECT_EQ(CanBeKnockbacked(ch), c.can) << c.fightState;
  }
}

TEST_F(FightTest, KnockBackLiftsAndPushesUnlessAlreadyGoingFaster) {
  struct Case {
    double hSpeed;
    int direction;
    double horizontal, hAfter;
    int dirAfter;
  };
  // The push replaces the speed and is not added to it. From 4 a push of 6 gives 6, not 10; from 8
  // the same way the faster 8 stays and dir is left alone; from 8 against a push to the left the
  // result is -6, not 2.
  for (const Case& c : {Case{0, 1, 6, 6, 1}, Case{8, 1, 6, 8, 7}, Case{4, 1, 6, 6, 1},
                        Case{8, -1, 6, -6, -1}}) {
    Character& ch = MakeChar(1000, 1000);
    // Size 2 halves only the upward speed: a lift of -6 becomes a vSpeed of -3. The body is still
    // raised by the full 6 pixels, from 1000 to 994, and the horizontal push stays 6.
    ch.size = 2;
    ch.hSpeed = c.hSpeed;
    ch.dir = 7;  // untouched when the push changes nothing
    EXPECT_TRUE(KnockBack(ch, c.direction, -6, c.horizontal));
    EXPECT_EQ(ch.hSpeed, c.hAfter) << c.hSpeed;
    EXPECT_EQ(ch.dir, c.dirAfter);
    EXPECT_TRUE(ch.kb);
    EXPECT_EQ(ch.kbCooldown, 10);
    EXPECT_EQ(ch.basey, 994);
    EXPECT_EQ(ch.vSpeed, -3);
  }
  Character& rock = MakeChar();
  // A refused knock-back returns false and leaves the kb flag unset, so callers can tell it from
  // one that took effect.
  rock.isStatic = true;
  EXPECT_FALSE(KnockBack(rock, 1, -6, 6));
  EXPECT_FALSE(rock.kb);
}

TEST_F(FightTest, TouchingEachKindOfEnemy) {
  struct Case {
    const char* id;
    int enemyFacing;  // toward the player (-1) or away
    bool bodyDamage;
    int god;
    double hpAfter;
    // Facing decides for the snowball: turned away it does no harm unless doesBodyDamage is set,
    // and a god value above 0 stops that too. The enemy's dmg is 3 in every row, yet the hedgehog
    // costs 1 and the bombHead 4, so these two do not simply pass dmg on. The shroomie and the
    // bombHead are used up by the touch.
    bool enemyGone;
  };
  // The player stands left of the enemy: facing -1 faces it.
  for (const Case& c : {Case{"snowball", -1, false, 0, 97, false},
                        Case{"snowball", 1, false, 0, 100, false},
                        Case{"snowball", 1, true, 0, 97, false},
                        Case{"snowball", 1, true, 5, 100, false},
                        Case{"hedgehog", -1, false, 0, 99, false},
                        Case{"shroomie", -1, false, 0, 97, true},
                        Case{"bombHead", -1, false, 0, 96, true}}) {
    Player& p = Fighter(1000, 1000);
    p.hp = 100;
    p.god = c.god;
    FollowerBase& e = Enemy(1080, 1000, c.id);
    e.dmg = 3;
    e.attackDelay = 0;
    e.bdir = c.enemyFacing;
    e.dirToTarget = -1;
    e.hSpeed = -2;
    e.doesBodyDamage = c.bodyDamage;
    PlayerEnemyCollision(p, e);
    EXPECT_EQ(p.hp, c.hpAfter) << c.id << " facing " << c.enemyFacing;
    EXPECT_EQ(CharIsDead(&e), c.enemyGone) << c.id;
    // The id is wrapped in a std::string because comparing two char pointers would compare
    // addresses, not text.
    if (std::string(c.id) == "snowball" && c.enemyFacing == -1) {
      EXPECT_EQ(e.attackDelay, 60);
      EXPECT_EQ(e.bdir, -1);
      EXPECT_TRUE(p.kb);
      EXPECT_LT(p.hSpeed, 0);  // pushed away, to the left
    }
  }
  // Ghosts and enemies without a hit box are not touched at all.
  Player& p = Fighter(1000, 1000);
  FollowerBase& ghost = Enemy(1080, 1000, "snowball");
  ghost.ghost = true;
  // Facing the player with damage to deal, as in the first row above, so the ghost flag is what
  // keeps the player at 100.
  ghost.bdir = -1;
  ghost.dmg = 5;
  PlayerEnemyCollision(p, ghost);
  EXPECT_EQ(p.hp, 100);
  EXPECT_FALSE(p.kb);
}

TEST_F(FightTest, WhichTrapsGoOff) {
  struct Case {
    const char* what;
    int trapId;
    bool isPlayer, isEnemy;
    double altitude, roll;
    bool goesOff;
  };
  // A mine needs a player or an enemy, the axe needs a player who is not rolling, and an id
  // without a rule of its own goes off for anyone. The altitude limit includes 10 itself.
  for (const Case& c : {Case{"mine, player", ID_MINE, true, false, 0, 0, true},
                        Case{"mine, enemy", ID_MINE, false, true, 0, 0, true},
                        Case{"mine, neither", ID_MINE, false, false, 0, 0, false},
                        Case{"axe, player", ID_SWINGING_AXE, true, false, 0, 0, true},
                        Case{"axe, rolling player", ID_SWINGING_AXE, true, false, 0, 90, false},
                        Case{"axe, enemy on the ground", ID_SWINGING_AXE, false, true, 0, 0, false},
                        Case{"other trap", 99, false, false, 0, 0, true},
                        Case{"altitude 10", ID_MINE, true, false, 10, 0, true},
                        Case{"altitude 10.5", ID_MINE, true, false, 10.5, 0, false}}) {
    Character& ch = MakeChar();
    ch.inView = true;
    ch.isPlayer = c.isPlayer;
    ch.isEnemy = c.isEnemy;
    ch.altitude = c.altitude;
    ch.roll = c.roll;
    auto* trap = W().Create<LevelObject>(0, 0);
    trap->touchable = true;
    trap->ID = c.trapId;
    EXPECT_EQ(TrapCollisionTest(ch, *trap), c.goesOff) << c.what;
  }
  // The gates before the trap's own rule.
  Character& ch = MakeChar();
  // This setup sets the trap off. Each gate is then closed alone and opened again before the next,
  // so every false has a single cause; the game's state comes last because it is not restored.
  ch.inView = true;
  ch.isPlayer = true;
  auto* trap = W().Create<LevelObject>(0, 0);
  trap->touchable = true;
  trap->ID = ID_MINE;
  EXPECT_TRUE(TrapCollisionTest(ch, *trap));
  trap->triggerPlayer = false;
  EXPECT_FALSE(TrapCollisionTest(ch, *trap));
  trap->triggerPlayer = true;
  ch.inVehicle = true;
  EXPECT_FALSE(TrapCollisionTest(ch, *trap));
  ch.inVehicle = false;
  trap->active = false;
  EXPECT_FALSE(TrapCollisionTest(ch, *trap));
  trap->active = true;
  ch.inView = false;
  EXPECT_FALSE(TrapCollisionTest(ch, *trap));
  ch.inView = true;
  game_->state = "gamePaused";
  EXPECT_FALSE(TrapCollisionTest(ch, *trap));
}

TEST_F(FightTest, AHitboxFollowsItsCharacter) {
  Character& ch = MakeChar(300, 400);
  ch.x = 300;
  ch.y = 400;
  ch.scale = 1.5;
  ch.bdir = -1;
  ch.bodyAngle = 12;
  // The last argument is a factor on the character's own scale. It shows after the update: 1.5 * 2
  // = 3.
  Hitbox* hb = HitboxSetup(ch, Player::StaticKind(), engine::gfx::SpriteFind("sprite_char"), 2);
  EXPECT_TRUE(ch.customHitbox);
  EXPECT_EQ(ch.hitbox.Get(), hb);
  EXPECT_EQ(hb->target, &Player::StaticKind());
  HitboxUpdate(ch, hb);
  EXPECT_EQ(hb->x, 300);
  EXPECT_EQ(hb->scale, 3);
  EXPECT_EQ(hb->angle, 12);
  EXPECT_EQ(hb->bdir, -1);
  HitboxUpdate(ch, nullptr);  // no hit box: nothing to do
}

TEST_F(FightTest, ARevivedPlayerStandsUpWithHalfItsHealth) {
  W().Create<Config>(0, 0);  // keeps the run stats
  Player& p = Fighter();
  p.dead = true;
  p.hp = 0;
  p.hpMax = 11;
  p.state = 3;
  game_->state = "gameOver";
  // Read before the revival because the check is on the increase by one, not on an absolute count.
  const double revives = StatRun("revivesUsed");
  PlayerRevive(p);
  EXPECT_FALSE(p.dead);
  EXPECT_EQ(p.state, 0);
  // Half of 11 is 5.5, and the player gets 6: the half point is rounded up, not cut off.
  EXPECT_EQ(p.hp, 6);
  EXPECT_EQ(StatRun("revivesUsed"), revives + 1);
  EXPECT_EQ(game_->state, "gameRunning");
  EXPECT_EQ(game_->context, 2);
}

TEST_F(FightTest, SmallPlayerQueries) {
  Player& p = Fighter();
  Player& second = Fighter();
  EXPECT_FALSE(PlayerHasAbility("doubleJump"));
  BuffAdd(p, "doubleJump", 1);
  EXPECT_FALSE(PlayerHasAbility("doubleJump"));  // the players' sum must pass 1
  // The two players' buffs are added together: 1 alone is not enough, 1 + 0.5 = 1.5 is.
  BuffAdd(second, "doubleJump", 0.5);
  EXPECT_TRUE(PlayerHasAbility("doubleJump"));
  EXPECT_EQ(PlayerMaxHP(), 10);
  EXPECT_FALSE(PlayerHasPower(p, "fly"));
  p.powers["fly"] = 1;
  EXPECT_TRUE(PlayerHasPower(p, "fly"));
  EXPECT_FALSE(PlayerIsWindingUp(p));
  auto* w = W().Create<Weapon>(0, 0);
  p.weapon = w;
  // The "charge" state alone is not winding up; the weapon's charge must have begun to build as
  // well.
  w->state = "charge";
  EXPECT_FALSE(PlayerIsWindingUp(p));
  w->charge = 1;
  EXPECT_TRUE(PlayerIsWindingUp(p));
}

}  // namespace

namespace {

using fdtest::FightTest;

TEST_F(FightTest, ABlastHurtsOnlyTheFightingGamesEnemiesTheTriggerTwice) {
  FollowerBase& enemy = Enemy(1000, 1000);
  enemy.ground = 1000;
  FollowerBase& trigger = Enemy(1010, 1000);
  trigger.ground = 1000;
  Character& guest = MakeChar(1000, 1000);
  guest.ground = 1000;
  Blast* b = ExplosionBlastCreate(1000, 1000, 3, nullptr, &trigger);
  // The blast does its work in its end step, called here by hand. Damage 3 reaches the plain enemy
  // once, 10 - 3 = 7, and the trigger twice, 10 - 3 - 3 = 4. The guest stands on the same spot and
  // keeps its 100, since it is no enemy.
  b->OnEndStep();
  EXPECT_EQ(enemy.hp, 7);
  EXPECT_EQ(trigger.hp, 4);
  EXPECT_EQ(guest.hp, 100);
  EXPECT_TRUE(guest.kb);  // still knocked, as every character
}

}  // namespace
