/*
 * Moves a character through one side-view step and handles its choice of state, its reaction to an
 * attack and its view tests. CharStep eases the speeds, moves the base point, holds a player
 * between the camera's stops and then hands over to one branch: homing, hooked, ground or air.
 * That order matters, since the branches work on the speeds and position just computed. Since y
 * grows downward, a positive vSpeed means falling. Movement is scaled by the shared Misc speed,
 * taken as 1 when there is no Misc.
 */
#include "legacy/fighter.h"

#include "engine/core/angle.h"

#include <cmath>

#include "characters/blood.h"
#include "characters/character.h"
#include "characters/chef.h"
#include "characters/particles.h"
#include "characters/rig.h"
#include "frame/sound.h"
#include "frame/camera.h"
#include "frame/clocks.h"
#include "frame/utils.h"
#include "legacy/damage.h"
#include "legacy/weapon.h"

namespace {
using engine::kDegToRad;
constexpr double kGravity = 0.4;

double SpeedFactor() {
  const Misc* m = GetMisc();
  return m ? m->spd : 1.0;
}
double Sin01() {
  const Misc* m = GetMisc();
  return m ? m->sin01 : 0.0;
}

// hSpeed falls by accel, or stops once within it.
void SlowDown(Character& c) {
  if (c.hSpeed > c.accel) c.hSpeed -= c.accel;
  else c.hSpeed = 0;
}

// Lands on the target instead of swinging around it: from 4.8 toward 5 in steps of 0.5 the answer
// is 5.
double Toward(double value, double target, double step) {
  if (value <= target - step) return value + step;
  if (value >= target + step) return value - step;
  return target;
}

void TakeDepth(Character& c, double depth) {
  c.depth = depth;
  // A smaller depth lies in front, so the weapon is drawn over its holder.
  if (engine::Instance* w = c.weapon.Get()) w->depth = depth - 1;
}

// CharStep leaves the base point alone for homing characters, so all their movement along hSpeed
// happens here.
void HomingStep(Character& c, double spd) {
  if (c.kb) {
    --c.kbTimer;
    const bool air = !RigOnGround(c);
    if (c.dead && air) {
      c.basex += c.hSpeed * spd;
      c.vSpeed += kGravity * c.gravMod * spd;
      c.basey += c.vSpeed * spd;
    } else if (air && c.kbTimer > 0) {
      c.basex += c.hSpeed * spd;
      c.basey += 3 * Sin01();
    } else {
      c.kb = false;
      if (c.dead) c.imageSpeed = 0;
    }
    return;
  }
  if (c.pin > 0) {
    --c.pin;
    return;
  }
  // Refilled on every free step, so each knock-back starts with the full 60.
  c.kbTimer = 60;
  if (c.homing) {
    const double diff = AngleDifference(c.heading, c.targetDir);
    // With heading 350, targetDir 10 and turnSpeed 5 the difference is 20 and the heading becomes
    // 355. The turnSpeed must not be negative, or the clamp's bounds would cross.
    c.heading += std::clamp(diff, -c.turnSpeed, c.turnSpeed);
  } else {
    c.heading = c.targetDir;
  }
  c.basex += std::cos(c.heading * kDegToRad) * c.hSpeed * spd;
  c.basey -= std::sin(c.heading * kDegToRad) * c.hSpeed * spd;
}

// Needs a live hookedTo, which CharStep tests before calling. A host that is not a Character gives
// only a position and an angle.
void HookedStep(Character& c) {
  auto* host = dynamic_cast<Character*>(c.hookedTo.Get());
  const double hostAngle = host ? host->bodyAngle : c.hookedTo.Get()->angle;
  const int hostDir = host ? host->bdir : 1;
  // Mirrors the hook for a host facing left: with a host angle of 0, a hook at 30 moves to 150.
  const double a =
      hostDir < 0 ? hostAngle + 180 - c.hookedAngle : hostAngle + c.hookedAngle;
  const engine::Instance& h = *c.hookedTo.Get();
  const double hx = host ? host->basex : h.x, hy = host ? host->basey : h.y;
  c.basex = hx + std::cos(a * kDegToRad) * c.hookedLen;
  c.basey = hy - std::sin(a * kDegToRad) * c.hookedLen;
  if (host) {
    c.thSpeed = host->hSpeed;
    c.bdir = host->bdir;
    c.bodyAngle = host->bodyAngle + host->vHookBodyAngle * c.bdir;
  }
}

void GroundStep(Character& c) {
  if (c.kb) {
    if (c.rollSpeed == 0) c.roll = 0;
    // A rolling body is pushed backward at half its roll speed. Otherwise thSpeed fades by 0.25 a
    // step: 0.6, 0.35, 0.1, then 0, and the knock-back ends.
    if (c.roll > 0 && !c.autoAngle) {
      c.thSpeed = -c.rollSpeed * 0.5;
      c.hSpeed = c.thSpeed;
    } else if (std::abs(c.thSpeed) >= 0.25) {
      c.thSpeed -= std::copysign(0.25, c.thSpeed);
    } else {
      c.thSpeed = 0;
      c.kb = false;
      c.roll = std::fmod(c.roll, 360.0);
    }
  } else if (c.rollEndJump && (c.roll > 0 || c.slide > 0)) {
    c.thSpeed = c.rollMoveSpeed * c.bdir;
  }
  c.jumpCount = 0;
  c.jumping = false;
  // True only on the step of touching down, so the dust, sound, shake and callback come once per
  // landing.
  if (!c.onGround) {
    if (c.canDust && c.dust && (c.vSpeed > 4 || c.dead)) CharLandParticles(c);
    if (c.dead) TakeDepth(c, c.depthDead);
    if (c.vSpeed > 8 || c.dead) {
      PlaySound("snd_thud", 0.7);
      CameraShake(15, 1, 2);
    }
    if (c.dead) BloodSplat(c.x, c.ground);
    c.flip = false;
    c.onGround = true;
    c.justLanded = true;
    // The callback runs before landingSpeed is stored; during it the speed of this fall is still
    // in vSpeed.
    if (c.onLandCallback) c.onLandCallback(c);
    c.landingSpeed = c.vSpeed;
    if (c.dead && !c.isPlayer) c.frozen = true;
  }
  // Must stay after the landing block, which reads the falling speed.
  c.vSpeed = 0;
  if (c.hang > 0) {
    --c.hang;
    c.hSpeed = 0;
    c.bodyWiggle = 0;
  }
  c.legAngle = {0, 0};
}

// Kept as the fighting game has it; with the ground test always true it does not run.
void AirStep(Character& c, double spd) {
  if (c.flying && c.kb && c.roll == 0) {
    c.kb = false;
    c.gravMod = 0;
  }
  if (c.pin > 0) {
  } else if (c.hang > 0 && std::abs(c.vSpeed) < 1) {
    c.gravMod = 0;
    // Slightly upward, so that the first falling step after the hang still counts as the peak.
    c.vSpeed = -0.01;
    c.hSpeed = 0;
    --c.hang;
    c.bodyWiggle = 0;
  } else {
    if (std::abs(c.vSpeed) <= 0.4 && c.depthOnPeek != 0) {
      TakeDepth(c, c.depthOnPeek);
      c.depthOnPeek = 0;
    }
    // Gravity returns gradually: from 0 it takes 20 steps to reach full strength.
    c.gravMod = std::min(1.0, c.gravMod + 0.05);
    c.vSpeed += kGravity * c.gravMod * spd;
    if (c.vSpeedPrev <= 0 && c.vSpeed > 0) c.justPeaked = true;
  }
  c.onGround = false;
}

}  // namespace

