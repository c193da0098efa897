/*
 * Runs the floor plates from locked, through an optional teaser, to open and finally bought. A
 * repeating alarm calls ZoneCheckLocks, which opens a plate when its requirements are met. While a
 * plate is open, the begin and end steps drive its triggers. ZonePurchased does the plate's work,
 * clears the triggers and sets destroy, after which OnEndStep plays the shrinking and removes the
 * instance. Coins thrown by DropInZone wait in drops and move only while OnDrawEnd draws them.
 */
#include "kitchen/zones.h"

#include <algorithm>
#include <cmath>

#include "characters/character.h"
#include "characters/chef.h"
#include "characters/knockback.h"
#include "frame/particles.h"
#include "characters/sleep.h"
#include "customers/minion.h"
#include "engine/gfx/draw.h"
#include "frame/clocks.h"
#include "frame/game.h"
#include "frame/sound.h"
#include "frame/stats.h"
#include "kitchen/coins.h"
#include "kitchen/item.h"
#include "kitchen/map.h"
#include "kitchen/triggers.h"

namespace {
constexpr double kZoneSize = 240;
constexpr int kLockCheckFirst = 60;
constexpr int kLockCheckEvery = 30;

double Sin01() {
  const Misc* m = GetMisc();
  return m ? m->sin01 : 0.0;
}

SpriteId Sprite(const char* name) { return engine::gfx::SpriteFind(name); }
}  // namespace

void Zone::OnCreate() {
  Interactive::OnCreate();
  type = kZoneInput;  // unless the spawner says otherwise
  icon = engine::gfx::kNoSprite;
  ObjectSetSize(*this, kZoneSize, kZoneSize, true);
  // A width of 240 gives a scale of 0.96.
  scale = width / 250;
  alarm[0] = kLockCheckFirst;
}

void Zone::OnAlarm(int n) {
  if (n != 0) return;
  ZoneCheckLocks(*this);
  // The alarm is set again on each run, because the lock check has to repeat for as long as the
  // zone exists.
  alarm[0] = kLockCheckEvery;
}

// The two requirement lists are tested one after the other, so a zone that meets both goes from
// locked to open in a single call. Without teaser requirements there is no teaser stage. The
// scaleMod values are only starting points: OnEndStep brings them back to 1, so a teaser grows in
// and an opened plate settles down from 1.3.
void ZoneCheckLocks(Zone& z) {
  if (!z.enabled && !z.destroy) {
    if (!z.isTease && !z.teaseReqs.empty() && ReqsAreMet(z.teaseReqs)) {
      z.isTease = true;
      z.scaleMod = 0.4;
      ZoneClearArea(z);
      PlaySound("snd_whoosh", 0.1);
    }
    if (ReqsAreMet(z.reqs)) {
      z.isTease = false;
      z.enabled = true;
      z.scaleMod = 1.3;
      // The worker for hire is placed asleep beside the plate and remembered in targetObj, so that
      // ZonePurchased wakes this one instead of spawning a second.
      if (z.ID == "hiringZone" && z.targetId.is_string()) {
        Minion* m = SpawnMinion(z.col - 2.5, z.row + 0.5, z.targetId.get<std::string>());
        m->isHired = false;
        CharSleep(*m);
        z.targetObj = engine::Ref<Character>(m);
      }
      PartCircle("psFront", z.x, z.y, "starParticleSmall", 7);
      PlaySound("snd_coin_drop", 0.1);
      // The coin lands at one of four diagonal spots 150 from the centre on both axes, clear of
      // the plate, which reaches only 120.
      const double sx = engine::Rng().IntRange(0, 1) == 0 ? -1 : 1;
      const double sy = engine::Rng().IntRange(0, 1) == 0 ? -1 : 1;
      if (Item* coin = SpawnItemAtPosition(z.x + 150 * sx, z.y + 150 * sy, "coin")) coin->value = 5;
    }
  } else if (ZoneType(z) == kZoneUpgrade) {
    // The icon follows the purse only at each alarm, so it can lag up to 30 frames behind the
    // balance.
    z.icon = CoinsAvailable(50) ? z.iconActive : z.iconInactive;
  }
}

void Zone::OnBeginStep() {
  // Preparing takes place on every third value of actStep, which OnEndStep advances, while
  // finalizing is done in each end step of an open plate.
  if (actStep % 3 == 0) StationTriggersPrepare(*this);
}

void Zone::OnEndStep() {
  if (!GameRunning()) return;
  // The bounds come from the fixed size, not from scale, so the grow and shrink animations don't
  // move them.
  const double half = kZoneSize / 2;
  left = x - half;
  right = x + half;
  top = y - half;
  bottom = y + half;
  inView = InView(x, y, -kZoneSize);
  if (destroy && destroyIn > 0) {
    angle += 5;
    scale = reach(scale, 0, 0.05);
    // The return matters: nothing below may run for an instance just handed to Destroy. From 30,
    // the plate turns 5 degrees in each of 30 steps, 150 in all.
    if (--destroyIn <= 0) {
      engine::GetWorld().Destroy(this);
      return;
    }
  } else {
    scaleMod = reach(scaleMod, 1, 0.05);
  }
  canDraw = inView && (enabled || isTease) && (!InSelectMode() || ZoneType(*this) == kSelectZone);
  // canDraw is settled before the triggers fire, so a callback that changes the zone shows in it
  // from the next end step.
  if (visible && enabled && !destroy) StationTriggersFinalize(*this);
  drawIcon = canDraw && icon != engine::gfx::kNoSprite && !isTease;
  if (canDraw) bgBonusScale = reach(bgBonusScale, bgBonusScaleTarget, 0.025);
  // A chef stepping off an advert zone may ask again on the next visit.
  if (!playerInside) adAsked = false;
  ++actStep;
}

