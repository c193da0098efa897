#include "legacy/test_room.h"

#include <cmath>

#include "characters/character.h"
#include "characters/chef.h"
#include "engine/gfx/sprite_info.h"
#include "frame/camera.h"
#include "frame/clocks.h"
#include "kitchen/drops.h"
#include "kitchen/shadows.h"
#include "legacy/damage.h"
#include "legacy/fighter.h"
#include "legacy/followers.h"
#include "legacy/level_objects.h"
#include "legacy/weapon.h"

namespace {
constexpr double kFloor = 520;     // the ground line of the room
constexpr double kWeaponReach = 56;
constexpr double kBodyTouch = 120;  // bodies this close touch
}  // namespace

void FightTestRun::OnCreate() {
  engine::World& w = engine::GetWorld();
  Player* f = w.Create<Player>(400, kFloor);
  f->isGameRunning = true;
  f->bodySprite = f->sprite = engine::gfx::SpriteFind("sprite_char");
  fighter = f;

  Weapon* sword = w.Create<Weapon>(f->x + kWeaponReach, f->y - 40);
  sword->owner = f;
  sword->attack = 0;  // attack 1 never bats a thing away
  sword->adir = 1;
  f->weapon = sword;
  f->drawWeapon = true;
  weapon = sword;

  auto* h = w.Create<LevelObject>(f->x + kWeaponReach + 16, f->y - 60);
  h->sprite = engine::gfx::SpriteFind("sprite_projectile_hive");
  h->knockable = true;
  h->ground = kFloor;
  h->offset = 60;
  hive = h;

  auto* e = w.Create<FollowerBase>(f->x + kBodyTouch + 40, kFloor);
  e->ID = "snowball";
  e->isGameRunning = true;
  e->bdir = e->dir = e->dirToTarget = -1;  // facing the fighter
  e->hp = 3;
  e->dmg = 1;
  e->attackDelay = 0;
  e->thSpeed = -2;  // rolls toward the fighter
  e->usetSpeed = true;
  enemy = e;

  auto* mark = w.Create<Target>(e->x, e->y - 40);
  mark->isEnemy = true;
  enemyMark = mark;

  Follower* bee = FollowerSpawn(f->x - 200, f->y - 120, *f, "petBee");
  bee->isGameRunning = true;
  pet = bee;
}

void FightTestRun::OnStep() {
  ++frame;
  Player* f = fighter.Get();
  FollowerBase* e = enemy.Get();
  Weapon* sword = weapon.Get();
  if (!f || !sword) return;
  CharStep(*f);
  if (e) CharStep(*e);
  sword->x = f->basex + kWeaponReach * f->bdir;
  sword->y = f->basey - 40;

  if (frame == kFightStrikeFrame || frame == kFightFellFrame) {
    sword->state = "strike";
    sword->doesDamage = 1;
  } else if (frame == kFightStrikeFrame + 5 || frame == kFightFellFrame + 5) {
    sword->state = "idle";
    sword->doesDamage = 0;
  }
  if (!hiveBatted && !hive.Get()) hiveBatted = true;

  // The enemy rolls in until it touches the fighter, once.
  if (e && fighterHpAfterHit < 0 && std::abs(e->basex - f->basex) <= kBodyTouch) {
    e->thSpeed = 0;
    PlayerEnemyCollision(*f, *e);
    fighterHpAfterHit = f->hp;
  }
  // The second strike lands on the enemy and fells it; it leaves its coin.
  if (e && frame == kFightFellFrame) {
    const double ex = e->basex, ey = e->basey;
    const int coins = static_cast<int>(e->coinDrop);
    CharDealDamage(*e, e->hp);
    enemyHpAfterStrike = e->hp;
    if (!e->Exists()) {
      enemyFelled = true;
      if (Target* mark = enemyMark.Get()) mark->dead = true;
      if (DropCoin(ex, ey, coins)) ++coinsDropped;
    }
  }
  if (Target* mark = enemyMark.Get(); mark && e) {
    mark->x = e->x;
    mark->y = e->y - 40;
  }
  if (const Shadows* s = GetShadows())
    for (const DropRecord& d : s->drops)
      if (d.picked) coinPicked = true;
  DropsUpdate(true, f);
  projectiles = engine::GetWorld().Count<Projectile>();
  if (const Follower* bee = pet.Get()) petShots = bee->shots;
}

void FightTestRun::OnEndStep() { CharsEndStepOncePerFrame(); }

void FightTestRun::DumpFields(engine::Json& out) const {
  out["frame"] = frame;
  out["strike"] = {{"hiveBatted", hiveBatted}, {"projectiles", projectiles}};
  out["hit"] = {{"fighterHp", fighterHpAfterHit}};
  out["fell"] = {{"enemyFelled", enemyFelled}, {"enemyHp", enemyHpAfterStrike}};
  out["drop"] = {{"coinsDropped", coinsDropped}, {"coinPicked", coinPicked}};
  out["petShots"] = petShots;
  const Shadows* s = GetShadows();
  out["dropsLeft"] = s ? static_cast<int>(s->drops.size()) : 0;
}

engine::RoomDef FightTestRoomDef() {
  return {kFightTestRoom, 2048, 720, [] {
            engine::World& w = engine::GetWorld();
            w.Create<Misc>(0, 0);
            w.Create<Camera>(0, 0);
            w.Create<Shadows>(0, 0);
            w.RegisterOverlap(Weapon::StaticKind(), LevelObject::StaticKind());
            w.Create<FightTestRun>(0, 0);
          }};
}
