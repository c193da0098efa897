/*
 * Takes a customer's order from eating to payment and sends the customer away. GuestOrderUpdate
 * advances the order by its timeout, and after paying either points the customer at the tip jar or
 * calls CharLeave. The trigger callbacks finish the visits that end at a tip jar or a shopping
 * stand, each paying through GuestPay where money is due, and the table callback hands food to a
 * seated customer. All the ways out go through CharLeave, whose waypoint ends in GuestExitReached.
 */
#include "customers/order_callbacks.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "characters/character.h"
#include "characters/equip.h"
#include "customers/guest.h"
#include "customers/mover.h"
#include "customers/orders.h"
#include "frame/camera.h"
#include "frame/sound.h"
#include "kitchen/bag.h"
#include "kitchen/coins.h"
#include "kitchen/item.h"
#include "kitchen/pickup.h"
#include "kitchen/stacks.h"
#include "kitchen/station_io.h"
#include "kitchen/triggers.h"
#include "progress/boosts.h"
#include "progress/upgrades.h"

namespace {

SpriteId Sprite(const char* name) { return engine::gfx::SpriteFind(name); }

void ClearGoal(Character& chr) { CharSetGoal(chr, std::nullopt); }

}  // namespace

void GuestPay(Guest& guest, double amount) {
  // The upgrade is a percentage, the boost a fraction. An amount of 10 with an upgrade of 15 and a
  // boost of 1 gives 11.5, rounded to 12, then 24. The boosted sum is not rounded again.
  const double boost = BoostGetValue(nullptr, "income");
  const double bonus = amount * ObjUpgradeGetValue(nullptr, "income") * 0.01;
  const double final = std::round(amount + bonus);
  const double boosted = final + final * boost;
  PlaySound("snd_coin_drop", 0.3);
  CoinsPlaceToCashZone(boosted, guest.x, guest.y);
  PopCoins(guest.x, guest.y - 60, boosted, boost > 0);
}

void GuestOrderUpdate(Guest& guest) {
  if (!guest.hasOrder || !guest.station) return;
  Order& order = guest.order;
  if (order.state == kOrderEating) {
    // The timeout counts down only once the bag is empty, so eating cannot end with food left.
    if (guest.bag.items.empty() && --order.timeout <= 0) {
      order.state = kOrderEaten;
      order.timeout = guest.earlyGuest ? 10 : 60 + 5 * static_cast<int>(engine::Rng().IntRange(0, 6));
    }
  } else if (order.state == kOrderEaten && guest.goalIndex != kGoalLeaving && guest.goalIndex != kGoalTipJar) {
    if (--order.timeout <= 0) {
      order.state = kOrderPaid;
      GuestPay(guest, guest.isVip ? order.price * 2 : order.price);
      guest.spent = order.price;
      guest.waited = order.waitTime;
      // Only a customer who paid something and was served within its patience goes on to tip.
      if (guest.spent > 0 && order.waitTime <= order.patience) {
        guest.goalIndex = kGoalTipJar;
        CharShowBubble(guest, Sprite("sprite_station_icon_tip_jar"), 60);
      } else {
        CharLeave(guest, true);
      }
    }
  }
}

void CharRemoveFromStations(Guest& guest) {
  if (GameObject* s = guest.station.Get()) StationRemoveObjectFromInputs(*s, guest);
}

void CharLeaveTheStation(Guest& guest) { CharRemoveFromStations(guest); }

void CharLeave(Guest& guest, bool happy) {
  CharRemoveFromStations(guest);
  guest.goalIndex = kGoalLeaving;
  const Camera* cam = GetCamera();
  const double bottom = cam ? cam->gameBottom : 4096;
  const double side = engine::Rng().IntRange(0, 1) == 0 ? -300 : 300;
  // The point lies below the map's bottom edge, so the customer is out of the playing area when
  // the callback removes it.
  CharSetWaypoint(guest, Waypoint(guest.x + side, bottom + 300, nullptr, &GuestExitReached));
  if (happy) {
    CharSetHappyFace(guest, 300);
    CharShowBubble(guest, Sprite("sprite_emoji_happy"), 120);
  }
}

void TipTriggerActivated(GameObject&, Character& chr, Trigger&) {
  if (!chr.IsA<Guest>()) return;
  Guest& guest = static_cast<Guest&>(chr);
  // A tenth of what was spent, at least 1: 34 gives 3, and 4 gives 0.4, which rounds to 0 and is
  // lifted to 1.
  GuestPay(guest, std::max(1.0, std::round(guest.spent * 0.1)));
  CharLeave(guest, false);
  // Comes after CharLeave has set the exit waypoint, so the customer pauses 30 frames before
  // setting off.
  MoverWait(guest, 30);
  ClearGoal(guest);
}

void ShoppingTriggerActivated(GameObject& stand, Character& chr, Trigger&) {
  if (!chr.IsA<Guest>()) return;
  Guest& guest = static_cast<Guest&>(chr);
  Item* shown = nullptr;
  if (!stand.outputs.empty() && stand.outputs[0].stack) {
    if (ObjPos* place = StackFindTakenPosition(*stand.outputs[0].stack)) {
      GameObject* o = place->obj.Get();
      if (o && o->IsA<Item>()) shown = static_cast<Item*>(o);
    }
  }
  if (shown) {
    if (!PlayerPickupItem(guest, *shown)) return;  // tried again at the next firing
    ClearGoal(guest);
    GuestPay(guest, 10);
    CharLeave(guest, true);
    MoverWait(guest, 30);
    return;
  }
  // Nothing on display: the customer leaves without paying and without the happy face.
  ClearGoal(guest);
  CharLeave(guest, false);
  MoverWait(guest, 30);
}

// Here chr is the one bringing the food, not the customer; the customer is looked up in the stack
// of the table's input 2.
void TableTriggerActivated(GameObject& table, Character& chr, Trigger&) {
  const std::shared_ptr<Stack> seats = StationGetInputStack(table, 2);
  if (!seats) return;
  if (Guest* guest = GuestStackFindClosestForDelivery(chr, *seats))
    PlayerDeliverItemToGuest(chr, *guest);
}
