/*
 * Runs the per-step behaviour of a weapon, its projectiles, spell visuals and carried objects as
 * instances of the engine's world, and answers small questions about spells and bounce angles.
 * Most effects follow an owner or holder through a reference that may have gone empty, so it is
 * looked up again at each use. They count themselves down in their step handlers and end by asking
 * the world to destroy them. Angles are in degrees with y growing downward, which is why vertical
 * parts are subtracted. The spell table lives in the Game object, so it is reachable only while a
 * game exists.
 */
#include "legacy/weapon.h"

#include <cmath>

#include "characters/character.h"
#include "characters/chef.h"
#include "characters/knockback.h"
#include "frame/particles.h"
#include "engine/core/angle.h"
#include "engine/gfx/particles.h"
#include "frame/camera.h"
#include "frame/clocks.h"
#include "frame/game.h"
#include "frame/game_object.h"
#include "frame/sound.h"
#include "legacy/damage.h"
#include "legacy/level_objects.h"
#include "ui/pop_helpers.h"
#include "engine/gfx/sprite_handle.h"

namespace {
const engine::gfx::SpriteHandle kSprSpellFront("sprite_spell_front");
}  // namespace

namespace gfx = engine::gfx;

namespace {

gfx::SpriteId Sprite(const char* name) { return gfx::SpriteFind(name); }

constexpr double kProjectileSpin = 15;           // degrees a step, turning with its flight
constexpr double kProjectileLostMargin = 1024;  // px beyond the room's sides and bottom

// The weapon's collision with a level object: a player's strike bats a knockable one away.
void BatLevelObject(Weapon& w, LevelObject& obj) {
  // The owner is read for its facing and side, so a weapon whose owner is gone or is no player
  // bats nothing.
  auto* owner = dynamic_cast<Character*>(w.owner.Get());
  if (!owner || !owner->isPlayer || !obj.active || !obj.hitable) return;
  const int toObject = obj.x >= owner->x ? 1 : -1;
  if (owner->bdir != toObject) return;
  // A weapon is created with `attack` set to kAttackMain, so batting happens only after something
  // has chosen another attack.
  if (!(w.state == "strike" || w.doesDamage > 0) || w.attack == kAttackMain || !obj.knockable) return;
  obj.hitable = false;
  double launch = w.adir == -1 ? 10 : 35;
  // Mirrors the launch for an owner facing left: 35 degrees becomes 145, and 10 becomes 170.
  if (owner->bdir < 0) launch = 180 - launch;
  PlaySound("snd_punch", 0.8);
  PartCircle("psFront", obj.x, obj.y, "starParticle", 6);
  auto* p = engine::GetWorld().Create<Projectile>(obj.x, obj.y);
  p->owner = owner;
  p->ID = "projectileBeeHive";
  p->rotate = true;
  p->pgrav = 0.3;
  p->homing = false;
  p->sprite = obj.sprite;
  p->direction = launch;
  p->speed = 14;
  p->dmg = 3;
  // `distance` is left at 0, so this projectile has no range limit and flies until it lands or
  // leaves the room.
  p->ignoreAll = 30;
  p->grounddestroy = true;
  // Starts the flight 32 px along the launch direction instead of at the object's centre.
  p->x += engine::dcos(launch) * 32;
  p->y -= engine::dsin(launch) * 32;
  p->visibility = true;
  p->homingTargets = nullptr;
  p->ground = obj.ground - obj.offset;
  // Destroyed last, because the projectile's position, sprite and ground are all copied from the
  // object.
  engine::GetWorld().Destroy(&obj);
}
}  // namespace

void Weapon::OnCreate() {
  depth = -199;
  strikeID = engine::GetWorld().StepCount();
  sprites = {Sprite("sprite_weapon_sword"), Sprite("sprite_weapon_sword")};
  sprite = sprites[0];
  // Computed once from the values held at creation; with 3 shots 10 degrees apart it gives -9.
  // Later changes to either field do not move it.
  rangedShotAngleStart = -rangedShotsMax * 0.3 * rangedShotAngleAdd;
  visible = false;  // drawn by its owner, not by the engine
  imageSpeed = 0;
}

