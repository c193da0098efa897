#pragma once
// The parent of every moving actor (chef, customers, workers). Movement only ever changes the
// logic position basex / basey on the ground plane; once a frame the character pass derives the
// drawn position from it (bob and height above the ground), so hops and knocks never move where
// a character stands.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "characters/effects.h"
#include "customers/buffs.h"
#include "engine/io/json.h"
#include "frame/game_object.h"
#include "kitchen/bag.h"
#include "kitchen/triggers.h"
#include "wardrobe/item_buff.h"

using Json = engine::Json;

// Goal types: when a goal is complete.
inline constexpr int kGoalUntilFull = 0;     // once its input is full or gone
inline constexpr int kGoalUntilFlagged = 2;  // once the seating trigger flags it
// What a goal is about: an input's number (2, the customer type, for seats, queue places, the
// stand and the tip jar) or an item ID (a worker's).
enum class GoalValueKind : std::uint8_t { kNone, kNumber, kId };

// Where a customer or worker is heading; its inner working belongs to the customers. Read in
// every step of every customer and worker, so it holds no JSON.
struct CharGoal {
  engine::Ref<engine::Instance> station;
  int index = 0;
  GoalValueKind valueKind = GoalValueKind::kNone;
  int valueNumber = 0;
  std::string valueId;
  int type = kGoalUntilFull;
  bool completed = false;
};

// A piece worn in one outfit slot: its catalogue id (empty: nothing) and its level. The record
// stays in the catalogue and the rig's sprite fields say how it is drawn, so nothing is copied.
struct WornPiece {
  std::string id;
  int level = 0;
  bool operator==(const WornPiece&) const = default;
};
inline constexpr std::size_t kOutfitSlots = 4;  // head, glasses, neck, pants

// Character states (`state`, `statePrev`); the numbers are in the dump. The earlier fighting
// code's own states are in legacy/fighter.h.
inline constexpr int kCharStateIdle = 0;
inline constexpr int kCharStateDown = 4;    // lying: a player's bump stands it up; a chef in it cannot pause
inline constexpr int kCharStateStart = 12;  // a chef as created

class Character : public GameObject {
  FD_KIND(Character, GameObject)

 public:
  // Position and drawing frame.
  double basexp = 0, baseyp = 0;
  double bodyHeight = 60;
  double ground = 0;  // feet line: basey + bodyHeight
  double altitude = 0, altitudeBase = 0;
  double altSpeed = 0;  // pixels per frame, positive upward
  bool isMidAir = false;
  bool justLanded = false;
  bool deadBounce = false;
  double bodyWiggleMax = 3, bodyWiggle = 0;
  double bodyAngle = 0;
  double depthAdjust = 0;
  bool inVehicle = false;
  double spriteImage = 0;
  double finalShadowSize = 1;
  bool isGameRunning = false;

  // Movement and goals.
  double speedBase = 3;
  double mSpeedMax = 3;
  double mSpeed = 0;
  double accel = 0.1;
  int horMoveDir = 1, verMoveDir = 1;
  engine::Ref<engine::Instance> mover;
  bool moverIsActive = false;
  int moverDelay = 0, moverIsDelayed = 0, fixDirection = 0;
  std::optional<CharGoal> goal;
  std::string spareGoalId;  // a finished goal's item ID buffer, refilled by the next goal
  bool hasGoal = false;
  Json waypoint;
  bool hasWaypoint = false;
  engine::Ref<engine::Instance> target, targetObject;
  double distToTarget = 99999;
  int actionDelay = 30;
  bool onlyGoalCheck = true;
  engine::Ref<engine::Instance> pointOfInterest;
  bool sleeping = false;
  // The animal kind ("pig", "bunny", "bear") and its record from Config.pigs.
  std::string charId = "pig";
  Json charKind = nullptr;
  int sleepIn = 0;
  int step = 0;
  int statePrev = kCharStateIdle;
  int idleTime = 10;
  int delayTime = 0, mDelay = 0, delayEnd = 0;

