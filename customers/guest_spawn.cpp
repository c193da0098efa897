/*
 * Prepares a customer for one life, whether the instance is new or comes from the pool. SpawnGuest
 * raises the guestsSpawned count first, because the VIP choice, the clothes and the early-guest
 * flag all depend on it. It then clears the last life, sets the body and outfit, and ends with
 * GuestSetup, which gives the order, goal, trigger and mover.
 */
#include "customers/guest_spawn.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "characters/kinds.h"
#include "frame/particles.h"
#include "characters/rig.h"
#include "customers/guest.h"
#include "customers/guest_control.h"
#include "progress/level_control.h"
#include "customers/mover.h"
#include "engine/core/log.h"
#include "frame/game.h"
#include "frame/pool.h"
#include "frame/stats.h"
#include "kitchen/bag.h"
#include "kitchen/triggers.h"
#include "characters/equip.h"

namespace {

int R(int lo, int hi) { return static_cast<int>(engine::Rng().IntRange(lo, hi)); }

constexpr std::array<const char*, 4> kVipOutfit{"tophat", "itemJacket", "itemMonocle",
                                                "itemGoldChain"};
constexpr std::array<const char*, 5> kEarlyAccessories{"nerdGlasses", "itemHoboHat", "hardhat",
                                                       "itemCuteEyes", "heartGlasses"};
// Dress picks from this table with R(0, 20), so a change in its length needs a change there.
constexpr std::array<const char*, 21> kAccessories{
    "nerdGlasses", "itemAviators",  "itemJacket",  "itemHoboHat",    "itemHotdog",
    "itemAfro",    "policeSiren",   "itemKingsCrown", "itemHatWig",  "policeHat",
    "santaHat",    "elfCoat",       "itemCuteEyes", "heartGlasses",  "itemMankini",
    "tavikOutfit", "tavikHair",     "itemSwimTrunks", "itemSlickWig", "itemSailorHat",
    "itemSailorJacket"};

// The first two customers are never VIPs. From the third on a request is met at once; otherwise
// customers 10, 15, 20 and so on have a one in three chance.
bool VipDue(int n) {
  if (n < 3) return false;
  const GuestControl* gc = GetGuestControl();
  if (gc && gc->needsVipSpawn) return true;
  return n > 5 && n % 5 == 0 && R(0, 2) == 0;
}

void Dress(Guest& g) {
  if (g.isVip) {
    for (const char* item : kVipOutfit) ItemEquip(g, item);
    return;
  }
  if (R(0, 3) == 0) return;  // one in four goes plain
  // The count already includes this customer, so the first four draw from the small table.
  if (StatRun("guestsSpawned") < 5)
    ItemEquip(g, kEarlyAccessories[static_cast<std::size_t>(R(0, 4))]);
  else
    ItemEquip(g, kAccessories[static_cast<std::size_t>(R(0, 20))]);
}

// What a customer back from the pool must not keep from its last life.
void ResetLife(Guest& g, double x, double y) {
  // Current, previous and spawn positions are set alike, so no movement is left over from where
  // the last life ended.
  g.basex = g.basexp = g.spawnx = x;
  g.basey = g.baseyp = g.spawny = y;
  g.isGameRunning = GameRunning();
  InventoryEmpty(g);
  g.inputs.clear();
  g.spent = 0;
  g.waited = 0;
  g.isRoaming = true;
  g.mSpeedMax = 3 + 0.1 * R(0, 5);
  g.mSpeed = 0;
  g.placeBdir = R(0, 1) == 0 ? -1 : 1;
  g.drawOrderInfo = false;
  g.step = 0;
  g.dead = false;
  g.kb = false;
  g.kbPower = 0;
  g.kbRoll = 0;
  g.altitude = 0;
  g.altSpeed = 0;
  g.isMidAir = false;
  g.bubble.reset();
  g.hasBubble = false;
  g.pointOfInterest.Reset();
}

}  // namespace

Guest* SpawnGuest(double x, double y) {
  const int n = static_cast<int>(StatInc("guestsSpawned"));
  Guest* g = InstanceCreate<Guest>(x, y);
  g->index = n;
  g->isVip = false;
  ResetLife(*g, x, y);
  RigInit(*g);
  CharSet(*g, n < 3 || R(0, 1) == 0 ? "bunny" : "bear");
  if (VipDue(n)) {
    g->isVip = true;
    // Any VIP uses up a waiting request, also one that came by chance.
    if (GuestControl* gc = GetGuestControl()) gc->needsVipSpawn = false;
  }
  RigUpdateOutfit(*g);
  Dress(*g);
  PartCircle("psFront", x, y, "cloudParticle", 7);
  GuestSetup(*g);
  return g;
}

void GuestSetup(Guest& guest) {
  guest.earlyGuest = StatRun("guestsSpawned") < 5;
  guest.visible = true;
  guest.actionDelay = 0;
  guest.maxWait = 60;
  CharClearBag(guest);
  CharSetGoal(guest, std::nullopt);
  guest.station.Reset();
  guest.hasOrder = false;
  guest.order = Order();
  guest.goalIndex = kGoalEntrance;
  // A customer back from the pool refills its own trigger's record, with the room its lists had.
  static const ProximityTrigger kFresh(150, 10, 0, 0);
  static const std::vector<int> kChefsAndWorkers{kCharChef, kCharWorker};
  std::shared_ptr<Trigger> own;
  // The old record is reused only when it is the sole trigger, nobody else holds it and its kind
  // and shape match; a shared one would change under its other holder.
  if (guest.triggers.size() == 1 && guest.triggers[0] && guest.triggers[0].use_count() == 1 &&
      guest.triggers[0]->trigger == kFresh.trigger && guest.triggers[0]->shape == kFresh.shape) {
    own = std::move(guest.triggers[0]);
    *own = kFresh;
  } else {
    own = std::make_shared<ProximityTrigger>(kFresh);
  }
  // The record is held in own while the list is cleared, and is then added back.
  TriggersClear(guest);
  StationAddTrigger(guest, std::move(own), kRoleOwnCallback, kChefsAndWorkers).callback =
      &GuestTriggerActivated;
  MoverCreate(guest);
}

void GuestControlSetSpawnAlarm(int frames) {
  GuestControl* gc = GetGuestControl();
  // A missing controller is made only while a level control exists; otherwise the call does
  // nothing.
  if (!gc && GetLevelControl()) {
    // A level is being laid out with nobody to send customers in.
    engine::LogOnce("GuestControl:missing",
                    "GuestControlSetSpawnAlarm: no customer controller; one is made now");
    gc = GuestControlCreate();
  }
  if (gc) gc->alarm[1] = frames;
}
