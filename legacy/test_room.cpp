#include "legacy/test_room.h"

#include <algorithm>
#include <cmath>

#include "characters/character.h"
#include "characters/chef.h"
#include "characters/kinds.h"
#include "characters/input_state.h"
#include "characters/rig.h"
#include "characters/swipe.h"
#include "engine/core/angle.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_info.h"
#include "engine/gfx/view.h"
#include "engine/input/input.h"
#include "frame/camera.h"
#include "frame/clocks.h"
#include "frame/press.h"
#include "frame/release.h"
#include "frame/screen.h"
#include "frame/ui_hooks.h"
#include "legacy/drops.h"
#include "kitchen/shadows.h"
#include "legacy/damage.h"
#include "legacy/fighter.h"
#include "legacy/followers.h"
#include "legacy/item_select.h"
#include "legacy/level_objects.h"
#include "legacy/special_reward.h"
#include "legacy/weapon.h"
#include "engine/gfx/sprite_handle.h"

namespace {
const engine::gfx::SpriteHandle kSprGrassTuft("sprite_grass_tuft");
}  // namespace

namespace gfx = engine::gfx;

namespace {
constexpr double kFloor = 520;     // the ground line of the room
constexpr double kWeaponReach = 56;
constexpr double kBodyTouch = 120;  // bodies this close touch
constexpr double kFighterX = 640;  // the fight in the middle of the view
constexpr double kSnowballRadius = 42;
constexpr double kFighterFeet = 40;  // from the fighter's body centre down to its feet
constexpr int kCoinLies = 20;  // frames the felled enemy's coin lies before it is taken

// The fighter's touch moves.
constexpr int kHoldToShoot = 20;  // frames a still touch is held before its first shot
constexpr int kShotEvery = 24;    // frames between the shots of a held touch
constexpr int kSwingFrames = 5;
constexpr double kJumpSpeed = -13, kJumpGravity = 0.7;
constexpr double kRollDegrees = 360, kRollSpeed = 16;
constexpr double kShotReach = 600;
constexpr double kFighterRoam = 420;  // how far from the middle rolls may carry the fighter

// Where the grass tufts stand along the ground.
constexpr double kTufts[] = {60, 280, 390, 930, 1100, 1250};

// The view one to one, over the room's left end.
void FrameTheFight() {
  Camera* cam = GetCamera();
  if (!cam) return;
  cam->zoomTo = cam->zoom = cam->scaleZoom > 0 ? 1 / cam->scaleZoom : 1;
  cam->left = cam->top = 0;
  ScaleUpdate();
}
}  // namespace

void FightTestRun::OnCreate() {
  depth = 998;  // the backdrop, behind everything in the room
  FrameTheFight();
  engine::World& w = engine::GetWorld();
  Player* f = w.Create<Player>(kFighterX, kFloor - kFighterFeet);
  f->isGameRunning = true;
  CharSet(*f, "pig");
  f->ground = kFloor;
  fighter = f;

  Weapon* sword = w.Create<Weapon>(f->x + kWeaponReach, f->y - 40);
  sword->owner = f;
  sword->attack = kAttackNone;  // the main attack never bats a thing away
  sword->adir = 1;
  f->weapon = sword;
  f->drawWeapon = true;
  weapon = sword;

  auto* h = w.Create<LevelObject>(f->x + kWeaponReach + 16, f->y - 30);
  h->sprite = engine::gfx::SpriteFind("sprite_projectile_hive");
  h->knockable = true;
  h->ground = kFloor;
  h->offset = 60;
  hive = h;

  auto* e = w.Create<FollowerBase>(f->x + kBodyTouch + 40, kFloor - kSnowballRadius);
  e->ID = "snowball";
  const gfx::SpriteId ball = gfx::SpriteFind("sprite_enemy_snowball");
  EnemySpriteSetup(*e, ball, ball, ball);
  e->imageSpeed = 0;
  e->ground = kFloor;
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
  if (IsTouchDevice()) TouchMoves(*f, *sword);
  CharStep(*f);
  MovesStep(*f, *sword);
  if (e) CharStep(*e);
  sword->x = f->basex + kWeaponReach * f->bdir;
  sword->y = f->basey - 10;
  // Raised while idle, swung down through a strike.
  const bool swinging = sword->state == "strike";
  sword->angle += ((swinging ? -35.0 : 60.0) - sword->angle) * (swinging ? 0.6 : 0.2);
  if (e) e->angle -= e->hSpeed / kSnowballRadius * 180 / engine::kPi;  // it rolls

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
    const double ex = e->basex, ey = e->ground;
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
  DropsUpdate(frame >= kFightFellFrame + kCoinLies, f);
  projectiles = engine::GetWorld().Count<Projectile>();
  if (const Follower* bee = pet.Get()) petShots = bee->shots;
}

