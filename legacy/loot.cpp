/*
 * Handles what defeated characters leave behind and what a player gains by collecting it.
 * DropOnDeath rolls for a box or a coin and scatters XP records in the shared Shadows list.
 * PlayerLootScan compares the player's position with boxes and drop objects and marks those in
 * reach. A box pays out at once in PlayerPickupBox, while a drop record pays in DropWasPicked.
 * Picked or timed-out boxes and drops set hide, shrink in their own OnStep and then destroy
 * themselves.
 */
#include "legacy/loot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "characters/chef.h"
#include "frame/particles.h"
#include "progress/boosts.h"
#include "progress/level_control.h"
#include "progress/upgrades.h"
#include "engine/core/angle.h"
#include "engine/gfx/sprite_info.h"
#include "frame/camera.h"
#include "frame/clocks.h"
#include "frame/sound.h"
#include "frame/stats.h"
#include "kitchen/coins.h"
#include "legacy/drops.h"
#include "legacy/level_objects.h"
#include "kitchen/shadows.h"
#include "legacy/weapon.h"
#include "legacy/xp_chain.h"
#include "characters/equip.h"
#include "wardrobe/items.h"
#include "wardrobe/unlocks.h"
#include "engine/gfx/sprite_handle.h"

namespace {
const engine::gfx::SpriteHandle kSprCharShadow("sprite_char_shadow");
const engine::gfx::SpriteHandle kSprCursorHandPoint1("sprite_cursor_hand_point_1");
}  // namespace

namespace {

using engine::kDegToRad;

engine::gfx::SpriteId Sprite(const char* name) { return engine::gfx::SpriteFind(name); }

double Wrap360(double a) {
  // fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270.
  a = std::fmod(a, 360);
  return a < 0 ? a + 360 : a;
}

// The look of a box by its kind: the icon, and the crate when it is not the default.
struct BoxLook {
  const char* kind;
  const char* icon;
  const char* crate;
};
constexpr BoxLook kBoxLooks[] = {
    {"weapon", "sprite_box_icon_gun", "sprite_box"},
    {"nades", "sprite_box_icon_nade", "sprite_box"},
    {"magnet", "sprite_box_icon_magnet", "sprite_box"},
    {"health", "sprite_box_icon_heart", "sprite_box"},
    {"coins", "sprite_box_icon_coin", "sprite_box_gold"},
    {"clothing", "sprite_box_icon_dress", "sprite_box_pink"},
};

constexpr double kNadeRange = 256;  // px of flight before the raise the caller adds
constexpr double kNadeSpeed = 10;
constexpr double kNadeGravity = 0.3;

// The game-wide value of an upgrade, a percentage; 0 for one the upgrade list does not hold, as
// with the crates upgrade of the old game, so a defeated enemy leaves no box.
double UpgradeGetValue(const std::string& ID) { return ObjUpgradeGetValue(nullptr, ID); }
// An XP drop record at the point.
void DropXp(double x, double y, int value) {
  Shadows* s = GetShadows();
  if (!s) return;
  // A full list loses its front record, the oldest, before the new one is added. A maxDrops of 0
  // or less means no cap.
  if (s->maxDrops > 0 && static_cast<int>(s->drops.size()) + 1 >= s->maxDrops)
    s->drops.erase(s->drops.begin());
  s->drops.push_back(DropStruct("xp", x, y, value));
}
// A grenade lobbed from the player along the angle, in degrees; none from a fallen player.
Projectile* ThrowNade(Player& player, double angle) {
  if (player.dead) return nullptr;
  Projectile* nade =
      SpawnProjectile("projectileThrowable", &player, player.x, player.y, kNadeRange, angle);
  nade->speed = kNadeSpeed;
  nade->pgrav = kNadeGravity;
  nade->rotate = true;
  nade->grounddestroy = true;
  // The grenade takes the thrower's ground line, so it lands at the player's depth in the scene.
  nade->ground = player.ground;
  nade->sprite = Sprite("sprite_box_icon_nade");
  return nade;
}

}  // namespace

// --- Box ---

