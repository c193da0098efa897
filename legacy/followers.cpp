/*
 * Runs the pets that trail a player and shoot at enemies. FollowerSpawn creates one, sets it up by
 * its id and adds it to the owner's list; FollowersUpdate then spreads the whole list in a fan
 * behind the owner. Each pet steers by its own copy of its list record, so a change to the list
 * reaches it only through FollowersUpdate. In OnEndStep the idle state does both the following and
 * the shooting.
 */
#include "legacy/followers.h"

#include <cmath>

#include "characters/chef.h"
#include "characters/knockback.h"
#include "frame/particles.h"
#include "characters/rig.h"
#include "engine/core/angle.h"
#include "engine/gfx/sprite_info.h"
#include "frame/clocks.h"
#include "legacy/enemies.h"
#include "legacy/fighter.h"
#include "legacy/level_objects.h"
#include "legacy/weapon.h"

namespace gfx = engine::gfx;

namespace {
constexpr double kPlaceDistance = 200;
// Measured in stateTime, which OnEndStep raises by one per running step.
constexpr int kShotEvery = 60;


double WholeUpTo10() { return static_cast<double>(engine::Rng().IntRange(0, 10)); }
}  // namespace

// The defaults describe an enemy that hunts the player; Follower calls this first and then
// reverses that.
void FollowerBase::OnCreate() {
  Character::OnCreate();
  depth = 2;
  isEnemy = true;
  target = nullptr;
  fightx = x;
  enemyObject = targetObject = &Player::StaticKind();
  strikeID = engine::GetWorld().StepCount() * 10;
  dmg = 1;
  hp = 1;
  state = kCharStateIdle;
}

void FollowerBase::DumpFields(engine::Json& out) const {
  Character::DumpFields(out);
  out["ID"] = ID;
  out["hp"] = hp;
  out["dead"] = dead;
  out["state"] = state;
  out["fightState"] = fightState;
  out["kb"] = kb;
}

void Follower::OnCreate() {
  FollowerBase::OnCreate();
  isEnemy = false;
  isFollower = true;
  altitudeBase = 20;
  enemyObject = targetObject = nullptr;
  rig = false;
  kick = false;
  // A default that FollowerSpawn replaces before FollowerSetup reads it.
  ID = "petBee";
  type = "fighter";
  heightFix = 116;
  scale = 1;
  size = 2;
  canBlock = false;
  kbDuringAttack = false;
  startTheFight = true;
  range = 640;
  hpBase = 60;
  xp = 10;
  coinDrop = 15;
  state = kCharStateIdle;
  stateTime = 0;
  // Stands in until FollowersUpdate copies the real record over it.
  info = FollowerInfo(0, this);
  imageSpeed = 0;
  targetx = x;
  targety = y;
}

void Follower::OnAlarm(int n) {
  if (n != 0) return;
  canBeInterrupted = false;
  scaleDmg = false;
  targetObject = enemyObject;
  value = 5;
}

void Follower::OnEndStep() {
  if (!isGameRunning) return;
  switch (state) {
    case kCharStateIdle: {
      const Player* owner = followObject.Get();
      if (!kb && owner) {
        // The place lies opposite to the owner's movement. For an owner heading right, an angle of
        // -15 gives 165, about 193 to the left and 52 above at distance 200.
        const double a = info.angle + owner->movementDir + 180;
        targetx = owner->basex + engine::dcos(a) * (kPlaceDistance + info.distOff);
        targety = owner->basey - engine::dsin(a) * (kPlaceDistance + info.distOff);
        distToTarget = std::hypot(targetx - basex, targety - basey);
        hSpeed = std::min(hSpeedMax, hSpeed + 0.2);
        // Moves only while farther away than its top speed, so a step cannot overshoot the place.
        // On arrival the speed drops to 0 and builds up again by 0.2 a step.
        if (distToTarget > hSpeedMax) {
          const double d = engine::PointDirection(basex, basey, targetx, targety);
          basex += engine::dcos(d) * hSpeed;
          basey -= engine::dsin(d) * hSpeed;
          bdir = dir = DirFromAngle(d);
        } else {
          hSpeed = 0;
        }
      }
      // Outside the owner check, so a pet shoots even while knocked back or without an owner.
      if (stateTime % kShotEvery == 0) {
        Target* t = FollowerUpdateTarget(*this, dynamic_cast<Target*>(target.Get()));
        target = t;
        if (t) {
          Projectile* p = SpawnProjectile("projectileBullet", this, x, y, 500,
                                          engine::PointDirection(x, y, t->x, t->y));
          p->fixedDamage = 2;
          ++shots;
          // The shot's recoil pushes the pet opposite to the way it faces.
          KnockbackChar(*this, bdir > 0 ? 180 : 0, 2, 6, 1);
        }
      }
      break;
    }
    // Does no following or shooting, but the knock-back and stateTime below still run.
    case kStateAttack:
      break;
    default:
      CharStateChange(*this, kCharStateIdle, 60);
      break;
  }
  KnockbackStep(*this);
  ++stateTime;
  // Set after KnockbackStep, so that any move made there is included.
  ground = basey + bodyHeight;
}

void Follower::OnDraw() { EnemyDraw(*this); }