// The swipe reader turns the touches into the fighter's moves: a tap strikes toward its side,
// a still hold shoots, a swipe up jumps and a swipe down rolls.
void FightTestRun::TouchMoves(Player& f, Weapon& sword) {
  namespace in = engine::input;
  PlayerInputReset(f);
  const bool down = in::PointerDown(0) || in::PointerDown(1);
  if (in::PointerPressed(0) || in::PointerPressed(1)) touchTaken = PressHoldTaken() || UiHovered();
  if (touchTaken) {
    touchTaken = down;
    return;
  }
  ControlsSwipeCheck(f);
  const int t = f.activeTouch;
  const Camera* cam = GetCamera();
  const double halfW = (cam ? cam->pWidth : 1280) / 2;
  const int toward = in::PointerWindowX(t) < halfW ? -1 : 1;
  if (f.upPress || f.downPress) {
    // A swipe while the last move still runs is lost, not read as a tap.
    if (hopSpeed != 0 || rollingOn) return;
    if (f.upPress) {
      hopSpeed = kJumpSpeed;
      hopFrom = f.basey;
      f.vSpeed = hopSpeed;
      f.jumping = true;
      ++f.jumpCount;
      ++anyJumps;
    } else {
      f.bdir = toward;
      RigRoll(f, kRollDegrees, kRollSpeed);
      rollFrom = f.basey;
      rollingOn = true;
      ++rolls;
    }
  } else if (in::PointerReleased(t) && !f.swipeFired && f.lastTouchTime < kHoldToShoot) {
    f.bdir = toward;
    sword.state = "strike";
    sword.doesDamage = 1;
    swingLeft = kSwingFrames;
    ++strikes;
  } else if (in::PointerDown(t) && !f.swipeFired && f.touchTime >= kHoldToShoot &&
             (f.touchTime - kHoldToShoot) % kShotEvery == 0) {
    f.bdir = toward;
    const double dir = toward == 1 ? 0 : 180;
    SpawnProjectile("projectileBullet", &f, f.x + 40 * toward, f.y - 20, kShotReach, dir);
    ++shotsFired;
  }
}

// What the moves leave to the following frames: the swing ends, the jump falls back to the
// ground, a finished roll stops sliding.
void FightTestRun::MovesStep(Player& f, Weapon& sword) {
  if (swingLeft > 0 && --swingLeft == 0) {
    sword.state = "idle";
    sword.doesDamage = 0;
  }
  if (hopSpeed != 0) {
    if (f.basey >= hopFrom && hopSpeed > 0) {
      f.basey = hopFrom;
      f.vSpeed = hopSpeed = 0;
      f.jumping = false;
    } else {
      hopSpeed += kJumpGravity;
      f.vSpeed = hopSpeed;  // the next step moves the fighter by it
    }
  }
  if (rollingOn && f.roll <= 0) {
    rollingOn = false;
    f.thSpeed = f.hSpeed = 0;
    // The roll's small closing hop comes back down like a jump.
    if (f.basey < rollFrom && hopSpeed == 0) {
      hopFrom = rollFrom;
      hopSpeed = std::min(f.vSpeed, -2.0);
      f.vSpeed = hopSpeed;
    }
  }
  f.basex = std::clamp(f.basex, kFighterX - kFighterRoam, kFighterX + kFighterRoam);
}