void Box::OnCreate() {
  basex = x;
  basey = y;
  // The box starts 512 px above its landing spot, which basey keeps for the fall in OnStep.
  y = basey - 512;
  sprite = Sprite("sprite_box");
  // The look depends on ID, and the alarm puts that choice off by a step, so the creator can set
  // ID after the box is made.
  alarm[0] = 1;
}

void Box::OnAlarm(int n) {
  if (n != 0) return;
  for (const BoxLook& look : kBoxLooks) {
    // An ID that is not in the table keeps the sprite from OnCreate.
    if (ID != look.kind) continue;
    icon = Sprite(look.icon);
    sprite = Sprite(look.crate);
  }
  if (ID == "weapon") point = PlayerNeedsHelp();
}

void Box::OnStep() {
  if (!hide) {
    scale = std::min(1.0, scale + 0.1);
    // The timeout also runs during the fall, so time in the air counts towards it.
    if (--timeout <= 0) hide = true;
    const Camera* cam = GetCamera();
    // Without a camera the box counts as in view. viewPadd widens the view on all four sides, so a
    // box does not vanish while part of it still shows.
    inView = !cam || (x >= cam->vLeft - viewPadd && x <= cam->vRight + viewPadd &&
                      y >= cam->vTop - viewPadd && y <= cam->vBottom + viewPadd);
  } else {
    scale = reach(scale, 0, 0.15);
    if (scale <= 0) {
      engine::GetWorld().Destroy(this);
      return;
    }
  }
  if (!ready) {
    // In the air the box is drawn in front of nearly everything; after landing its depth follows
    // its ground position.
    depth = -99999;
    // The box moves by the speed of the step before and then gains 0.4, so the fall gets faster
    // until it passes basey and is set exactly on it.
    y += ySpeed;
    ySpeed += 0.4;
    if (y > basey) {
      y = basey;
      squish = 0.6;
      squished = true;
      // PlayerLootScan skips a box until this is set, so one still falling cannot be collected.
      ready = true;
      PlaySound("snd_punch", 0.2);
      PartCircle("psFront", x, y, "cloudParticle", 5);
    }
  } else if (inView) {
    // A box further down the screen gets a lower depth: a basey of 600 gives -10565, and 700 gives
    // -10665.
    depth = -10000 - basey + 35;
    if (const Misc* m = GetMisc()) bounce = m->boxBounce;
    if (squish > 0) {
      squish = std::max(0.0, squish - 0.05);
      if (squish == 0) squished = false;
    }
  }
  // What is added to the width is taken from the height. Right after landing, at scale 1 and
  // without bounce, a squish of 0.6 draws the box 1.6 wide and 0.4 high; it wears off by 0.05 a
  // step.
  xscale = scale - bounce + squish;
  yscale = scale + bounce - squish;
}

void Box::OnDraw() {
  using namespace engine::gfx;
  if (!inView) return;
  DrawSpriteExt(sprite, 0, x, y, xscale, yscale, 0, kWhite, 1);
  if (icon != kNoSprite)
    DrawSpriteExt(icon, 0, x, y - 30 * yscale, xscale + 0.2, yscale + 0.2, 0, kWhite, 1);
  const LevelControl* lc = GetLevelControl();
  // The pointing hand waits until the controls are learned, even when the box was marked at its
  // start.
  if (point && lc && lc->learnedTheControls) {
    const double lift = 10 * std::abs(GetMisc() ? GetMisc()->sin01 : 0);
    DrawSpriteExt(kSprCursorHandPoint1, 0, x, y - 70 - lift, 1.4, 1.4, 170,
                  kWhite, 1);
  }
}

void Box::OnDestroy() { PartCircle("psFront", x, y, "cloudParticle", 5); }

void Box::DumpFields(engine::Json& out) const {
  out["ID"] = ID;
  out["basex"] = basex;
  out["basey"] = basey;
  out["ready"] = ready;
  out["hide"] = hide;
  out["picked"] = picked;
  out["timeout"] = timeout;
}

// --- Drop ---