double DirectionTo(double x1, double y1, double x2, double y2) {
  // The y difference is negated because the screen's y grows downward: a point straight below lies
  // at 270.
  return NormalizedAngle(std::atan2(-(y2 - y1), x2 - x1) / kDegToRad);
}

double AngleDifference(double from, double to) {
  // From 350 to 10 the remainder is -340, which the last correction turns into 20, the short way
  // round.
  double d = std::fmod(to - from, 360.0);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

void CharStep(Character& c) {
  if (RigIsFrozen(c)) {
    // These flags last one step, so a frozen character must drop them too or it would report the
    // same landing again.
    c.justLanded = c.justPeaked = false;
    return;
  }
  const double spd = SpeedFactor();
  c.vSpeedPrev = c.vSpeed;  // the last step's, for the top of a jump
  ++c.step;
  c.justLanded = c.justPeaked = false;
  c.smod = c.scale * c.size;
  // Adds only when the whole increment fits, so this line never lifts stamina over 100.
  if (c.stamina <= 100 - c.staminaInc) c.stamina += c.staminaInc;
  if (c.isStatic && RigOnGround(c)) {
    c.hSpeed = c.vSpeed = 0;
    c.bodyAngle = 0;
  }
  if (!c.isStatic) {
    if ((c.dead && !c.kb) || c.hang > 0) {
      c.thSpeed = 0;
      SlowDown(c);
    }
    if (c.speedDelay > 0) {
      --c.speedDelay;
    } else {
      c.hSpeed = Toward(c.hSpeed, c.thSpeed * c.eSpeedMod, c.accel);
      c.ySpeed = reach(c.ySpeed, c.tySpeed, c.accel);
      if (c.ySpeed != 0) {
        // Ground and body shift together, which keeps the height above the ground unchanged.
        c.ground += c.ySpeed;
        c.basey += c.ySpeed;
      }
    }
  }
  if (c.verticalLock) c.vSpeed = 0;
  const double wave = Sin01();
  c.bodyWiggle = c.bodyWiggleMax * wave;
  c.scaleWiggle = c.scaleWiggleMax * wave;
  if (c.pin == 0 && c.movement != kMovementHoming) {
    c.basex += c.hSpeed * spd;
    c.basey += c.vSpeed * spd;
  }
  if (c.isPlayer && c.respectBounds && !c.dummy) {
    const Camera* cam = GetCamera();
    // Equal stops mean no limits are set. Otherwise leftStop must be the smaller, as the clamp
    // requires.
    if (cam && cam->leftStop != cam->rightStop) {
      const double clamped = std::clamp(c.basex, cam->leftStop, cam->rightStop);
      if (clamped != c.basex) c.hSpeed = 0;
      c.basex = clamped;
    }
  }
  // Homing wins over a hook, and both win over walking and falling.
  if (c.movement == kMovementHoming) HomingStep(c, spd);
  else if (c.hookedTo) HookedStep(c);
  else if (RigOnGround(c)) GroundStep(c);
  else AirStep(c, spd);
  if (c.vSpeed != 0) c.bodyWiggle = 0;
}

void CharStateChoose(Character& c) {
  Character* target = dynamic_cast<Character*>(c.target.Get());
  if (!c.target.Get()) {
    DelayThis(c, 10);
    return;
  }
  switch (c.intent) {
    case kIntentEngage: {
      const auto* p = dynamic_cast<const Player*>(target);
      // The player must be swinging and facing its own target to count as a threat.
      const bool threat =
          p && (PlayerIsWindingUp(*p) || PlayerIsStriking(*p)) && p->bdir == p->dirToTarget;
      // A dodge never directly follows a dodge, judging by statePrev.
      if (c.statePrev != kStateDodge && c.canDodge && threat) CharStateChange(c, kStateDodge);
      else CharStateChange(c, kStateEngage, 30);
      break;
    }
    case kIntentAttack:
      CharStateChange(c, kStateAttack, 0);
      break;
    default:
      CharStateChange(c, kStateEngage, 30);
      break;
  }
}

void FightingStateChange(Character& c, const std::string& state) {
  c.fightStatePrev = c.fightState;
  c.fightState = state;
}

void CharEvent(Character& c, int event) {
  if (event != kCharEventAttack) return;
  ++c.attackCounter;
  const auto* w = dynamic_cast<const Weapon*>(c.weapon.Get());
  if (c.ID == "iceWizzard" && w) {
    if (w->attack == kAttackAlt) {
      EnemySpellCast(c, "spellIceWall");
      CharStateChange(c, kStateRest, 180);
    } else if (w->attack == kAttackMain) {
      EnemySpellCast(c, "spellRocketRain");
      CharStateChange(c, kCharStateIdle, 30);
    }
  }
  if (!c.isPlayer) {
    // Zero turns the rest by count off and also guards the remainder. With a frequency of 3 the
    // third and sixth attacks bring a rest.
    const bool restByCount = c.fightRestFreq != 0 && c.attackCounter % c.fightRestFreq == 0;
    const bool restByCombo = c.fightRestIndex != -1 && w && c.fightRestIndex == w->comboIndex;
    if (restByCount || restByCombo) c.fightRest = c.fightRestTime;
    c.attackIntent = -1;
  }
}

void CharCheckBounds(Character& c) {
  const Camera* cam = GetCamera();
  if (!cam) return;
  const double padd = 156 * c.size;
  // There is no test against the top edge, so a character high above still counts as in view.
  c.inView = c.x > cam->vLeft - padd && c.x < cam->vRight + padd && c.y < cam->vBottom + 2 * padd;
  c.inBounds = true;
}

// Uses a fixed margin and tests the top edge too, unlike CharCheckBounds. Both write inView, so
// the later call decides.
void CharsCheckBounds() {
  Camera* cam = GetCamera();
  if (!cam) return;
  cam->enemiesInView = 0;
  constexpr double kPadd = 128;
  engine::GetWorld().Each<Character>([&](Character& c) {
    c.inView = c.x > cam->vLeft - kPadd && c.x < cam->vRight + kPadd && c.y > cam->vTop - kPadd &&
               c.y < cam->vBottom + kPadd;
    if (c.inView) ++cam->enemiesInView;
  });
}

bool StopMoving(Character& c) {
  if (c.usetSpeed) {
    c.thSpeed = 0;
    return c.hSpeed == 0;
  }
  if (!RigOnGround(c)) return false;
  // By magnitude: a leftward speed slows down like a rightward one.
  if (std::abs(c.hSpeed) >= c.accel) {
    c.hSpeed -= std::copysign(c.accel, c.hSpeed);
    return false;
  }
  c.hSpeed = 0;
  return true;
}

// Multiplies by the current size, so SizeSetup has to come first.
void BodyBoxSet(Character& c, double width, double height, double xOffset, double yOffset) {
  c.bbWidth = width * c.size;
  c.bbHeight = height * c.size;
  c.bbx = xOffset * c.size;
  c.bby = yOffset * c.size;
  c.bbWidthHalf = c.bbWidth / 2;
  c.bbHeightHalf = c.bbHeight / 2;
}

void SizeSetup(Character& c, double size, double scale, double weight) {
  c.size = size;
  c.scale = scale;
  c.weight = weight;
}

void HeightSetup(Character& c, double heightFix, double baseFeetDist) {
  c.heightFix = heightFix;
  c.baseFeetDist = baseFeetDist;
}

void WeaponClear(Character& c) {
  if (engine::Instance* w = c.weapon.Get()) engine::GetWorld().Destroy(w);
  c.weapon = nullptr;
  c.drawWeapon = false;
}

// The spell table of this game is empty, so a cast has nothing to make; it stays quiet, as a
// wizard casts on every swing.
void EnemySpellCast(Character&, const std::string&) {}