void Weapon::OnDestroy() {
  // The hit box is a separate instance that would otherwise outlive the weapon; the reference may
  // already be empty.
  if (engine::Instance* h = hitbox.Get()) engine::GetWorld().Destroy(h);
}

void Weapon::OnAlarm(int n) {
  if (n == 1) comboIndex = 0;
}

void Weapon::OnOverlap(engine::Instance& other) {
  if (other.IsA<LevelObject>()) BatLevelObject(*this, static_cast<LevelObject&>(other));
}

void Weapon::DumpFields(engine::Json& out) const {
  out["state"] = state;
  out["attack"] = attack;
  out["comboIndex"] = comboIndex;
  out["owner"] = owner.Id();
}

void Projectile::OnStep() {
  if (!launched) {
    launched = true;
    if (!prtOnCreate.empty()) PartCircle("psFront", x, y, prtOnCreate, 3);
    if (!sndOnCreate.empty()) PlaySound(sndOnCreate, 0.5);
  }
  double vx = engine::dcos(direction) * speed, vy = -engine::dsin(direction) * speed;
  if (pgrav != 0) {
    // Gravity bends the flight: the speed and direction follow the new velocity.
    vy += pgrav;
    // Both are written back, so the bend adds up over the steps: speed 14 at 35 degrees with
    // gravity 0.3 becomes about 13.8 at 34 degrees.
    speed = std::hypot(vx, vy);
    direction = engine::PointDirection(0, 0, vx, vy);
  }
  x += vx;
  y += vy;
  // Sums the path flown, not the straight distance from the start, so a curved flight uses up its
  // range sooner.
  travelled += std::abs(speed);
  if (rotate) angle += vx >= 0 ? -kProjectileSpin : kProjectileSpin;
  const engine::World& world = engine::GetWorld();
  // Requiring downward motion lets a projectile start at or below its ground level and still rise.
  const bool landed = grounddestroy && vy > 0 && y >= ground;
  // Far out of the room it can hit nothing any more.
  const bool lost = world.RoomWidth() > 0 && (x < -kProjectileLostMargin ||
                    x > world.RoomWidth() + kProjectileLostMargin ||
                    y > world.RoomHeight() + kProjectileLostMargin);
  // The dust is placed at `ground` because y may already have passed it in this step.
  if (landed) PartCircle("psFront", x, ground, "cloudParticle", 3);
  if (landed || lost || (distance > 0 && travelled >= distance)) {
    destroyed = true;
    engine::GetWorld().Destroy(this);
  }
}

void Projectile::DumpFields(engine::Json& out) const {
  out["ID"] = ID;
  out["direction"] = direction;
  out["speed"] = speed;
  out["dmg"] = dmg;
  out["fixedDamage"] = fixedDamage;
  out["owner"] = owner.Id();
  out["prtOnCreate"] = prtOnCreate;
  out["sndOnCreate"] = sndOnCreate;
}

void SpellAura::OnBeginStep() {
  // With the default of 1 the aura activates on its first begin step and goes straight on to the
  // active part below. An aura that should wait for "slam" needs 0 here, or the countdown
  // activates it without a landing.
  if (activateIn > 0 && --activateIn == 0) active = true;
  if (!active) {
    visible = false;
    // Checked before the landing, so an owner who lands on the step the timeout runs out no longer
    // triggers the aura.
    if (timeout > 0 && --timeout == 0) {
      engine::GetWorld().Destroy(this);
      return;
    }
    const auto* c = dynamic_cast<const Character*>(owner.Get());
    if (trigger == "slam" && c && c->justLanded) {
      // The callback runs while `active` is still false, and the visible phase begins on the next
      // step.
      if (onActivate) onActivate(owner.Get(), *this);
      active = true;
    }
    return;
  }
  visible = true;
  if (auto* c = dynamic_cast<Character*>(owner.Get())) {
    if (c->isPlayer) CameraShake(30);
    // Renewed on each active step, so the owner still holds the full 30 when the aura ends.
    c->god = 30;
    if (pinOwner) {
      c->vSpeed = 0;
      c->hang = 1;
    }
  }
  if (--time <= 0) engine::GetWorld().Destroy(this);
}