void Drop::OnCreate() {
  scaleTarget = 0.8 + 0.05 * RandInt(6);
  angle = ChooseRand(-10.0, -5.0, 0.0, 5.0, 10.0);
  // The random part spreads the ends, so drops made together need not vanish on the same step.
  timeout = 900 + 30 * RandInt(5);
}

void Drop::OnStep() {
  xscale = yscale = scale;
  if (!hide) {
    scale = reach(scale, scaleTarget, 0.1);
    if (--timeout <= 0) hide = true;
  } else {
    // A drop that timed out has no picker, so it shrinks where it lies. The same happens if the
    // picker is gone.
    if (const engine::Instance* p = picker.Get()) {
      const double dx = p->x - x, dy = p->y - y, dist = std::hypot(dx, dy);
      // The step is cut to the distance left, so the drop does not fly past its picker. At
      // distance 0 the move is skipped, as the direction would divide by zero.
      const double stepLen = std::min(moveSpd, dist);
      if (dist > 0) {
        x += dx / dist * stepLen;
        y += dy / dist * stepLen;
      }
      moveSpd = std::min(6.0, moveSpd + 1);
    }
    scale = reach(scale, 0, 0.1);
    if (scale <= 0) {
      engine::GetWorld().Destroy(this);
      return;
    }
  }
  // The short wait keeps PlayerLootScan from taking a drop the moment it appears.
  if (++step > 5) ready = true;
}

void Drop::OnDestroy() {
  // A drop that timed out goes without a sound.
  if (!picked) return;
  if (ID == "coin")
    PlaySound("snd_coin", ChooseRand(0.4, 0.5));
  else
    PlaySound("snd_click_pop", ChooseRand(0.4, 0.5, 0.6));
}

void Drop::DumpFields(engine::Json& out) const {
  out["ID"] = ID;
  out["value"] = value;
  out["hide"] = hide;
  out["picked"] = picked;
  out["ready"] = ready;
  out["timeout"] = timeout;
}

// --- Coin prop ---

void Coin::OnCreate() { depth = 2; }

void Coin::OnStep() {
  // Pull of 0.6 px a frame downward, added to the motion.
  double vx = speed * std::cos(direction * kDegToRad);
  // Angles count upward as positive while the screen's y grows downward, so the pull is subtracted
  // here and the vertical move below is subtracted from y.
  double vy = speed * std::sin(direction * kDegToRad) - 0.6;  // up positive
  speed = std::hypot(vx, vy);
  // At speed 0 there is no direction to compute, so the old one stays.
  if (speed > 0) direction = Wrap360(std::atan2(vy, vx) / kDegToRad);
  const int d = DirFromAngle(direction);
  angle -= d * speed * 2;
  // A nearly still coin is turned to the horizontal, keeping its side.
  if (speed < 1) direction = d < 0 ? 180 : 0;
  if (speed <= 2 && bounces > 1) alpha -= 0.1;
  x += speed * std::cos(direction * kDegToRad);
  y -= speed * std::sin(direction * kDegToRad);
  if (y > ground) {
    ++bounces;
    // On its first bounce such a coin is thrown back as if from a slope facing the player: the
    // angle is 60 when the player is to the right or there is none, and 120 when to the left. Flat
    // ground is 90. followspig keeps this to one time.
    if (trackPig && !followspig && bounces == 1) {
      const Player* p = engine::GetWorld().First<Player>();
      const int side = p && p->x < x ? -1 : 1;
      direction = Wrap360(BounceOffAngle(direction, 90 - 30 * side));
      followspig = true;
    } else {
      direction = Wrap360(BounceOffAngle(direction, 90));
      if (!coin) speed *= 0.8;
    }
    // Applies to both kinds, on top of the loss above: from a speed of 10 a coin leaves the bounce
    // at 8, another prop at 6.4.
    speed *= 0.8;
    // Set a little above the ground, so the next step does not start below it.
    y = ground - 4;
    // The speed is tested after the loss, so the last weak bounces are silent.
    if (coin && speed > 3 && soundPlay) PlaySound("snd_coin_drop2", ChooseRand(0.1, 0.2, 0.3, 0.4));
  }
  if (alpha < 0.2 || bounces > maxBounces) {
    burst = true;
    PartCircle("psFront", x, y, "pWhiteRectTiny", 6);
    engine::GetWorld().Destroy(this);
  }
}

