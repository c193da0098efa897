#pragma once
// The earlier fighting game's carried weapon, its spell visuals (an aura round the caster, a
// growing ring, a hit that freezes its target), things carried on an arm, flying projectiles,
// the spell table and the angles a weapon bats things off at. No chef of the kitchen carries a
// weapon; only its swing state is read there.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/gfx/draw.h"
#include "engine/io/json.h"

// A weapon's attack (`attack`): the main one never bats a level object away.
constexpr int kAttackNone = 0;
constexpr int kAttackMain = 1;
constexpr int kAttackAlt = 2;
// A throwable's `state`.
constexpr int kThrowableHeld = 3;
constexpr int kThrowableLying = 4;

class Character;
class Player;

class Weapon : public engine::Instance {
  FD_KIND(Weapon, engine::Instance)

 public:
  // Identity.
  std::array<std::string, 2> ID{"itemNone", "itemNone"};  // primary and alternate item
  std::string title;
  int lvl = 0;
  double baseDmg = 0;
  engine::Json data = -1, alt = -1;
  engine::Ref<engine::Instance> owner;
  std::array<engine::gfx::SpriteId, 2> sprites{engine::gfx::kNoSprite, engine::gfx::kNoSprite};
  // Kind.
  bool meleeOnly = false, fakeRanged = false, ranged = false, isProjectile = false;
  std::string projectile = "projectileBullet";
  bool meleeBlast = false, zombies = true;
  // Hit box and trail.
  engine::Ref<engine::Instance> hitbox, trailHibox;
  bool hasHitbox = true, meleeTrail = true;
  int hasTrail = -1;
  bool trail = false, hasSparkle = true;
  int ignoreAll = 0;
  // Aim.
  double tx = 0, ty = 0;
  int aimDir = 1;
  double aimAngleFix = 0;
  bool autoaim = false;
  double aimat = 9999, minTurn = 90, strikeTurn = 0, smoothMod = 0;
  bool swingSmoothing = false;
  double swingMod = 0;
  // Hand and angles.
  bool hand = false;
  double handAngle = 0, wpnAngle = 90, handRad = 56, handRadMod = 1, handRadBase = 64;
  double idleHandRad = 32, windHandRad = 32, strikeHandRad = 24, blockHandRad = 64;
  double targetHandRad = 32, tangle = 0, tangleFix = 0;
  double taprev = 1234, tangleprev = 1234;  // no previous angle yet
  // Knock-back of strike 0 and strike 1.
  std::array<double, 2> strikeKbHor{3, 2};
  std::array<int, 2> strikeKbDir{1, -1};
  std::array<double, 2> strikeKbVer{-3, -2};
  // Charge.
  double chargeDefault = 10;
  std::array<double, 1> chargeMin{10};
  double charge = 0;
  bool charging = false;
  double windTime = 0;
  std::optional<double> windupDir, windupAngle;
  double windupSpeed = 10;
  // Strike.
  std::string state = "idle";  // "charge", "strike"
  double strikeSpeed = 30, strikeTime = 0;
  std::string strikeType = "strikeDefault";
  std::int64_t strikeID = 0;
  bool striking = false;
  int strikes = 0, lastStrike = -1, lastStrikeIndex = -1;
  double lastStrikeDir = 0;
  bool strikeConsumed = false;
  double doesDamage = 0;
  int adir = 0;  // the strike's angle direction
  int attack = kAttackMain;
  std::array<int, 1> attackType{0};
  bool shotFired = false;
  int lock = 0, lockIn = 0, freeze = 0;
  double shake = 0;
  bool blip = false;
  // Combo.
  int comboCount = 0, comboIndex = 0;
  std::array<int, 4> comboMap{0, 0, 0, 0}, count{0, 0, 0, 0};
  std::array<double, 2> range{512, 512}, length{128, 128};
  // Spin and speed.
  double spin = 0, spinSpd = 12, spinSpdMod = 1;
  bool addSpin = false;
  double speedBonus = 0, speedBonusBase = 0, spdMod = 1, weight = 1;
  int weakCounter = 0;
  // Idle pose.
  bool idle = true;
  double idleTime = 0, idleAngle = 270, idleSpeed = 10, idleWiggle = 0, idleWiggleRange = 3;
  double idleWeaponAngle = 80;
  bool rangedIdleLock = false;
  // Block: hand angle, weapon angle, direction of each pose.
  bool blocking = false, blocked = false;
  int blockIndex = 0;
  std::array<std::array<double, 3>, 3> blockPoses{{{60, 240, 1}, {320, 100, -1}, {320, 100, -1}}};
  double blockSpeed = 30;
  int blockCount = 0, blockCooldown = 0, timeToBlock = 15, blockDelay = 0, blockExpire = -1;
  // Ranged.
  bool defaultRangedCombo = true;
  int rangedShotsMax = 1, rangedShots = 0;
  double rangedShotAngleAdd = 0, rangedShotAngleStart = 0;
  int rangedShotDelay = 60;
  double ammoDrain = 1;
  // Look.
  bool visibility = true, setup = false;