// The ground layer draws every zone's plate, icon, lock and price in one pass (DrawZones).
void Zone::OnDraw() {}

void Zone::OnDrawEnd() {
  if (!drawDrops) return;
  const double wave = Sin01();
  // Walking backwards lets a landed coin be erased without skipping the one that follows it. Each
  // coin is still drawn once at its landing height before it goes.
  for (std::size_t i = drops.size(); i-- > 0;) {
    CoinDropAnim& d = drops[i];
    d.x += (d.tx - d.x) * 0.1;
    // The speed starts negative, so a coin rises first. From -10, with 0.8 added per draw, it
    // climbs for 13 draws, about 68 units, and then falls.
    d.y += d.speed;
    d.speed += 0.8;
    d.scale = reach(d.scale, d.scaleMax, 0.2);
    if (d.y >= d.yTarget) {
      d.y = d.yTarget;
      d.done = true;
    }
    engine::gfx::DrawSpriteExt(d.sprite, 0, d.x, d.y, d.scale, d.scale * wave, d.angle,
                               engine::gfx::kWhite, 1);
    if (d.done) drops.erase(drops.begin() + static_cast<std::ptrdiff_t>(i));
  }
  drawDrops = !drops.empty();
}

const char* ZoneStateName(const Zone& z) {
  // Bought is tested first because a bought zone keeps its enabled flag while it shrinks.
  if (z.destroy) return "bought";
  if (z.enabled) return "open";
  return z.isTease ? "teaser" : "locked";
}

void Zone::DumpFields(engine::Json& out) const {
  Interactive::DumpFields(out);
  out["type"] = type;
  out["col"] = col;
  out["row"] = row;
  out["price"] = price;
  out["paid"] = paid;
  out["priceType"] = priceType;
  out["targetId"] = targetId;
  out["targetLevel"] = targetLevel;
  out["enabled"] = enabled;
  out["isTease"] = isTease;
  out["state"] = ZoneStateName(*this);
  out["reqs"] = static_cast<int>(reqs.size());
  out["reqsMet"] = ReqsAreMet(reqs);
  // An empty list reports false, in line with ZoneCheckLocks, which shows no teaser without teaser
  // requirements.
  out["teaseReqsMet"] = !teaseReqs.empty() && ReqsAreMet(teaseReqs);
}

int ZoneType(const GameObject& zone) { return zone.type.NumberOr(-1); }

void DropInZone(Zone& zone, const Character& chr) {
  CoinDropAnim d;
  d.x = chr.x;
  d.y = chr.basey;
  // Subtracting two draws spreads the coins up to 20 to either side and favours the middle.
  d.tx = zone.x + static_cast<double>(engine::Rng().IntRange(0, 20) - engine::Rng().IntRange(0, 20));
  d.yTarget = zone.bottom - 30 - static_cast<double>(engine::Rng().IntRange(0, 10));
  d.speed = -10 - static_cast<double>(engine::Rng().IntRange(0, 2));
  d.sprite = Sprite("sprite_zone_coin");
  zone.drops.push_back(d);
  // OnDrawEnd returns at once while this flag is off, so code that adds to drops must set it too.
  zone.drawDrops = true;
}

GameObject* GameObjectByUid(int uid) {
  GameObject* found = nullptr;
  engine::GetWorld().Each<GameObject>([&](GameObject& o) {
    // The walk isn't cut short at a match, so the test on found is what keeps the first one.
    if (!found && o.uid == uid) found = &o;
  });
  return found;
}

GameObject* ObjectFindById(const engine::Json& targetId, int targetType, const Character* chr) {
  if (targetType == kTargetChef) {
    GameObject* found = nullptr;
    // Without a character the search is for the chef with index 0.
    const int index = chr ? chr->index : 0;
    engine::GetWorld().Each<Player>([&](Player& p) {
      if (!found && p.index == index) found = &p;
    });
    return found;
  }
  if (!targetId.is_number()) return nullptr;
  return GameObjectByUid(targetId.get<int>());
}

void ZonePurchased(Zone& zone) {
  if (!zone.destroy) {
    TriggersClear(zone);
    PlaySound("snd_kaching", 0.3);
    const int type = ZoneType(zone);
    const std::string target = zone.targetId.is_string() ? zone.targetId.get<std::string>() : "";
    if (type == kZonePurchase) {
      if (SpawnStation(zone.col, zone.row, target, zone.targetLevel)) StationDiscover(target);
    } else if (type == kZoneHiring) {
      // The sleeping worker may be missing or of another kind, so it is checked before the cast,
      // and a new one is spawned if it can't be used.
      Character* worker = zone.targetObj.Get();
      Minion* m = worker && worker->IsA<Minion>() ? static_cast<Minion*>(worker) : nullptr;
      if (!m) m = SpawnMinion(zone.col, zone.row, target, zone.targetLevel);
      StatInc("workersHired");
      m->isHired = true;
      CharWakeUp(*m);
      if (Zone* up = SpawnUpgradeZone(zone.col, zone.row, m->uid, kTargetCharacter)) {
        // The upgrade zone appears on the very cell of the bought plate, so its triggers wait 90
        // instead of the default 30, to keep it from firing straight away.
        for (const auto& t : up->triggers) {
          t->isWaiting = true;
          t->wait = 90;
        }
      }
      KnockbackChar(Player::StaticKind(), 270, 10, 7);
    }
    zone.scale += 0.3;
    zone.destroy = true;
    zone.destroyIn = 30;
  }
  AdsShowBreakIfAvailable("resume");
  StatInc("zonesPurchased");
}
