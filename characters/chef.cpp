/*
 * Runs the playable chef. Its begin step reads the controls, its step turns heading and speed into
 * a new logic position (basex, basey), its end step settles ground, pickups and the co-op limits,
 * and its draw layers backdrop, rig and bag. The stick, a clicked target and the key path take
 * turns at steering but share mSpeed and movementDir. The free functions kill, dress, bump and
 * heal by changing fields that these per-frame methods read on their next run.
 */
#include "characters/chef.h"

#include <algorithm>
#include <cmath>

#include "characters/dest_marker.h"
#include "characters/joystick.h"
#include "characters/knockback.h"
#include "frame/particles.h"
#include "characters/rig.h"
#include "characters/steering.h"
#include "customers/guest.h"
#include "progress/interest.h"
#include "engine/gfx/draw.h"
#include "frame/camera.h"
#include "frame/clocks.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/log.h"
#include "frame/sound.h"
#include "frame/stats.h"
#include "kitchen/bag.h"
#include "kitchen/pickup.h"
#include "kitchen/triggers.h"
#include "progress/level_control.h"
#include "wardrobe/global_shop.h"
#include "wardrobe/profile.h"
#include "frame/draw.h"
#include "characters/equip.h"
#include "engine/core/angle.h"
#include "engine/gfx/sprite_handle.h"

namespace {
const engine::gfx::SpriteHandle kSprDeadBg("sprite_dead_bg");
const engine::gfx::SpriteHandle kSprLvlUpBg("sprite_lvl_up_bg");
const engine::gfx::SpriteHandle kSprRect32("sprite_rect_32");
}  // namespace

namespace {
// One hook shared by all chefs. It is null until ChefSetLootScan runs, so OnStep tests it before
// calling.
ChefLootScan gLootScan = nullptr;

constexpr double kAreaMargin = 100;  // the chef stays this far inside the game area
constexpr double kViewMargin = 100;  // and, in co-op, inside the view

// Moves the logic position only. Neither x and y nor ground follow here; OnEndStep derives ground
// from basey later in the frame.
void Advance(Character& c, double dist, double dirDeg) {
  c.basex += engine::LengthDirX(dist, dirDeg);
  c.basey += engine::LengthDirY(dist, dirDeg);
}

using engine::PointDirection;

// The chef's shape placed at its logic position overlaps some inherited obstacle.
bool OverlapsSpecialAtBase(Character& c) {
  // The kind is looked up by name and may not exist. No kind, or no instance of it, counts as no
  // overlap, and the chef is not moved for the test.
  const engine::KindInfo* special = engine::KindByName("Special");
  if (!special || engine::GetWorld().Count(*special) == 0) return false;
  // The overlap test takes the chef itself, so x and y are set to the logic position for the loop
  // and put back afterwards. A return in between would leave the chef displaced.
  const double ox = c.x, oy = c.y;
  c.x = c.basex;
  c.y = c.basey;
  bool hit = false;
  engine::GetWorld().Each(*special, [&](engine::Instance& s) {
    if (!hit && engine::World::ShapesOverlap(c, s)) hit = true;
  });
  c.x = ox;
  c.y = oy;
  return hit;
}
}  // namespace

void Player::OnCreate() {
  // The base goes first so that the chef's own values below replace whatever it set.
  Character::OnCreate();
  name = "Cook";
  type = kCharChef;
  ID = "PLAYER";
  outfit = Json::object();
  index = localIndex = 0;
  isPlayer = true;
  icon = engine::gfx::SpriteFind("sprite_icon_cook_hat");
  mainItemIcon = engine::gfx::SpriteFind("sprite_ing_apple");
  speedBase = 8;
  mSpeedMax = 8;
  mSpeed = mSpeedTarget = 0;
  accel = 1.5;
  bagSizeBase = 2;
  // The 2 repeats bagSizeBase from the line above; change both together.
  bag = Bag(2, true);
  upgradeOptions = Json::array({"moveSpeed", "bagSize"});
  bagSizeUpgrade = "playerBag";
  speedUpgrade = "playerSpeed";
  onlyGoalCheck = false;
  const Config* cfg = GetConfig();
  controls = controlsDefault = cfg ? cfg->defaultScheme : 0;
  controlsIcon = engine::gfx::SpriteFind("sprite_scheme_arrows_main");
  indicatorSprite = engine::gfx::SpriteFind("sprite_char_indicator_yellow");
  sync = kSyncPlayer;
  xStart = x;
  hp = hpBase = hpMax = 100;
  bodySprite = sprite = engine::gfx::SpriteFind("sprite_char");
  RigInit(*this);
  state = kCharStateStart;
}