int FightTestMoveCount(const std::string& key) {
  const FightTestRun* run = engine::GetWorld().First<FightTestRun>();
  if (!run) return 0;
  if (key == "shotsFired") return run->shotsFired;
  if (key == "strikes") return run->strikes;
  if (key == "anyJumps") return run->anyJumps;
  if (key == "rolls") return run->rolls;
  return 0;
}

void FightTestRun::OnEndStep() { CharsEndStepOncePerFrame(); }

void FightTestRun::OnDraw() {
  const gfx::ViewState& v = gfx::View();
  const double l = v.viewX, t = v.viewY, r = v.viewX + v.viewW, b = v.viewY + v.viewH;
  const gfx::Color skyTop = gfx::MakeColor(110, 182, 236), skyLow = gfx::MakeColor(200, 232, 250);
  gfx::SetAlpha(1);
  gfx::DrawRectColor(l, t, r, kFloor, skyTop, skyTop, skyLow, skyLow, false);
  // Far hills, then the grass and the earth under it.
  gfx::SetColor(gfx::MakeColor(150, 206, 120));
  gfx::DrawEllipse(-180, kFloor - 170, 660, kFloor + 170, false);
  gfx::DrawEllipse(800, kFloor - 120, 1640, kFloor + 120, false);
  gfx::SetColor(gfx::MakeColor(116, 178, 70));
  gfx::DrawRect(l, kFloor, r, kFloor + 28, false);
  gfx::SetColor(gfx::MakeColor(88, 146, 52));
  gfx::DrawRect(l, kFloor + 24, r, kFloor + 30, false);
  gfx::DrawRectColor(l, kFloor + 30, r, b, gfx::MakeColor(150, 104, 62),
                     gfx::MakeColor(150, 104, 62), gfx::MakeColor(110, 74, 42),
                     gfx::MakeColor(110, 74, 42), false);
  gfx::SetColor(gfx::kWhite);
  const gfx::SpriteId tuft = kSprGrassTuft;
  for (double x : kTufts) gfx::DrawSpriteExt(tuft, 0, x, kFloor + 6, 0.8, 0.6, 0, gfx::kWhite, 1);
  DropsDraw();  // the loot lying on the ground
}

void FightTestRun::DumpFields(engine::Json& out) const {
  out["frame"] = frame;
  out["strike"] = {{"hiveBatted", hiveBatted}, {"projectiles", projectiles}};
  out["hit"] = {{"fighterHp", fighterHpAfterHit}};
  out["fell"] = {{"enemyFelled", enemyFelled}, {"enemyHp", enemyHpAfterStrike}};
  out["drop"] = {{"coinsDropped", coinsDropped}, {"coinPicked", coinPicked}};
  out["petShots"] = petShots;
  const Shadows* s = GetShadows();
  out["dropsLeft"] = s ? static_cast<int>(s->drops.size()) : 0;
  out["moves"] = {{"shotsFired", shotsFired}, {"strikes", strikes}, {"anyJumps", anyJumps},
                  {"rolls", rolls}};
  SpecialDealDumpFields(out);
}

void FightTestOpenDressing() {
  const FightTestRun* run = engine::GetWorld().First<FightTestRun>();
  const Player* f = run ? run->fighter.Get() : nullptr;
  if (!f) return;
  // The ring and the grid beside it (four cells from 320 px right of the fighter) fit the view.
  constexpr double kFighterOnView = 330;
  if (Camera* cam = GetCamera()) {
    cam->left = std::max(0.0, f->x - kFighterOnView);
    cam->top = 0;
  }
  ItemSelectOpen();
}

engine::RoomDef FightTestRoomDef() {
  return {kFightTestRoom, 2048, 720, [] {
            engine::World& w = engine::GetWorld();
            // The game's own clocks and camera live on from its splash when there is one.
            if (!w.First<Misc>()) w.Create<Misc>(0, 0);
            if (!w.First<Camera>()) w.Create<Camera>(0, 0);
            if (!w.First<Shadows>()) w.Create<Shadows>(0, 0);
            w.RegisterOverlap(Weapon::StaticKind(), LevelObject::StaticKind());
            w.Create<FightTestRun>(0, 0);
          }};
}
