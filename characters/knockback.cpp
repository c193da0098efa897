/*
 * Throws characters about and runs the growing blast ring that does so to those it reaches.
 * KnockbackChar stores a direction and power, which KnockbackPushUpdate or KnockbackStep then
 * spends on basex and basey, one call at a time, until kb clears. KnockBackHard instead sets side
 * and vertical speeds directly. A Blast calls KnockbackChar at most once per character and hurts
 * enemies through the function given to BlastSetDamage; while that is null they are only thrown.
 */
#include "characters/knockback.h"

#include <algorithm>
#include <cmath>

#include "characters/blood.h"
#include "characters/character.h"
#include "characters/rig.h"
#include "engine/core/angle.h"
#include "engine/core/log.h"
#include "engine/gfx/draw.h"
#include "frame/clocks.h"
#include "frame/log.h"
#include "frame/pool.h"

namespace {
constexpr double kPushDecay = 0.25;
constexpr double kSpinSpeed = 10;  // degrees per frame
constexpr double kBlastTooHigh = 20;  // a character this high flies over the ring
BlastDamage gBlastDamage = nullptr;

using engine::PointDirection;
}  // namespace

void KnockbackChar(Character& c, double direction, double power, double height, int spins) {
  c.kb = true;
  c.kbCooldown = 10;
  c.kbDirection = direction;
  // A new hit replaces the power left from an earlier one instead of adding to it.
  c.kbPower = power * c.kbRatio;
  // The hop keeps whatever upward speed (up to 10) the character already had.
  CharSetAltitude(c, c.altitude + height,
                  std::min(10.0, std::max(0.0, c.altSpeed)) + height * c.kbRatio);
  // Turns do add up: a second one-spin hit during a roll puts another 360 degrees on kbRoll.
  if (spins > 0) {
    c.kbRoll += 360.0 * spins;
    c.kbRollSpd = kSpinSpeed * c.bdir;
    c.kbRollSpdAbs = kSpinSpeed;
  }
}

void KnockbackChar(const engine::KindInfo& kind, double direction, double power, double height,
                   int spins) {
  engine::GetWorld().Each(kind, [&](engine::Instance& i) {
    // The kind handed in need not be a Character, so this check guards the cast.
    if (i.IsA<Character>())
      KnockbackChar(static_cast<Character&>(i), direction, power, height, spins);
  });
}

void KnockbackPushUpdate(Character& c) {
  if (!c.kb) return;
  // Linear decay, applied before the move: a power of 1 shifts the character by 0.75, 0.5 and
  // 0.25, then stops.
  c.kbPower = reach(c.kbPower, 0, kPushDecay);
  if (c.kbPower == 0) {
    // kb stays set while degrees of roll remain, even though the push is spent.
    if (c.kbRoll <= 0) c.kb = false;
    return;
  }
  c.basex += engine::LengthDirX(c.kbPower, c.kbDirection);
  c.basey += engine::LengthDirY(c.kbPower, c.kbDirection);
}

void KnockbackStep(Character& c) {
  if (const Misc* misc = GetMisc()) c.bodyWiggle = misc->sin01 * c.bodyWiggleMax;
  if (!c.kb) return;
  const bool airborne = c.altitude > c.altitudeBase;
  // In the air the power settles at 0.1 rather than 0, so the character keeps drifting and kb
  // holds until it lands. On the ground a power of 5 goes to 4, then 3.2.
  const double rest = airborne ? 0.1 : 0.0;
  c.kbPower += (rest - c.kbPower) * 0.2;
  // Easing alone only creeps toward the rest value; the snap lets the test for exactly 0 below
  // succeed.
  if (std::abs(c.kbPower - rest) < 0.01) c.kbPower = rest;
  c.basex += engine::LengthDirX(c.kbPower, c.kbDirection);
  c.basey += engine::LengthDirY(c.kbPower, c.kbDirection);
  if (c.kbPower == 0 && !airborne) c.kb = false;
}