void Follower::DumpFields(engine::Json& out) const {
  FollowerBase::DumpFields(out);
  out["stateTime"] = stateTime;
  out["hSpeed"] = hSpeed;
  out["angle"] = info.angle;
  out["distOff"] = info.distOff;
  out["followObject"] = followObject.Id();
  out["target"] = target.Id();
  out["shots"] = shots;
}

// Chooses by f.ID, which must be set beforehand; an unknown id gets only the random speed bonus at
// the end.
void FollowerSetup(Follower& f) {
  if (f.ID == "petBee") {
    f.flying = true;
    const gfx::SpriteId s = gfx::SpriteFind("sprite_follower_bee");
    EnemySpriteSetup(f, s, s, s);
    f.hSpeedMax = 5;
    f.attackDist = 500;
    f.chargeToAttack = 10;
    f.size = f.scale = 1;
    f.type = "zombie";
    f.attackType = 0;
    f.state = kCharStateIdle;
    f.bodyWiggleMax = -5;
  } else if (f.ID == "petPenguin") {
    const gfx::SpriteId s = gfx::SpriteFind("sprite_penguin");
    EnemySpriteSetup(f, s, s, s);
    f.legSprite = gfx::SpriteFind("sprite_penguin_leg");
    // Between 4 and 4.5; with the bonus at the end a penguin's top speed reaches at most 4.75.
    f.hSpeedMax = 4 + 0.05 * WholeUpTo10();
    f.attackDist = 200;
    f.chargeToAttack = 20;
    f.size = f.scale = 1;
    f.type = "zombie";
    f.attackType = 0;
    f.levelDuration = 3;
    f.startTheFight = false;
    f.value = 2;
    f.windupMoveSpd = 1.2;
    f.strikeOnCharge = false;
    f.canRage = false;
    f.dust = false;
    f.canBeFlipped = true;
    f.lockOnHit = 15;
    f.weight = 1.5;
    f.fightxoffset = 192;
    f.drawWeapon = false;
    f.canBeInterrupted = true;
    f.canBlock = false;
    f.canBeKnocked = true;
    f.kbDuringAttack = true;
    f.baseFeetDist = 20;
    f.heightFix = 40;
    f.baseFeetSpread = 10;
    f.weaponDrawOnChar = true;
    f.dmgBase = 2;
    f.canDodge = false;
    if (Weapon* w = WeaponEquip(f, "weaponChickenHead")) {
      // Alarm 0 is run by hand first, so the hitbox and wing sprites set below are the values that
      // remain.
      w->OnAlarm(0);
      w->alarm[0] = -1;
      w->hasHitbox = false;
      const gfx::SpriteId wing = gfx::SpriteFind("sprite_penguin_wing");
      w->sprites = {wing, wing};
      w->sprite = wing;
    }
  }
  f.hSpeedMax += 0.025 * WholeUpTo10();
}

void FollowersUpdate(Player& owner) {
  static const std::vector<double> kDistOffs{0, 40, 20, -40, -20};
  owner.followerCount = static_cast<int>(owner.followers.size());
  // Centres the fan: three followers get -30, 0 and 30, two get -15 and 15.
  double angle = -15.0 * (owner.followerCount - 1);
  for (FollowerInfo& rec : owner.followers) {
    rec.angle = angle;
    angle += 30;
    // Drawn anew on every call, so adding one pet also shifts the distance of the others.
    rec.distOff = engine::Rng().Choose(kDistOffs);
    if (auto* f = dynamic_cast<Follower*>(rec.obj.Get())) f->info = rec;
  }
}

void FollowerAdd(Player& owner, Follower& follower) {
  owner.followers.emplace_back(static_cast<int>(owner.followers.size()), &follower);
  // Needed before the test below, because it refreshes followerCount.
  FollowersUpdate(owner);
  if (owner.followerCount > owner.maxFollowers) {
    // When the oldest pet is already gone only its record is removed. With a limit of 2, a third
    // pet pushes out the first.
    if (auto* oldest = dynamic_cast<Character*>(owner.followers.front().obj.Get())) {
      WeaponClear(*oldest);  // its weapon goes with it
      engine::GetWorld().Destroy(oldest);
    }
    owner.followers.erase(owner.followers.begin());
    // Closes the gap in the fan and corrects the count after the removal.
    FollowersUpdate(owner);
  }
}

Follower* FollowerSpawn(double x, double y, Player& owner, const std::string& pet) {
  auto* f = engine::GetWorld().Create<Follower>(x, y);
  // The id and owner come before the set-up and the adding, as FollowerSetup reads the id.
  f->ID = pet;
  f->followObject = &owner;
  FollowerSetup(*f);
  FollowerAdd(owner, *f);
  PartCircle("psFront", f->x, f->y, "pHearts", 5);
  return f;
}

// Replaces whatever the character holds, so earlier pointers to its old weapon must not be used
// afterward.
Weapon* WeaponEquip(Character& c, const std::string& id) {
  // One weapon in hand: the old one would be left behind, ownerless.
  if (engine::Instance* old = c.weapon.Get()) engine::GetWorld().Destroy(old);
  auto* w = engine::GetWorld().Create<Weapon>(c.x, c.y);
  w->ID[0] = id;
  w->owner = &c;
  c.weapon = w;
  return w;
}