// Copying the position at the end of the step picks up the owner's movement during it. Without an
// owner the aura stays put and keeps spinning in its last direction.
void SpellAura::OnEndStep() {
  if (engine::Instance* o = owner.Get()) {
    x = o->x;
    y = o->y;
    if (const auto* g = dynamic_cast<const GameObject*>(o)) bdir = g->bdir;
  }
  angle += angleSpd * bdir;
}

void SpellAura::DumpFields(engine::Json& out) const {
  out["active"] = active;
  out["time"] = time;
  out["activateIn"] = activateIn;
}

void SpellBlast::OnCreate() {
  sprite = Sprite("sprite_spell_blast");
  angle = static_cast<double>(engine::Rng().IntRange(0, 360));
  depth = -99;
}

void SpellBlast::OnStep() {
  if (mDelay > 0) {
    --mDelay;
    return;
  }
  angle += 2;
  if (!hide) {
    // Stops growing before the limit would be exceeded: from 0.5 with a maximum of 2 it takes
    // seven steps to 1.9, since another 0.2 would pass 2. It then holds for `pause` steps before
    // shrinking.
    if (scale <= scaleMax - 0.2) scale += 0.2;
    else if (pause > 0) --pause;
    else hide = true;
  }
  if (hide) {
    if (scale > 0) scale -= 0.2;
    else engine::GetWorld().Destroy(this);
  }
}

void SpellBlast::OnDrawEnd() {
  // The last shrinking step can take the scale below zero, for example from 0.1 to -0.1, which
  // would draw the sprite flipped.
  if (scale > 0) gfx::DrawSpriteExt(sprite, 0, x, y, scale, scale, angle, gfx::kWhite, 1);
}

void SpellBlast::DumpFields(engine::Json& out) const {
  out["scale"] = scale;
  out["hide"] = hide;
}

int SpellSpikeParticleType() {
  static int type = -1, generation = -1;
  // The cached id is only good for the particle generation it was made in; after a change, or if
  // the type has gone, a new one is made.
  if (generation != gfx::ParticlesGeneration() || !gfx::ParticleTypeGet(type)) {
    type = gfx::ParticleTypeCreate();
    generation = gfx::ParticlesGeneration();
    gfx::ParticleType* t = gfx::ParticleTypeGet(type);
    t->sprite = Sprite("sprite_part_spell");
    t->sizeMin = 0.6;
    t->sizeMax = 1;
    t->sizeIncr = -0.02;
    t->lifeMin = t->lifeMax = 30;
    t->alpha3 = 0;
  }
  return type;
}

void SpellEffect::OnCreate() {
  depth = 199;
  visible = false;
  sprite = Sprite("sprite_spell_back");
  pSprite = Sprite("sprite_part_spell");
  pColor = color;
  // The burst waits for the alarm, so a colour, sprite or position assigned after creation is
  // still used.
  alarm[0] = 2;
}

void SpellEffect::OnAlarm(int n) {
  if (n != 0) return;
  const int type = SpellSpikeParticleType();
  if (gfx::ParticleType* t = gfx::ParticleTypeGet(type)) {
    // The type is shared by all spell effects, so each one restyles it right before its own burst.
    t->sprite = pSprite;
    t->color1 = t->color2 = t->color3 = pColor;
  }
  const int system = ParticleSystemId("psFront");
  for (int i = 0; i < 5; ++i)
    if (system >= 0)
      gfx::ParticlesBurst(system, x - 64 + 32 * i, y - 24 + std::abs(2 - i) * 24, type, 1);
  blend = pColor;
}