  // Carrying, identity and links.
  int bagSizeBase = 1;
  Bag bag{1};
  std::optional<Bubble> bubble;
  bool hasBubble = false;
  TriggerList triggers;  // e.g. a sleeper's wake trigger
  int triggerCount = 0;
  Json outfit = "none";
  std::array<WornPiece, kOutfitSlots> worn{};  // by OutfitSlot (characters/equip.h)
  std::vector<ItemBuff> itemBuffs;  // the earlier game's stat bonuses; none here
  engine::Ref<engine::Instance> weapon;  // the fighting code's; none in the kitchen

  // Knock-back (characters/knockback.h).
  bool kb = false;
  double kbDirection = 0, kbPower = 0;
  double kbRatio = 1;
  double kbRoll = 0, kbRollSpd = 0, kbRollSpdAbs = 0;
  int kbCooldown = 0;
  bool canBeKnocked = true;
  bool onGround = false, flying = false;
  double weight = 1;

  // Flash and status effects.
  bool flashing = false;
  int flashTimes = 0;
  int flashColor = 6250451;
  int blendColor = 16777215;
  int flashDur = 7;
  int blendExpire = 0;
  std::vector<Effect> effects;  // status effects, oldest first (characters/effects.h)
  std::vector<Buff> buffs;
  bool hasEffects = false;
  int particleAura = -1, particleAuraStep = 0, particleAuraDur = 0;
  double eSpeedMod = 1;