// PlayerFighter overrides this without calling it, so the weapon is drawn only for a kind that
// keeps this draw. The rig comes first, which puts the weapon on top of it.
void Player::OnDraw() {
  if (!inView) return;
  RigDraw(*this);
  const engine::Instance* w = weapon.Get();
  if (!drawWeapon || hideWeapon || !w) return;
  engine::gfx::DrawSpriteExt(w->sprite, w->imageIndex, w->x, w->y, bdir, 1, w->angle,
                             engine::gfx::kWhite, 1);
}

void Player::DumpFields(Json& out) const {
  Character::DumpFields(out);
  out["index"] = index;
  out["controls"] = controls;
  out["isPlaying"] = isPlaying;
  out["pointOfInterest"] = InterestDump(pointOfInterest.Get());
  // Written only for a dead chef, so a reader of the dump has to take a missing key as alive.
  if (dead) out["dead"] = true;
}

// The overlap registration is what brings contacts with customers to OnOverlap. It names the two
// kinds, not this one chef.
void PlayerFighter::OnCreate() {
  Player::OnCreate();
  RigInit(*this);
  ControlsSwipeInit(*this);
  // Touching a customer bumps it.
  engine::GetWorld().RegisterOverlap(StaticKind(), Guest::StaticKind());
}

void PlayerFighter::OnAlarm(int n) {
  if (n != 0) return;
  dir = bdir = 1;
  freeze = 0;
  ItemsUpdate(*this);
  StatUpdateStrings();
}

void PlayerFighter::OnBeginStep() {
  if (!isGameRunning || inVehicle || !active) return;
  SurvivorControls(*this);
  if (sleeping && step % 60 == 0) {
    ++sleepBubbleCount;
    const char* icon = "sprite_icon_sleep_zzz";
    // Counts 5, 10, 15 and so on swap the sleep icon for a clock or a coin, picked at random.
    if (sleepBubbleCount % 5 == 0)
      icon = engine::Rng().IntRange(0, 1) == 0 ? "sprite_item_clock" : "sprite_item_coin";
    CharShowBubble(*this, engine::gfx::SpriteFind(icon), 60);
  }
}

// Clears the one-frame flags, moves, clamps to the game area, applies knocks and then looks for
// interactions. A dead chef skips only the loot hook and the steering; the clamp and the knocks
// still apply.
void PlayerFighter::OnStep() {
  if (!isGameRunning) return;
  ++step;
  freeze = 0;
  justLanded = false;
  justPeaked = false;
  const Misc* misc = GetMisc();
  bodyWiggle = bodyWiggleMax * (misc ? misc->sin01 : 0.0);

  if (!dead) {
    if (gLootScan) gLootScan(*this);
    Joystick* stick = joystick.Get();
    // A stick at rest leaves the keys and the pad to steer.
    if (joyControls && (joystickDown || (!joyOptional && stick && stick->touchRatio > 0))) {
      // A light touch still takes this branch but only brakes: with joyOptional off, a touchRatio
      // of 0.05 drops mSpeed from 8 to 6.5. clickReached is not changed here, so a clicked target
      // stays pending meanwhile.
      const bool wants = stick && stick->touchRatio > 0.1;
      mSpeed = reach(mSpeed, wants ? mSpeedMax : 0, accel);
      if (stick) movementDir = stick->normaldir;
      Advance(*this, mSpeed, movementDir);
    } else if (!clickReached) {
      mSpeed = reach(mSpeed, mSpeedMax, accel);
      // Distance is measured from ground, while Advance moves basey. OnEndStep keeps the two
      // bodyHeight apart, so a heading taken from ground also suits basey.
      const double d = std::hypot(xMouseTarget - basex, yMouseTarget - ground);
      // One step covers mSpeed, so stopping at that distance avoids overshooting. At speed 8 a
      // distance of 9 gets one more step, leaving 1, and the next frame ends the walk.
      if (d > mSpeed) {
        movementDir = PointDirection(basex, ground, xMouseTarget, yMouseTarget);
        Advance(*this, mSpeed, movementDir);
      } else {
        // No last step onto the target: the key path brakes from here, so the chef coasts.
        DestMarkerHide();
        mSpeedTarget = 0;
        clickReached = true;
      }
    } else {
      // movementDir is not changed here, so a braking chef glides on along its last heading.
      mSpeed = reach(mSpeed, mSpeedTarget, accel);
      Advance(*this, mSpeed, movementDir);
    }
  }

  if (!rolling) {
    bdir = BdirFromDirection(movementDir);
    dir = bdir;
  }
  // Rounding first lets a heading a hair off an axis, such as 89.9999, be judged as 90.
  horMoveDir = HorizontalDirFromAngle(std::round(movementDir));
  verMoveDir = VerticalDirFromAngle(std::round(movementDir));
  // The inherited crates and drops would be collected here; nothing in this game makes them.

  if (movementTrail && mSpeed != 0 && step % 3 == 0) ParticleEmitMoveTrail(x - 15 * bdir, y + 40);

  if (const Camera* cam = GetCamera()) {
    const double top = cam->gameTop + kAreaMargin, bottom = cam->gameBottom - kAreaMargin;
    const double left = cam->gameLeft + kAreaMargin, right = cam->gameRight - kAreaMargin;
    if (basey < top || basey > bottom) {
      // std::clamp needs its upper bound not below the lower one, hence the max. In an area from 0
      // to 150 top is 100 and bottom 50, so the chef is pinned at 100.
      basey = std::clamp(basey, top, std::max(top, bottom));
      vSpeed = 0;
    }
    if (basex < left || basex > right) {
      basex = std::clamp(basex, left, std::max(left, right));
      // mSpeed stays as it is, so a chef pressed against one edge still slides along it.
      hSpeed = 0;
    }
  }
  // After the clamp: a knock may push one frame's worth past the margin.
  KnockbackPushUpdate(*this);

  jumpCount = 0;
  jumping = false;
  legAngle = {0, 0};

  // This uses the shared clock's step, not the chef's own, so several chefs look for interactions
  // on the same ticks.
  if (GameRunning() && isPlaying && misc && misc->step % 3 == 0) {
    CharProcessInteractions(*this, Guest::StaticKind(), true);
    CharProcessInteractions(*this, InteractiveKind(), true);
    if (const engine::KindInfo* k = engine::KindByName("Minion"))
      CharProcessInteractions(*this, *k, true);
  }
}

