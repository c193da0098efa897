/*
 * Lowers characters' hp and applies the pushes, dodges and touches that go with it. In
 * PlayerEnemyCollision the player's damage passes through PlayerReceivesDamage, which can refuse
 * it, before CharDamage changes hp; CharDealDamage makes no such test and destroys a character it
 * finds dead. CharDamage never removes anyone, so its callers deal with death. The functions share
 * state kept in the character, such as kb, kbCooldown, strikeID and timeSinceDamage.
 */
#include "legacy/damage.h"

#include <algorithm>
#include <cmath>

#include "characters/character.h"
#include "characters/chef.h"
#include "characters/knockback.h"
#include "frame/particles.h"
#include "characters/rig.h"
#include "progress/boosts.h"
#include "customers/mover.h"
#include "engine/core/angle.h"
#include "frame/game.h"
#include "frame/log.h"
#include "frame/portal.h"
#include "frame/sound.h"
#include "frame/stats.h"
#include "legacy/fighter.h"
#include "legacy/level_objects.h"
#include "legacy/weapon.h"
#include "ui/pop_helpers.h"

namespace {
constexpr double kHpCeiling = 99999;


// The mode's factor for enemy damage; a mode without one leaves the damage as it is.
double EnemyDmgMod() {
  const Json m = Mod("mEnemyDmgMod");
  if (m.is_number()) return m.get<double>();
  return 1;
}

void Punch(double gain) { PlaySound("snd_punch", gain); }

void Stars(double x, double y, int n = 6) { PartCircle("psFront", x, y, "starParticle", n); }

// Damage with its floating number.
void TakeWithNumber(Player& player, double amount, Character& enemy) {
  // The number appears only when the hit was taken, so a protected player shows none.
  if (PlayerReceivesDamage(player, amount, &enemy)) CharGetDamage(player, amount);
}
}  // namespace

void CharGetDamage(Character& c, double amount) { PopDamage(c, amount); }

bool CharDamage(Character& c, double amount) {
  // hp 3 less 5 stops at 0, and a negative amount raises hp up to the ceiling.
  c.hp = std::clamp(c.hp - amount, 0.0, kHpCeiling);
  CharScaleBump(c, 0.15);
  HpBarUpdate(c);
  return true;
}

void CharScaleBump(Character& c, double amount) {
  if (!c.damageBump) return;
  c.bumped = true;
  // A new bump replaces the running one; bumps do not add up.
  c.scaleBumpValue = amount;
}

void CharDealDamage(Character& c, double amount) {
  CharGetDamage(c, amount);
  CharDamage(c, amount);
  // Kept last, since it hands the character to the world for destruction.
  if (CharIsDead(&c)) EnemyDestroy(c, Player::StaticKind(), true);
}

void CharDoDodge(Character& c, const std::string& move) {
  c.dodgeMove = move;
  // A dodge counts as a new strike: the touch test compares this number with the player's lastHit.
  ++c.strikeID;
  if (move == "roll") {
    RigRoll(c, 360, -c.bdir * 12);
  } else if (move == "jumpBack") {
    // Leaps away from the target: with dirToTarget 1 and dodgehSpeed 6, both speeds become -6, so
    // the leap starts at full speed.
    c.dodgeDir = -c.dirToTarget;
    c.vSpeed = c.dodgevSpeed;
    c.thSpeed = c.dodgehSpeed * c.dodgeDir;
    c.hSpeed = c.thSpeed;
    c.roll = 0;
    c.bodyAngle = 0;
  } else if (move == "push") {
    c.vSpeed = -5;
    c.thSpeed = 10 * c.dirToTarget;
    c.hSpeed = c.thSpeed;
    c.basey -= 4;
    c.dir = c.dirToTarget;
  }
}

bool CharShouldDodge(Character& c) {
  // Pressure must pass 100, and a dodge drops it to -25, so it has to climb more than 125 before
  // the next one. The character must also have been hurt within the last 10 counts of
  // timeSinceDamage.
  if (c.inView && c.dodgeType != "none" && c.state != kStateDodge && c.timeSinceDamage < 10 &&
      c.dodges < c.dodgeMax && c.pressure > 100) {
    CharStateChange(c, kStateDodge);
    ++c.dodges;
    c.pressure = -25;
  }
  return false;
}

// KnockBack itself refuses only static characters, so a caller that wants attacks left
// uninterrupted must ask here first.
bool CanBeKnockbacked(const Character& c) {
  if (c.isStatic || c.dead || !c.canBeKnocked) return false;
  if ((c.fightState == "strike" || c.fightState == "windup") && !c.kbDuringAttack) return false;
  return true;
}