void SpellEffect::OnStep() {
  if (auto* c = dynamic_cast<Character*>(owner.Get())) {
    x = c->basex;
    y = c->ground;
    // Set anew on each step so the target stays frozen while the effect lives; the maximum keeps a
    // longer freeze from being cut short.
    c->freeze = std::max(c->freeze, 1);
    if (pin) c->pin = 1;
    if (!hide) {
      // The back sprite grows first and the front one after it: four steps to 1.1, then five to
      // 1.2. The next step sets `hide` and starts a hold of 15 steps.
      if (bScale < bScaleMax) {
        bScale = std::min(bScaleMax, bScale + 0.3);
      } else if (fScale < fScaleMax) {
        fScale = std::min(fScaleMax, fScale + 0.25);
      } else {
        hide = true;
        mDelay = 15;
      }
    }
  } else {
    // A missing owner, or one that is not a Character, sends the effect into its fade.
    hide = true;
  }
  if (mDelay > 0) {
    --mDelay;
    return;
  }
  if (hide) {
    // The front shrinks faster and is gone first, from 1.2 to 0 in three steps; the back scale
    // alone decides when the instance ends.
    fScale -= 0.4;
    bScale -= 0.2;
    if (engine::Instance* o = owner.Get()) o->blend = gfx::kWhite;
    if (bScale <= 0.1) {
      engine::GetWorld().Destroy(this);
      return;
    }
  }
  visible = true;
}

void SpellEffect::OnDraw() {
  gfx::DrawSpriteExt(sprite, 0, x, y, bScale * dir, bScale, 0, blend, 1);
}

void SpellEffect::OnDrawEnd() {
  if (fScale > 0.2)
    gfx::DrawSpriteExt(kSprSpellFront, 0, x, y + fOffset, dir * fScale, fScale, 0,
                       blend, 1);
}

void SpellEffect::DumpFields(engine::Json& out) const {
  out["bScale"] = bScale;
  out["fScale"] = fScale;
  out["hide"] = hide;
}

void Throwable::OnCreate() {
  handSprite = Sprite("sprite_hands_both");
  imageSpeed = 0;
  tx = x;
  ty = y;
}

void Throwable::OnStep() {
  auto* holder = dynamic_cast<Character*>(hookedTo.Get());
  if (state == kThrowableLying) {
    y = ground;
  } else if (holder) {
    yscale = holder->bdir;
    // Mirrors the arm for a holder facing left: with the body at 0 and a hook angle of 30, the
    // object sits at 30 or at 150 degrees.
    angle = holder->bdir < 0 ? holder->bodyAngle + 180 - hookedAngle
                             : holder->bodyAngle + hookedAngle;
    // Uses the holder's position saved at the end of the previous step, so the object trails its
    // holder by one step.
    x = holderX + engine::dcos(angle) * hLength;
    y = holderY - engine::dsin(angle) * hLength;
    depth = holder->depth - 10;
  }
  hLength = reach(hLength, hookedLen, 3);
  // The hands are drawn 20 px back from the object along the arm, towards the holder.
  hx = x - engine::dcos(angle) * 20;
  hy = y + engine::dsin(angle) * 20;
  if (holder) {
    holderX = holder->x;
    holderY = holder->y;
  }
}

void Throwable::OnDraw() {
  DrawSelf();
  if (handSprite != gfx::kNoSprite && state != kThrowableLying)
    gfx::DrawSpriteExt(handSprite, 0, hx, hy, 1, 1, angle - 90, gfx::kWhite, 1);
}

void Throwable::DumpFields(engine::Json& out) const {
  out["ID"] = ID;
  out["state"] = state;
  out["hLength"] = hLength;
  out["hookedTo"] = hookedTo.Id();
}

bool WeaponIsInStrike(const Weapon& w) { return w.state == "strike"; }