// There is no running check here as in OnStep, so ground and the view limits are also kept while
// the game stands still.
void PlayerFighter::OnEndStep() {
  ground = basey + bodyHeight;
  if (altitude <= 10 && !dead && !inVehicle) {
    if (OverlapsSpecialAtBase(*this)) KnockbackChar(*this, movementDir, mSpeed < 2 ? 8 : 2, 8);
    // A paused game picks nothing up: the purse stays what the pause menu shows.
    if (isPlaying && !GamePaused()) CharPickupItems(*this);
  }
  // Applied after the area clamp of OnStep, so the view wins where the two disagree. PlayerDie
  // clears viewLock, which frees a fallen chef from the moving view.
  if (viewLock && !inVehicle) {
    if (const Camera* cam = GetCamera()) {
      const double top = cam->vTop + kViewMargin, bottom = cam->vBottom - kViewMargin;
      const double left = cam->vLeft + kViewMargin, right = cam->vRight - kViewMargin;
      basey = std::clamp(basey, top, std::max(top, bottom));
      basex = std::clamp(basex, left, std::max(left, right));
    }
  }
  // Cleared every frame: joystickDown must be raised again before the next OnStep to count there.
  joystickDown = false;
  drawBigArrow = false;
  if (showBigArrow && !isCoop && bigArrowTime > 0) {
    drawBigArrow = true;
    // The frame that reaches zero still draws: a bigArrowTime of 3 gives three frames of arrow. In
    // co-op the timer stands still.
    if (--bigArrowTime == 0) showBigArrow = false;
  }
  if (hasHat && hatHasAnim) hatFrame += hatAnim;
  ++step;
}

void PlayerFighter::OnOverlap(engine::Instance& other) {
  if (other.IsA<Guest>()) PlayerBumpGuest(*this, static_cast<Guest&>(other));
}

void PlayerFighter::OnDraw() {
  const Misc* misc = GetMisc();
  const double sin01 = misc ? misc->sin01 : 0.0;
  // Levelling up takes precedence over the death backdrop, so only one of the two sprites is
  // drawn.
  const bool deadBg = !isLevelingUp && dead && drawDeadBg;
  if (isLevelingUp) {
    const Camera* cam = GetCamera();
    const double top = cam ? cam->vTop : 0;
    engine::gfx::DrawSpriteStretched(kSprRect32, 0, x - 32, top, 64,
                                     ground - top, 0xFFFF00, 1);
  }
  if (isLevelingUp || deadBg) {
    // Angle and scale advance in the draw itself. After PlayerDie pwscale climbs from 0 to 1.2 by
    // 0.1 a draw, with a tenth of sin01 added on top.
    tmpAngle += 2;
    pwscale = reach(pwscale, bgScaleTarget, 0.1);
    const double s = pwscale + 0.1 * sin01;
    engine::gfx::DrawSpriteExt(
        isLevelingUp ? kSprLvlUpBg.Get() : kSprDeadBg.Get(), 0, x, y, s,
        s, tmpAngle, engine::gfx::kWhite, 1);
  }
  if (sleeping) DrawBeams(beamAngle, basex, basey + 25, 1.5);
  RigDraw(*this);
  DrawBag(*this);
}

