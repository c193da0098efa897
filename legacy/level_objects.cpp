/*
 * Runs the placed things of a level and creates the projectiles they throw. Decorations check each
 * step for a rolling player or a striking weapon, change their sprite in answer and launch a
 * projectile through ThrowFrom and SpawnProjectile. Obstacles tremble around a stored rest
 * position. Objects set off by input take two calls: LevelObjectForInput finds one, and
 * LevelObjectTrigger makes it inactive and runs its action.
 */
#include "legacy/level_objects.h"

#include <cmath>

#include "characters/chef.h"
#include "engine/gfx/draw.h"
#include "legacy/weapon.h"

namespace gfx = engine::gfx;

namespace {

constexpr double kShotSpeed = 12;  // px a step, unless the creator says otherwise

bool Shows(const engine::Instance& inst, const char* name) {
  // An instance without a sprite matches no name, whatever the lookup returns for a name it does
  // not know.
  return inst.sprite != gfx::kNoSprite && inst.sprite == gfx::SpriteFind(name);
}

Projectile* ThrowFrom(Player& player, const char* kind, double x, double y, double direction,
                      double speed, const char* sprite) {
  Projectile* p = SpawnProjectile(kind, &player, x, y, 2048, direction);
  // Half of the player's horizontal speed is added, whichever way they move: a base of 14 at an
  // hSpeed of -6 gives 17.
  p->speed = speed + std::abs(player.hSpeed) / 2;
  p->bounces = 0;
  p->sprite = gfx::SpriteFind(sprite);
  return p;
}
}  // namespace

void LevelObject::OnCreate() {
  target = &PlayerFighter::StaticKind();
  alarm[0] = 1;  // nothing handles it
}

void LevelObject::DumpFields(engine::Json& out) const {
  out["ID"] = ID;
  out["targetType"] = targetType;
  out["active"] = active;
  out["hitable"] = hitable;
  out["knockable"] = knockable;
}

void Decoration::OnCreate() { depth = 100; }

double DecorationShakeStep(double angleShake, int step) {
  // The sign flips as the size shrinks, so 3 goes to -2, then 1, then 0, with three steps between
  // changes. Once at 0 it stays there.
  if (step % 3 != 0 || angleShake == 0) return angleShake;
  const double smaller = std::abs(angleShake) - 1;
  return smaller <= 0 ? 0 : -std::copysign(smaller, angleShake);
}

void Decoration::OnEndStep() {
  engine::World& world = engine::GetWorld();
  if (colBody && Shows(*this, "sprite_forest_chopping_block")) {
    Player* roller = nullptr;
    world.Each<Player>([&](Player& p) {
      // The first living, rolling player that touches the block is taken; others on the same step
      // are ignored.
      if (!roller && !p.dead && p.roll > 0 && engine::World::ShapesOverlap(*this, p)) roller = &p;
    });
    if (roller) {
      // Clearing colBody and changing the sprite each stop this branch from running again, so a
      // block gives one axe.
      colBody = false;
      sprite = gfx::SpriteFind("sprite_forest_chopping_block_axless");
      // The angle is 35 degrees for a bdir of 1 and 145 for -1, upward and ahead of the roller.
      ThrowFrom(*roller, "projectileThrowable", x + 32 * roller->bdir, y, 90 - 55 * roller->bdir,
                14, "sprite_projectile_forest_axe");
    }
  }
  if (colWeapon && Shows(*this, "sprite_forest_hive")) {
    Weapon* striking = nullptr;
    world.Each<Weapon>([&](Weapon& w) {
      if (!striking && WeaponIsInStrike(w) && engine::World::ShapesOverlap(*this, w)) striking = &w;
    });
    // The cast gives null when the weapon's owner is gone or is not a Player; the hive then stays
    // as it is.
    auto* player = striking ? dynamic_cast<Player*>(striking->owner.Get()) : nullptr;
    if (player) {
      // colWeapon stays set here. The new sprite is what makes the Shows test fail from the next
      // step on.
      sprite = gfx::SpriteFind("sprite_forest_hive_branch");
      ThrowFrom(*player, "projectileBeeHive", x + 96 * dir, y + 64, 90 - 45 * player->bdir, 12,
                "sprite_projectile_hive");
    }
  }
  angleShake = DecorationShakeStep(angleShake, step);
  ++step;
}

void Decoration::OnDraw() {
  if (sprite == gfx::kNoSprite) return;
  gfx::DrawSpriteExt(sprite, imageIndex, x, y, scale * dir, scale, angle + angleShake, blend,
                     alpha);
}

void Decoration::DumpFields(engine::Json& out) const {
  const gfx::SpriteInfo* info = gfx::SpriteGet(sprite);
  out["sprite"] = info ? info->name : "";
  out["colBody"] = colBody;
  out["colWeapon"] = colWeapon;
  out["angleShake"] = angleShake;
}

void Obstacle::OnCreate() {
  // basex and basey hold the rest position. OnEndStep rebuilds x and y from them, so shakes do not
  // add up, and a move must change the base values, since one written to x or y is overwritten.
  basex = x;
  basey = y;
  y = basey - heightFix;
}

void Obstacle::OnEndStep() {
  double ox = 0, oy = 0;
  if (shake > 0) {
    // Lowered before it is used, so the range shrinks each step and is zero on the last, which
    // leaves the obstacle at rest.
    --shake;
    ox = engine::Rng().Real(shake);
    oy = engine::Rng().Real(shake / 2.0);
  }
  x = basex + ox;
  y = basey - heightFix + oy;
}

void Obstacle::DumpFields(engine::Json& out) const {
  out["ID"] = ID;
  out["hp"] = hp;
  out["shake"] = shake;
}

void Target::OnCreate() {
  LevelObject::OnCreate();
  targetType = "targetEnemy";
  level = 0;
  active = true;
}

void Exit::OnCreate() {
  LevelObject::OnCreate();
  targetType = "targetExit";
  hitable = false;
  depth = 5;
  alarm[0] = 1;
}

void Exit::OnAlarm(int) {}

Projectile* SpawnProjectile(const std::string& kind, engine::Instance* owner, double x, double y,
                            double distance, double direction) {
  auto* p = engine::GetWorld().Create<Projectile>(x, y);
  p->ID = kind;
  p->owner = owner;
  p->distance = distance;
  p->direction = direction;
  p->speed = kShotSpeed;
  p->sprite = gfx::SpriteFind("sprite_projectile_bullet");
  p->prtOnCreate = "starParticleSmall";
  p->sndOnCreate = "snd_whoosh";
  return p;
}

LevelObject* LevelObjectForInput(const Player& player, int input) {
  LevelObject* found = nullptr;
  engine::GetWorld().Each<LevelObject>([&](LevelObject& o) {
    // Each goes on after a match, so the test of found is what keeps the first one.
    if (found || !o.active || o.trigger != TRIGGER_INPUT || o.triggerInput != input) return;
    // The range is horizontal only: at the default of 246, an object 200 px to the side qualifies
    // at any height. canBeTriggered skips the distance test.
    if (o.canBeTriggered || std::abs(o.x - player.x) <= o.triggerRange) found = &o;
  });
  return found;
}

void LevelObjectTrigger(LevelObject& obj, Player& player) {
  if (!obj.active) return;
  obj.active = false;  // first, so a trigger that sets it off again does nothing
  if (obj.onTrigger) obj.onTrigger(obj, player);
}