void KnockBackHard(Character& c, int side, double lift, double push, bool /*ignored*/,
                   bool force) {
  double weight = c.weight;
  // Both speeds are divided by weight, so zero or a negative value must not get through.
  if (weight <= 0) {
    engine::LogOnce("KnockBackHard:weight", "KnockBackHard: weight <= 0, using 1");
    weight = 1;
  }
  if (c.onGround || c.flying || force) {
    c.vSpeed = lift / weight;
    c.basey += lift;
  }
  c.kb = true;
  c.kbCooldown = 10;
  // With push 4 and side 1, a speed of 6 is kept, while -6 is replaced by 4 / weight.
  const bool alreadyFaster = (c.hSpeed * side > 0) && std::abs(c.hSpeed) >= push;
  if (!alreadyFaster) {
    c.thSpeed = push * side / weight;
    c.hSpeed = c.thSpeed;
    c.dir = side;
  }
  c.basex += 2 * c.thSpeed;
}

void BlastSetDamage(BlastDamage damage) { gBlastDamage = damage; }

void Blast::OnCreate() {
  sprite = engine::gfx::SpriteFind("sprite_blast_ring");
  if (const engine::gfx::SpriteInfo* info = engine::gfx::SpriteGet(sprite); info && info->width > 0)
    spriteSize = info->width;
  alpha = 0.3;
}

void Blast::OnEndStep() {
  engine::GetWorld().Each<Character>([&](Character& c) {
    // A return in this lambda skips one character, not the whole step.
    if (c.dead || (c.isEnemy && CharIsDead(&c)) || c.inVehicle || c.altitude >= kBlastTooHigh)
      return;
    if (ignoreObject == &c || (ignoreKind && c.IsA(*ignoreKind))) return;
    for (const auto& a : affected)
      if (a == &c) return;
    const double dx = c.x - x, dy = c.ground - y;
    if (dx * dx + dy * dy > radius * radius) return;
    const bool isTrigger = trigger == &c;
    // The throw weakens as the ring widens: s is 1 at startRadius and stops falling at 0.5, where
    // the base power is 3.5 and the base height 5.
    const double s = std::max(startRadius / radius, 0.5);
    const double power = 7 * s + static_cast<double>(engine::Rng().IntRange(0, 4));
    const double height =
        10 * s + static_cast<double>(engine::Rng().IntRange(0, 5)) + (isTrigger ? 4 : 0);
    KnockbackChar(c, PointDirection(x, y, c.x, c.ground), power, height, isTrigger ? 1 : 0);
    // Only the fighting game's enemies are hurt by a blast.
    if (c.isEnemy) {
      BloodSplat(c.x, c.ground);
      EffectsRigFlash(c, c.flashColor, 2, c.flashDur);
      if (gBlastDamage) gBlastDamage(c, isTrigger ? damage * 2 : damage);
    }
    affected.emplace_back(&c);
  });
  // The ring grows after the hit test, so characters were tested against the previous radius. Once
  // it is full, the test still runs on each linger frame and catches latecomers.
  radius = reach(radius, maxRadius, radSpeed);
  radSpeed += 2;
  if (radius >= maxRadius) {
    if (linger > 0) {
      --linger;
      alpha -= 0.05;
    } else {
      engine::GetWorld().Destroy(this);
      return;
    }
  }
  // Fits the ring art to 90 percent of the diameter: radius 50 with a 100 pixel sprite gives 0.9.
  scale = radius * 2 / spriteSize * 0.9;
}

void Blast::OnDraw() {
  engine::gfx::DrawSpriteExt(sprite, 0, x, y, scale * 1.4, scale, 0, engine::gfx::kWhite,
                             std::max(0.0, alpha));
}

void Blast::DumpFields(engine::Json& out) const {
  out["radius"] = radius;
  out["affected"] = affected.size();
}

namespace {
Blast* BlastMake(double x, double y, double damage, engine::Instance* trigger) {
  auto* b = InstanceCreate<Blast>(x, y);
  b->damage = damage;
  b->trigger = trigger;
  return b;
}
}  // namespace

Blast* ExplosionBlastCreate(double x, double y, double damage, engine::Instance* ignore,
                            engine::Instance* trigger) {
  Blast* b = BlastMake(x, y, damage, trigger);
  b->ignoreObject = ignore;
  return b;
}

Blast* ExplosionBlastCreate(double x, double y, double damage, const engine::KindInfo& ignoreKind,
                            engine::Instance* trigger) {
  Blast* b = BlastMake(x, y, damage, trigger);
  // Only the address is kept, so the KindInfo must outlive the blast.
  b->ignoreKind = &ignoreKind;
  return b;
}
