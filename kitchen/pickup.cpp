/*
 * Moves items from the ground or a station to a character. CharPickupItems finds one in range and
 * PlayerPickupItem sends it one of two ways: baggable goods enter the bag at once, others are
 * dragged to the character until PlayerPickupDraggedItem pays them out. Two countdowns in the bag
 * pace the search, and BagIsOnCooldown counts both down.
 */
#include "kitchen/pickup.h"

#include <cmath>

#include "characters/character.h"
#include "frame/particles.h"
#include "progress/boosts.h"
#include "customers/mover.h"
#include "engine/core/log.h"
#include "frame/clocks.h"
#include "frame/pool.h"
#include "frame/sound.h"
#include "frame/stats.h"
#include "kitchen/bag.h"
#include "kitchen/coins.h"
#include "kitchen/item.h"
#include "kitchen/stacks.h"
#include "kitchen/station_io.h"
#include "characters/equip.h"
#include "wardrobe/items.h"

namespace {
void MoveToward(Item& item, double tx, double ty, double amount) {
  const double dx = tx - item.basex, dy = ty - item.basey;
  const double dist = std::hypot(dx, dy);
  // Also avoids a division by zero; a step of 30 toward a point 20 away stops on it.
  if (dist <= 0) return;
  const double step = std::min(amount, dist);
  item.basex += dx / dist * step;
  item.basey += dy / dist * step;
}
}  // namespace

// Both windows are counted in calls. With pickupFreq 3, one call finds the bag open and the next
// three return true; the open call restarts the countdown even if nothing is then picked.
bool BagIsOnCooldown(Character& c) {
  Bag& bag = c.bag;
  if (bag.coinCooldown > 0) --bag.coinCooldown;
  if (bag.cooldown > 0) {
    --bag.cooldown;
    return true;
  }
  bag.cooldown = bag.pickupFreq;
  return false;
}

bool CharPickupItems(Character& c, const std::string& ID) {
  const bool bagOpen = !BagIsOnCooldown(c);
  const bool coinOpen = c.bag.coinCooldown == 0;
  if (!bagOpen && !coinOpen) return false;
  bool picked = false;
  // Takes the first match in world order, not the nearest; a refused item hops and the search goes
  // on.
  engine::GetWorld().Each<Item>([&](Item& item) {
    if (picked || !item.canBePicked || item.enterAnim) return;
    if (!ID.empty() && item.ID != ID) return;
    if (std::hypot(item.basex - c.x, item.basey - c.y) > item.pickupRadius) return;
    // An open bag window admits either sort of item; while it is closed, only a non-baggable one
    // passes, and only with the coin window open.
    if (!bagOpen && !(coinOpen && !item.isBaggable)) return;
    if (PlayerPickupItem(c, item))
      picked = true;
    else
      ItemBumpOffGround(item, 4);
  });
  return picked;
}

void ItemBumpOffGround(Item& item, double power) {
  item.enterAnim = true;
  item.canBePicked = false;
  item.yOff -= 10;
  item.dropSpd = -power;
}

bool PlayerPickupItem(Character& c, Item& item) {
  if (!PlayerCanPickItem(c, &item)) return false;
  PlaySoundSingle("snd_click");
  // Read before the pool parks it: removal frees its place already.
  std::shared_ptr<Stack> stack = item.stack;
  if (item.isBaggable) {
    PlayerAddItemToBag(c, item);
    InstanceRemove(&item);
  } else {
    // The next three calls of BagIsOnCooldown leave this above 0; the fourth reopens the coin
    // window.
    c.bag.coinCooldown = 4;
    PlayerStartDraggingItem(c, item);
  }
  StackRemoveObject(stack, item);
  return true;
}

void PlayerStartDraggingItem(Character& c, Item& item) {
  item.baseAngle = ChooseRand(5, 10, -5, -10);
  item.basex += RandInt(15) - RandInt(15);
  item.basey += RandInt(15) - RandInt(15);
  // Keeps CharPickupItems from choosing the item again while it flies.
  item.canBePicked = false;
  item.isDragged = true;
  item.target = engine::Ref<engine::Instance>(&c);
  MoveToward(item, c.x, c.y, 30);
  item.freezeFor = 2;
  item.scaleBump = 0.3;
  item.depth += 1000;
}

bool PlayerPickupDraggedItem(Character& c, Item& item) {
  if (!PlayerCanPickItem(c, &item)) return false;
  if (item.ID == "coin") {
    // Read before the count rises: with 13 coins picked, k is 3, giving 0.19 and 1.009.
    const int k = static_cast<int>(StatRun("coinsPicked")) % 10;
    PlaySound("snd_coin", 0.1 + 0.03 * k, 1 + 0.003 * k);
    CoinsChange(item.value);
    ItemEquip(c, ItemGetById("eyesDollars"), false, false, 30);
    StatInc("coinsPicked");
  } else if (item.ID == "gift") {
    const double gifts = StatInc("giftsPicked");
    const std::string boost =
        gifts <= 1 ? std::string("capacity") : ChooseRand("capacity", "income", "moveSpeed");
    BoostApply(boost == "income" ? nullptr : &c, boost);
    CharSetHappyFace(c, 30);
    PlaySound("snd_shimmer", 0.3);
  }
  PartCircle("psFront", item.x, item.y, "starParticle", 6);
  InstanceRemove(&item);
  return true;
}

std::optional<std::string> StationGetOutputItem(const GameObject& station) {
  for (const Output& out : station.outputs)
    if (out.count > 0) return out.ID;
  return std::nullopt;
}

bool PlayerTakeItemFromStation(Character& c, GameObject& station) {
  const std::optional<std::string> id = StationGetOutputItem(station);
  // The good leaves the station first, so a refused take leaves the bag unchanged. Room in the bag
  // is not tested here.
  if (!id || !StationTakeItemFromOutputs(station, *id)) return false;
  c.bag.items.emplace_back(*id);
  PlaySound("snd_click_pop", 0.1);
  PlayerBagChanged(c);
  CharPickedItemFromStation(c);
  return true;
}

void CharPickedItemFromStation(Character& c) {
  if (c.type == kCharWorker) MoverWait(c, 30);
}

void PlayerPickupFirstItem(Character& c, const std::string& id) {
  Item* found = nullptr;
  engine::GetWorld().Each<Item>([&](Item& item) {
    if (!found && item.ID == id) found = &item;
  });
  if (!found) {
    engine::LogOnce("pickup_first_" + id, "Pick-up: no \"" + id + "\" item to drag in");
    return;
  }
  // Goes straight to the pick-up, so neither distance nor the cooldown windows hold it back.
  PlayerPickupItem(c, *found);
}