bool PlayerIsStriking(const Player& chef) {
  const Weapon* w = dynamic_cast<const Weapon*>(chef.weapon.Get());
  return w && w->state == "strike";
}

void HookTo(engine::Instance& obj, engine::Instance* host, double angle, double length) {
  if (auto* t = dynamic_cast<Throwable*>(&obj)) {
    t->hookedTo = host;
    t->hookedAngle = angle;
    t->hookedLen = length;
    if (host) {
      // Seeds the saved position, so the first held step does not place the object around a stale
      // point.
      t->holderX = host->x;
      t->holderY = host->y;
    }
  } else if (auto* g = dynamic_cast<GameObject*>(&obj)) {
    g->hookedTo = host;
    g->hookedAngle = angle;
    g->hookedLen = length;
  }
}

void GrabThrowable(Character& c, Throwable& t) {
  PlaySound("snd_bite", 1);
  PlaySound("snd_dry_fire", 1);
  HookTo(t, &c, 30, 40);
  // Needed besides the hook, because a lying throwable ignores its holder and stays on the ground.
  t.state = kThrowableHeld;
  c.hideWeapon = true;
  c.throwable = &t;
}

Throwable* ThrowableFromChar(Character* c) {
  if (!c || !c->Exists()) return nullptr;
  auto* t = engine::GetWorld().Create<Throwable>(c->x, c->y);
  t->sprite = c->sprite;
  t->ID = c->ID;
  t->ground = c->ground;
  // The character goes last, after its look and ground are copied; callers must not use it
  // afterwards. The new throwable starts out lying.
  engine::GetWorld().Destroy(c);
  return t;
}

void SpellCreate(const std::string& id, double mana) {
  Game* g = GetGame();
  if (!g) return;
  if (!g->spells.is_object()) g->spells = engine::Json::object();
  // An existing spell with the same id is replaced.
  g->spells[id] = {{"itemId", id}, {"itemMana", mana}};
}

engine::Json SpellById(const std::string& id) {
  const Game* g = GetGame();
  if (!g || !g->spells.is_object()) return nullptr;
  auto it = g->spells.find(id);
  return it == g->spells.end() ? engine::Json() : *it;
}

void SpellCast() {}

void SpellsInit() {
  if (Game* g = GetGame(); g && !g->spells.is_object()) g->spells = engine::Json::object();
}

bool SpellsAvailable() {
  const engine::Json m = Mod("mSpellsEnabled");
  // Accepts a boolean or a non-zero number; a null, text or other value counts as off.
  return m.is_boolean() ? m.get<bool>() : m.is_number() && m.get<double>() != 0;
}

double ProjectileBounceAngle(const Projectile&, const Weapon& w) {
  const double a = w.adir == -1 ? 15 : 45;
  const auto* owner = dynamic_cast<const GameObject*>(w.owner.Get());
  // Gives 15 or 45 degrees to the right and 165 or 135 to the left; without a GameObject owner the
  // right-hand angle is used.
  return owner && owner->bdir < 0 ? 180 - a : a;
}

void ProjectileWithNoOwnerHitsChar(Projectile& p, Character& c) {
  // Knockback and the damage number depend on the damage being accepted, while the particles and
  // the projectile's end happen either way.
  if (PlayerReceivesDamage(c, p.dmg, nullptr)) {
    KnockbackChar(c, p.direction, 2.5, 3.5);
    PopDamage(c, p.dmg);
  }
  PartCircle("psFront", p.x, p.y, "starParticle", 6);
  PartCircle("psBack", p.x, p.y, "cloudParticle", 3);
  p.destroyed = true;
  engine::GetWorld().Destroy(&p);
}

double BounceOffAngle(double direction, double surfaceAngle) {
  // The surface angle acts as the direction the surface faces: a flight at 330 onto a floor facing
  // 90 gives -330, the same heading as 30.
  return 2 * surfaceAngle - direction - 180;
}

void WeaponDoStrike(Character&, int, int) {}