void Coin::DumpFields(engine::Json& out) const {
  out["bounces"] = bounces;
  out["speed"] = speed;
  out["direction"] = direction;
}

// --- Pickup ---

void Pickup::OnCreate() {
  LevelObject::OnCreate();
  depth += 100;
  offset = -54;
  touchable = true;
  type = kLevelObjectPickup;
  ID = 0;
}

void Pickup::OnDraw() {
  using namespace engine::gfx;
  // The height is worked out from ground at each draw, so a y set elsewhere does not last.
  y = ground - 128;
  angle = 7 * (GetMisc() ? GetMisc()->sin01 : 0);
  DrawSpriteExt(kSprCharShadow, 0, x, ground - 48, 0.4, 0.4, 0, kWhite, 1);
  DrawSelf();
}

// --- pick-up functions ---

namespace {
// The ground record and the drop object are picked up alike.
template <typename D>
void PickUp(Player& player, D& drop) {
  // Clearing active keeps PlayerLootScan from taking the drop a second time. Nothing is destroyed
  // here: a Drop sees hide in its OnStep, flies to the picker and shrinks.
  drop.active = false;
  drop.hide = true;
  drop.picked = true;
  drop.picker = engine::Ref<engine::Instance>(&player);
  drop.pickDist = std::hypot(drop.x - player.x, drop.y - player.y);
}
}  // namespace

void PlayerPickUpDrop(Player& player, DropRecord& drop) { PickUp(player, drop); }
void PlayerPickUpDrop(Player& player, Drop& drop) { PickUp(player, drop); }

// Differs from PickUp in two ways: the record swells by 0.4 before it goes, and active is left as
// it is.
void PlayerPickUpDropStruct(Player& player, DropRecord& drop) {
  drop.hide = true;
  drop.scale += 0.4;
  drop.picked = true;
  drop.pickDist = std::hypot(drop.x - player.x, drop.y - player.y);
  drop.picker = engine::Ref<engine::Instance>(&player);
}

void PlayerMagnetDrops(Player& player) {
  PlaySound("snd_shimmer", 0.5);
  Shadows* s = GetShadows();
  if (!s) return;
  // Only the records in the Shadows list are pulled in; Drop objects are not part of it.
  for (DropRecord& d : s->drops) {
    PlayerPickUpDrop(player, d);
    // A random start speed for each keeps the records from arriving all at once.
    d.speed = RandInt(400) / 100.0;
  }
}

void DropWasPicked(DropRecord& drop) {
  // The picker may be gone by now. Coins are still added to the totals then, only without the pop,
  // while XP needs a player to go to and is not given.
  auto* picker = dynamic_cast<Player*>(drop.picker.Get());
  if (drop.ID == "coin") {
    if (picker) PopCoins(picker->basex, picker->basey - 32, drop.value);
    StatChange("coins", drop.value);
    StatChange("coinsCollected", drop.value);
  } else if (drop.ID == "xp" && picker) {
    StatXpAdd(*picker, drop.value);
  }
  StatUpdateStrings();
  if (!drop.sfx.empty()) PlaySound(drop.sfx, 0.5);
}