bool KnockBack(Character& c, int direction, double vertical, double horizontal) {
  if (c.isStatic) return false;
  // Heavier characters rise less: a vertical of -6 gives size 2 a speed of -3. In the air the
  // vertical speed is kept. The size must not be 0.
  if (RigOnGround(c)) c.vSpeed = vertical / c.size;
  c.basey += vertical;
  c.kb = true;
  c.kbCooldown = 10;
  // A faster motion the same way is kept. Knocked toward 1 with horizontal 5, a speed of 8 stays
  // 8, 3 becomes 5 and -8 becomes 5; standing still counts as not the same way.
  const bool sameWay = (c.hSpeed > 0 && direction > 0) || (c.hSpeed < 0 && direction < 0);
  if (!sameWay || std::abs(c.hSpeed) < horizontal) {
    c.dir = direction;
    c.thSpeed = horizontal * direction;
    c.hSpeed = c.thSpeed;
  }
  return true;
}

void CharHang(Character& c, int steps) {
  c.hanging = true;
  c.hang = steps;
}

void PlayerEnemyCollision(Player& player, Character& enemy) {
  if (enemy.ghost || !enemy.hasHitbox || CharIsDead(&enemy) || CharIsDead(&player)) return;
  // The angle points from the enemy to the player, so pushing along it drives the player away.
  const double push = engine::PointDirection(enemy.x, enemy.y, player.x, player.y);
  const int side = player.x >= enemy.x ? 1 : -1;
  if (enemy.ID == "snowball") {
    // Screen y grows downward, so this means the player is wholly above the enemy: a bounce, with
    // no damage.
    if (enemy.canBeJumpedOn && player.bottom < enemy.top) {
      Punch(0.5);
      RigJump(player, -4, player.hSpeed);
      player.jumpCount = 1;
    } else if (enemy.bdir == side) {
      Punch(0.8);
      // Touches while attackDelay runs still throw the player back but do no damage.
      if (enemy.attackDelay == 0) TakeWithNumber(player, enemy.dmg * EnemyDmgMod(), enemy);
      player.roll = 0;
      // Uses the snowball's speed, so it must run before that speed is cleared below.
      KnockBackHard(player, enemy.dirToTarget, -8, std::abs(enemy.hSpeed));
      enemy.attackDelay = 60;
      enemy.hSpeed = 0;
      enemy.bdir = -1;
    }
  } else if (enemy.ID == "shroomie") {
    // A shroomie already knocked back does nothing on touch. In both cases the return skips the
    // body damage and mutual push further down.
    if (!enemy.kb) {
      Punch(0.8);
      TakeWithNumber(player, enemy.dmg * EnemyDmgMod(), enemy);
      KnockBackHard(player, side, -3, 1.5);
      EnemyExplode(enemy);
    }
    return;
  } else if (enemy.ID == "hedgehog") {
    if (!enemy.kb) {
      Punch(0.8);
      TakeWithNumber(player, 1, enemy);
    }
  } else if (enemy.ID == "bombHead") {
    EnemyExplode(enemy);
    KnockbackChar(player, push, 10, 10);
    player.jumpCount = 0;
    Punch(0.8);
    TakeWithNumber(player, 1, enemy);
    Stars(enemy.x, enemy.y);
    enemy.doesBodyDamage = true;
  }
  if (enemy.doesBodyDamage && enemy.strikeID != player.lastHit && player.god == 0) {
    Punch(0.8);
    // The stars sit 64 units from the enemy toward the player; the sine is subtracted because y
    // grows downward.
    Stars(enemy.x + engine::dcos(push) * 64, enemy.y - engine::dsin(push) * 64);
    PlayerReceivesDamage(player, enemy.dmg * EnemyDmgMod(), &enemy);
    enemy.roll = 0;
    enemy.bodyAngle = 0;
    ++enemy.strikeID;
    if (Mover* m = CharMover(enemy)) MoverStop(enemy, *m);
  }
  if (!player.kb) KnockbackChar(player, push, 2, 8);
  if (enemy.canBeKnocked && enemy.kbCooldown == 0 && !enemy.kick) {
    // The enemy recoils the opposite way: a push of 30 degrees sends it along 210. The cooldown
    // set next keeps continued contact from knocking it again at once.
    KnockbackChar(enemy, NormalizedAngle(push + 180), 5);
    enemy.kbCooldown = 5;
    if (enemy.state == kCharStateDown) enemy.state = kCharStateIdle;
  }
}