bool PlayerIsPlaying(const Player& chef) { return chef.isPlaying; }

bool PlayerIsPlaying(const engine::KindInfo& kind) {
  bool any = false;
  engine::GetWorld().Each(kind, [&](engine::Instance& i) {
    if (i.IsA<Player>() && static_cast<Player&>(i).isPlaying) any = true;
  });
  return any;
}

void PlayerBuffsReload(Player&) {}  // the chef keeps no buffs in this game

// Only sets fields; hp is not touched. Setting clickReached drops a pending walk, so no old target
// is waiting if dead is cleared later, and pwscale starts at 0 so that the backdrop grows in.
void PlayerDie(Player& chef) {
  chef.dead = true;
  chef.hSpeed = 0;
  chef.state = kCharStateIdle;
  chef.pwscale = 0;
  CharSetAltitude(chef, 10, 10);
  chef.deadBounce = true;
  chef.viewLock = false;
  chef.bgScaleTarget = 1.2;
  chef.isLevelingUp = false;
  chef.clickReached = true;
  chef.drawDeadBg = !chef.isCoop;
}

// A null chef answers false before any field is read. With revivesUsed at 0, 1 or 2 a revive is
// allowed; at 3 it is refused.
bool PlayerCanBeRevived(const Player* chef) {
  return chef && chef->Exists() && chef->dead && StatRun("revivesUsed") < 3;
}
namespace {
// Empties each slot before filling it, so nothing from the former outfit remains where the record
// has no entry. A missing or non-text entry becomes "itemNone", and an id without an item is
// skipped. The portrait is made last, from the finished dress.
void DressFromOutfit(Player& chef) {
  const Config* cfg = GetConfig();
  static const std::vector<std::string> kSlots{"head", "glasses", "neck", "pants"};
  const std::vector<std::string>& slots = cfg ? cfg->invCosmetics : kSlots;
  for (const std::string& slot : slots) {
    InventoryUnequipSlot(chef, slot, false);
    std::string id = "itemNone";
    if (chef.outfit.is_object()) {
      const auto it = chef.outfit.find(slot);
      if (it != chef.outfit.end() && it->is_string()) id = it->get<std::string>();
    }
    if (ItemById(id)) ItemEquip(chef, id);
  }
  // No way to free a run-time sprite yet; the portrait is only replaced.
  chef.profileReady = true;
  chef.profileIcon = ProfileSprite(chef);
}
}  // namespace

void PlayerDressUp(Player& chef, const Json& outfit) {
  Log("PLAYER DRESS UP!");
  // Anything but a record dresses the chef in nothing.
  chef.outfit = outfit.is_object() ? outfit : Json::object();
  DressFromOutfit(chef);
}

// Depends on chef.outfit, which PlayerDressUp stores. Before the first dress-up it is the empty
// object from OnCreate, so the slots are cleared.
void PlayerReloadCosmetics(Player& chef) { DressFromOutfit(chef); }

void ChefSetLootScan(ChefLootScan scan) { gLootScan = scan; }

bool ReviveBoostIsAvailable() { return false; }
bool RestartBoostIsAvailable() { return false; }

void PlayerBumpGuest(Player& chef, Guest& guest) {
  // The guards stand before every effect, so a refused customer gets no sound, face or bubble
  // either.
  if (guest.kb || guest.isMidAir || guest.goalIndex == kGoalSeated) return;
  // The angle runs from chef to customer, which drives the customer away from the chef.
  KnockbackChar(guest, PointDirection(chef.x, chef.y, guest.x, guest.y), 4, 5);
  PlaySound("snd_punch", 0.04);
  CharSetSleepyFace(guest, 30);
  if (guest.goalIndex == kGoalTease || guest.goalIndex == kGoalQueue || guest.goalIndex == kGoalEntrance)
    CharShowBubble(guest, engine::gfx::SpriteFind("sprite_icon_table"), 60);
}

void StatHpChange(Player& character, double amount) {
  // With hpMax 100, 95 plus 10 gives 100, and 5 minus 20 gives 0. Reaching 0 does not call
  // PlayerDie here, and hpMax must not be negative or the clamp has no valid range.
  character.hp = std::clamp(character.hp + amount, 0.0, character.hpMax);
  StatUpdateStrings();
}