void PlayerPickupBox(Player& player, Box& box) {
  PlaySound("snd_machine", 0.5);
  // One pick-up removes the pointing hand from all boxes, not just from this one.
  engine::GetWorld().Each<Box>([](Box& b) { b.point = false; });
  // Cleared before the rewards, so a later scan cannot open the same box again while it shrinks.
  box.active = false;
  box.hide = true;
  box.scale += 0.4;
  box.picked = true;
  if (box.ID == "health") {
    PlaySound("snd_shimmer", 0.5);
    StatHpChange(player, std::ceil(player.hpMax / 10));
  } else if (box.ID == "coins") {
    // The 5 is listed twice, which makes it twice as likely as 10 or 15.
    const int amount = ChooseRand(5, 5, 10, 15);
    PopCoins(player.basex, player.basey - 32, amount);
    StatChange("coins", amount);
    StatChange("coinsCollected", amount);
    PlaySound("snd_coin", 0.5);
  } else if (box.ID == "magnet") {
    PlayerMagnetDrops(player);
  } else if (box.ID == "nades") {
    // Six grenades leave in a ring, 60 degrees apart. Each flies 5 px further than the one before,
    // from 256 to 281 px, so they do not all end at the same distance. A fallen player throws
    // none, hence the null test.
    for (int k = 0; k < 6; ++k)
      if (Projectile* nade = ThrowNade(player, 60.0 * k)) nade->distance += 5 * k;
  } else if (box.ID == "clothing") {
    // Only empty slots are collected, so the reward does not replace something worn. With all
    // three filled, or no reward found, the player gets no item but the box still counts as
    // opened.
    std::vector<std::string> free;
    for (const char* slot : {"head", "pants", "glasses"})
      if (!ItemInSlotForPlayer(player, slot)) free.emplace_back(slot);
    if (!free.empty()) {
      const std::string& slot = free[static_cast<std::size_t>(RandInt(static_cast<int>(free.size()) - 1))];
      if (const Json* item = ItemFindReward(slot)) {
        const std::string id = engine::JsonString(*item, "itemId");
        StatInc("itemsBought");
        ItemUnlock(id, true);
        ItemEquip(player, id);
      }
    }
  }
  StatUpdateStrings();
  StatInc("crates");
}

void PlayerLootScan(Player& player) {
  engine::World& w = engine::GetWorld();
  const double range = player.pickupRange;
  w.Each<Box>([&](Box& b) {
    // A box has to be nearer than a drop: at a pickupRange of 100 it opens within 75 px. Both are
    // measured from the player's base point.
    if (b.active && b.ready &&
        std::hypot(b.x - player.basex, b.y - player.basey) <= range * 0.75)
      PlayerPickupBox(player, b);
  });
  w.Each<Drop>([&](Drop& d) {
    if (d.active && d.ready && std::hypot(d.x - player.basex, d.y - player.basey) <= range)
      PlayerPickUpDrop(player, d);
  });
}

int BoxesInView(const std::string& kind) {
  int n = 0;
  engine::GetWorld().Each<Box>([&](Box& b) {
    // Hidden boxes are already picked or timed out and are just shrinking, so they do not count.
    if (b.ID == kind && b.inView && !b.hide) ++n;
  });
  return n;
}

void DropOnDeath(Character& c) {
  const double boxChance = UpgradeGetValue("crates") + c.boxBonusChance;
  const LevelControl* lc = GetLevelControl();
  // No box falls during wave index 0 or without a LevelControl. The coin is tried when no box
  // came, so one defeat does not give both.
  if (lc && lc->waveInfo.index > 0 && chance(boxChance)) {
    DropBox(c.boxDropId);
  } else if (chance(c.coinChance)) {
    DropCoin(c.x, c.y, 1);
  }
  const int parts = c.xpDrops + RandInt(2);
  const double start = RandInt(360);
  for (int k = 0; k < parts; ++k) {
    // The parts share a full turn evenly from a random start: four parts from 30 degrees lie at
    // 30, 120, 210 and 300. With no parts the loop does not run, so the division by zero is not
    // reached.
    const double angle = start + k * 360.0 / parts;
    const double dist = 35 + RandInt(60);
    DropXp(c.x + dist * std::cos(angle * kDegToRad), c.y - dist * std::sin(angle * kDegToRad), 1);
  }
}

double DropPopCoinsCount(double count, double buffPercent) {
  // Rounds up, so even a small bonus adds a whole coin: 3 coins at 10 percent are 3.3 and become
  // 4. Without a bonus a whole count stays as it is.
  return std::ceil(count + count * buffPercent / 100);
}

engine::Instance* DropPopCoins(double x, double y, double count) {
  const Player* p = engine::GetWorld().First<Player>();
  // The bonus is that of the first player in the world; with no player the count goes through
  // without one.
  const double buff = p ? BuffValue(*p, "propCoinDrop") : 0;
  return PopCoins(x, y + 32, DropPopCoinsCount(count, buff));
}