  // Rig (characters/rig.h).
  bool rig = false;
  bool autoAngle = true, adjustAngle = false;
  double targetAngle = 0, baseAngle = 0, deathAngle = 90;
  double maxBodyLean = 0, bodyLean = 0;
  bool hanging = false;
  double size = 2, smod = 1, tmpAngle = 0, mSpeedMod = 1, legMoveMod = 0.15;
  bool rolling = false;
  double roll = 0, rollSpeed = 5, rollSpeedAbs = 5, rollHeightFix = 32;
  bool rollWobble = true, rollEndJump = false;
  bool canDrawRig = false, drawWeapon = false, hideWeapon = false, weaponDrawOnChar = false;
  bool baked = false;
  engine::gfx::SpriteId bakedSprite = engine::gfx::kNoSprite;
  std::string bakeryId = "-";
  bool newSprites = false;
  std::array<engine::gfx::SpriteId, 10> sprites{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  double yBodyPush = 0, yDrawPush = 0;
  engine::gfx::SpriteId bodySprite = -1, eyeSprite = -1, earSprite = -1, snoutSprite = -1,
                        legSprite = -1;
  engine::gfx::SpriteId hatSprite = -1;
  int hatDepth = 0;
  double hatWiggle = 1, hatAnim = 0, hatFrame = 0;
  bool hatHasAnim = false, hasHat = false;
  engine::gfx::SpriteId neckSprite = -1;
  int neckDepth = 0;
  double neckAnim = 0, neckFrame = 0;
  bool hasNeck = false;
  engine::gfx::SpriteId pantsSprite = -1;
  bool hasPants = false;
  engine::gfx::SpriteId glassSprite = -1;
  int glassDepth = 0;
  bool hasGlasses = false;
  bool drawSnout = false, drawEyes = false, drawEars = false;
  double maxEarWiggle = 3;
  bool earLock = false;
  double earDistWiggle = 0;
  double baseFeetSpread = 16, baseFeetDist = 36, legStartAngle = 265;
  std::array<double, 2> eyeAngle{-30, -30};
  std::array<double, 2> earAngle{0, 0};
  double snoutAngle = 0;
  std::array<double, 2> legAngle{0, 0};
  std::array<double, 2> legPos{0, 0};
  std::array<int, 2> legDir{1, -1};
  double legSpd = 0.1, legSpdMax = 0.2, legRangeMax = 90, legRange = 90;

  // Rig: the temporary face, and this frame's drawn part angles and anchor points (world
  // pixels), which the pose computes and the drawing reads.
  int tempEyesTime = 0;
  std::string defaultEyes = "itemNone";
  double legAngleFixed0 = 0, legAngleFixed1 = 0, eyeAngleFixed0 = 0, eyeAngleFixed1 = 0;
  double earAngleFixed0 = 0, earAngleFixed1 = 0, snoutAngleFixed = 0;
  double fx = 0, fy = 0, f1x = 0, f1y = 0, f2x = 0, f2y = 0;  // feet centre, near, far
  double rx = 0, ry = 0, r1x = 0, r1y = 0, r2x = 0, r2y = 0;  // ears centre, near, far
  double ex = 0, ey = 0, e1x = 0, e1y = 0, e2x = 0, e2y = 0;  // eyes centre, front, rear
  double hx = 0, hy = 0, sx = 0, sy = 0;                      // hat point, snout point
  double feetRad = 16, earRad = 24, eyeRad = 12.5;

  // Read by the inherited fighting code and by the rig's hop; the rest of that code's fields
  // are left out until something here reads them.
  double hSpeed = 0, vSpeed = 0, thSpeed = 0, tvSpeed = 0;
  bool jumping = false, justPeaked = false;
  int jumpCount = 0;
  int freeze = 0;
  bool frozen = false, ghost = false;
  double hp = 100;
  // What the old game's loot leaves when the character is defeated.
  double coinChance = 50, boxBonusChance = 0;
  std::string boxDropId;  // empty: the box drop chooses
  int xpDrops = 2;
  bool canGetHurt = true, engaged = false;
  int ammo = 999;
  std::string spellControl = "none";
  bool targetOffScreen = false;

  // The earlier fighting game's side-view body (legacy/fighter.h, legacy/damage.h); the kitchen
  // never reads these.
  double ySpeed = 0, tySpeed = 0;  // along the ground plane's y
  int speedDelay = 0;
  bool usetSpeed = true;
  double gravMod = 1;
  bool verticalLock = false, flip = false;
  int pin = 0, god = 0, hang = 0;  // steps pinned, without damage, hanging
  double depthOnPeek = 0, depthDead = 0;
  int kbTimer = 0;
  double rollMoveSpeed = 10, slide = 0;
  int movement = 0;  // kMovementHoming (legacy/fighter.h): homing flight
  bool homing = false;
  double turnSpeed = 5, targetDir = 0, heading = 0;
  bool dummy = false, respectBounds = false;
  double stamina = 100, staminaInc = 0.1;
  double scaleWiggle = 0, scaleWiggleMax = 0;
  bool canDust = true, dust = true;
  std::function<void(Character&)> onLandCallback;
  double landingSpeed = 0, vSpeedPrev = 0, vHookBodyAngle = 0;
  int intent = 0;
  bool canDodge = false;
  std::string fightState = "idle", fightStatePrev = "idle";
  int attackCounter = 0, attackIntent = -1;
  int fightRest = 0, fightRestFreq = 0, fightRestTime = 60, fightRestIndex = -1;
  double bbWidth = 64, bbHeight = 64, bbWidthHalf = 64, bbHeightHalf = 64, bbx = 0, bby = 0;
  double heightFix = 58;
  bool inBounds = false;
  bool kbDuringAttack = true, kick = false;
  std::int64_t lastHit = -1, strikeID = 0;
  std::string dodgeType = "none", dodgeMove = "none";
  int dodges = 0, dodgeMax = 10;
  double dodgehSpeed = 12, dodgevSpeed = -5;
  int dodgeDir = 1, dirToTarget = 1;
  bool turnedAtTarget = false;
  double pressure = 0;
  int timeSinceDamage = 0;
  engine::Ref<engine::Instance> hitbox;
  bool customHitbox = false, hasHitbox = true;
  bool doesBodyDamage = false, canBeJumpedOn = false;
  int attackDelay = 60;
  double dmg = 0;
  bool damageBump = false;
  double scaleBumpValue = 0;
  double hpMax = 100;
  Json powers = Json::object();
  engine::Ref<engine::Instance> throwable;  // carried on the arm

  void OnCreate() override;
  void DumpFields(Json& out) const override;
};

// The character pass: once a frame after everything has moved (the ground layer's end step).
void CharsEndStep();
// One frame of altitude physics for the character.
void CharAltitudeUpdate(Character& c);
// altitude and mid-air at once; the speed only when it is not 0.
void CharSetAltitude(Character& c, double altitude, double speed = 0);
// Arms the delay utility and moves the state on. delay < 0 means the character's idleTime.
void CharStateChange(Character& c, int state, int delay = -1);
bool CharIsAlive(const Character* c);
bool CharIsDead(const Character* c);

// The pass with its own view test, at most once a frame: for worlds without the ground layer
// (which runs the pass in the game room), such as logic tests.
void CharsEndStepOncePerFrame();