  void OnCreate() override;
  void OnDestroy() override;
  void OnAlarm(int n) override;
  void OnOverlap(engine::Instance& other) override;
  void OnDraw() override {}
  void DumpFields(engine::Json& out) const override;
};

// A projectile flies `distance` px along `direction` at `speed`, bent down by `pgrav` a step;
// with `grounddestroy` it is gone where it comes down to its `ground`, and in any case once far
// out of the room. `rotate` spins it in flight.
class Projectile : public engine::Instance {
  FD_KIND(Projectile, engine::Instance)

 public:
  engine::Ref<engine::Instance> owner;
  std::string ID;
  bool rotate = false, homing = false, grounddestroy = false, visibility = true;
  double pgrav = 0, direction = 0, speed = 0, distance = 0, travelled = 0;
  double dmg = 1, fixedDamage = 0;
  int ignoreAll = 0, bounces = 0;
  engine::Json homingTargets = nullptr;
  double ground = 0;
  bool destroyed = false;
  // Particle type and sound of the launch, played on the first step so that the creator can
  // still change them; empty for none.
  std::string prtOnCreate, sndOnCreate;
  bool launched = false;

  void OnStep() override;
  void DumpFields(engine::Json& out) const override;
};

class SpellAura : public engine::Instance {
  FD_KIND(SpellAura, engine::Instance)

 public:
  engine::Ref<engine::Instance> owner;
  std::string ID;
  bool pinOwner = false;
  engine::Json trigger = 0;  // or "slam": waits for the owner's landing
  bool active = false;
  int activateIn = 1;
  double scale = 0, targetScale = 1;
  int mDelay = 0;
  int time = 30;  // steps it stays active
  double angleSpd = 3;
  int bdir = 1;
  int timeout = 0;  // steps it may wait inactive; 0 for no limit
  double ground = 0;
  std::function<void(engine::Instance*, SpellAura&)> onActivate;

  void OnBeginStep() override;
  void OnEndStep() override;
  void DumpFields(engine::Json& out) const override;
};

class SpellBlast : public engine::Instance {
  FD_KIND(SpellBlast, engine::Instance)

 public:
  double scale = 0.5, scaleMax = 2;
  bool hide = false;
  int mDelay = 0;
  int pause = 2;

  void OnCreate() override;
  void OnStep() override;
  void OnDraw() override {}
  void OnDrawEnd() override;
  void DumpFields(engine::Json& out) const override;
};

class SpellEffect : public engine::Instance {
  FD_KIND(SpellEffect, engine::Instance)

 public:
  engine::Ref<engine::Instance> owner;
  bool hide = false;
  double bScaleMax = 1.1, bScale = 0, fScaleMax = 1.2, fScale = 0;
  bool pin = false;
  double fOffset = 20;
  int mDelay = 0;
  int dir = 1;
  engine::gfx::Color color = engine::gfx::MakeColor(15, 178, 219), pColor = color;
  engine::gfx::SpriteId pSprite = engine::gfx::kNoSprite;

  void OnCreate() override;
  void OnAlarm(int n) override;
  void OnStep() override;
  void OnDraw() override;
  void OnDrawEnd() override;
  void DumpFields(engine::Json& out) const override;
};

class Throwable : public engine::Instance {
  FD_KIND(Throwable, engine::Instance)

 public:
  int state = kThrowableLying;
  engine::gfx::SpriteId handSprite = engine::gfx::kNoSprite;
  double scale = 1;
  std::string ID;
  double hx = 0, hy = 0, tx = 0, ty = 0, hLength = 0;
  engine::Ref<engine::Instance> hookedTo;
  double hookedAngle = 0, hookedLen = 0, ground = 0;
  double holderX = 0, holderY = 0;  // the holder's position of the step before

  void OnCreate() override;
  void OnStep() override;
  void OnDraw() override;
  void DumpFields(engine::Json& out) const override;
};

// The weapon is in the striking phase of a swing.
bool WeaponIsInStrike(const Weapon& w);
// The chef's weapon is mid-swing.
bool PlayerIsStriking(const Player& chef);
// The object rides on the host at the angle and length.
void HookTo(engine::Instance& obj, engine::Instance* host, double angle, double length);
void GrabThrowable(Character& c, Throwable& t);
// A throwable in the character's place and look; the character is gone. None without one.
Throwable* ThrowableFromChar(Character* c);

void SpellCreate(const std::string& id, double mana);
// The record of the spell, or null when it was never made.
engine::Json SpellById(const std::string& id);
void SpellCast();
void SpellsInit();
bool SpellsAvailable();

// The direction a weapon's hit sends a projectile off in.
double ProjectileBounceAngle(const Projectile& p, const Weapon& w);
void ProjectileWithNoOwnerHitsChar(Projectile& p, Character& c);
// 2 x surface - direction - 180, in degrees, not brought into 0..360.
double BounceOffAngle(double direction, double surfaceAngle);
// The spell-spike particle type (made on first use).
int SpellSpikeParticleType();
// The strike a slot button of the arena's dressing asks of the fighter. Nothing in the game says
// what it does, and the dressing needs no result: it does nothing.
void WeaponDoStrike(Character& c, int kind, int direction);