bool TrapCollisionTest(const Character& c, const LevelObject& trap) {
  if (!GameRunning()) return false;
  if (!c.inView) return false;
  if (!trap.touchable || !trap.active) return false;
  // A character that is neither player nor enemy passes this line and is judged by the trap's kind
  // below.
  if ((c.isPlayer && !trap.triggerPlayer) || (c.isEnemy && !trap.triggerEnemy)) return false;
  if (c.dead || !c.active) return false;
  if (c.altitude > 10) return false;
  if (c.inVehicle) return false;
  switch (trap.ID) {
    case ID_MINE:
      return c.isPlayer || c.isEnemy;
    case ID_SWINGING_AXE:
      // The player escapes the axe by rolling on the ground, while an enemy is hit only when
      // knocked into the air.
      if (c.isPlayer) return !(c.roll > 0 && RigOnGround(c));
      if (c.isEnemy) return c.kb && !RigOnGround(c);
      return false;
    default:
      return true;
  }
}

void CharHitboxUpdate(Character&) {}
void CharHitboxUpdateFaster(Character&) {}
void CharHitboxPrepare(Character&) {}

Hitbox* HitboxSetup(Character& c, const engine::KindInfo& target, engine::gfx::SpriteId sprite,
                    double scaleMod) {
  auto* hb = engine::GetWorld().Create<Hitbox>(c.x, c.y);
  hb->sprite = hb->mask = sprite == engine::gfx::kNoSprite ? c.sprite : sprite;
  // Only the address is kept, so the kind must outlive the hit box.
  hb->target = &target;
  hb->owner = &c;
  hb->scaleMod = scaleMod;
  hb->visible = false;
  c.hitbox = hb;
  c.customHitbox = true;
  return hb;
}

void HitboxUpdate(Character& c, Hitbox* hitbox) {
  if (!hitbox) return;
  hitbox->x = c.x;
  hitbox->y = c.y;
  // Worked out afresh from the character, so scaleMod does not build up. Scale 2 with scaleMod 1.5
  // and bdir -1 gives xscale -3, which mirrors the mask, and yscale 3.
  hitbox->scale = c.scale * hitbox->scaleMod;
  hitbox->xscale = hitbox->scale * c.bdir;
  hitbox->yscale = hitbox->scale;
  hitbox->angle = c.bodyAngle;
  hitbox->bdir = c.bdir;
}

void PlayerRevive(Player& player) {
  StatInc("revivesUsed");
  player.dead = false;
  player.state = kCharStateIdle;
  KnockbackChar(PlayerFighter::StaticKind(), 0, 0, 10, 1);
  // Half of the maximum, rounded up: an hpMax of 5 gives 3.
  StatHpChange(player, std::ceil(player.hpMax * 0.5));
  GameSetState("gameRunning");
  GameSetContext(kContextGame);
  QeloGameplayStart();
  StatUpdateStrings();
}

void GameContinueWithEndless() {}

double PlayerMaxHP() { return 10; }

void PlayerSetLevel(Player&, int) {}

bool PlayerHasAbility(const std::string& key) {
  // A buff value of exactly 1 counts as not having the ability.
  return BuffValue(Player::StaticKind(), key) > 1;
}

void PlayerHasSkill(const std::string&) {}

bool PlayerHasPower(const Player& player, const std::string& key) {
  // Presence of the key is enough; a power stored as 0 or false still counts.
  return player.powers.is_object() && player.powers.contains(key);
}

bool PlayerIsWindingUp(const Player& player) {
  // The cast gives null for an empty hand or another kind of instance, and the answer is then
  // false.
  const auto* w = dynamic_cast<const Weapon*>(player.weapon.Get());
  return w && w->state == "charge" && w->charge > 0;
}

bool PlayerReceivesDamage(Character& c, double amount, Character*) {
  if (!c.canGetHurt || c.god > 0 || CharIsDead(&c)) return false;
  CharDamage(c, amount);
  // Restarts the count that CharShouldDodge reads, so a fresh hit opens the time in which a dodge
  // is possible.
  c.timeSinceDamage = 0;
  return true;
}

void EnemyExplode(Character& enemy) {
  ExplosionBlastCreate(enemy.x, enemy.ground, 1, &enemy);
  // The enemy is marked dead but stays in the world, unlike in EnemyDestroy.
  enemy.hp = 0;
  enemy.dead = true;
}

void EnemyDestroy(Character& enemy, const engine::KindInfo&, bool) {
  // Set before the destruction, so code still holding the enemy reads it as dead.
  enemy.dead = true;
  engine::GetWorld().Destroy(&enemy);
}

void HpBarUpdate(Character&) {}
