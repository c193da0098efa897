/*
 * Carries out what a fired trigger means. trigger_detail::Finalize calls the trigger's callback
 * with the owner, one character and the trigger, so one firing may run it for several characters
 * in turn. For stations and zones the role in trigger.type picks the step: joining an input,
 * handing over a good, picking one up, paying or upgrading. Goods move through the bag and station
 * functions, coins through ZonePay.
 */
#include "kitchen/trigger_callbacks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "characters/character.h"
#include "customers/guest.h"
#include "customers/select_mode.h"
#include "frame/squish.h"
#include "progress/tasks.h"
#include "frame/ads.h"
#include "frame/portal.h"
#include "frame/sound.h"
#include "kitchen/bag.h"
#include "kitchen/breakdown.h"
#include "kitchen/coins.h"
#include "kitchen/converter.h"
#include "kitchen/pickup.h"
#include "kitchen/station_io.h"
#include "kitchen/triggers.h"
#include "kitchen/zones.h"
#include "characters/equip.h"

namespace {

SpriteId Sprite(const char* name) { return engine::gfx::SpriteFind(name); }

// Rounded and held at 0 or above: with 0.5 left to pay, a step of 1 overshoots and the label still
// shows 0.
std::string PriceLeft(const Zone& z) {
  return std::to_string(static_cast<long long>(std::llround(std::max(0.0, z.price - z.paid))));
}

// One firing of a purchase or hiring zone: one rewarded advert, or 1 or 5 coins.
void ZonePay(Zone& zone, Character& chr) {
  if (zone.priceType == kPriceAdvert) {
    // One advert per visit: the chef must step off before the zone asks again.
    if (zone.adAsked) return;
    // Set before the check for a video, so a visit without one shows the bubble once and not at
    // each firing.
    zone.adAsked = true;
    QeloEvent("rewarded", "piggy-bank");
    if (AdsHasRewardedVideo()) {
      AdsShowRewarded("zone", zone.Id());
    } else {
      CharShowBubble(chr, Sprite("sprite_ad_clapper"), 60);
    }
    return;
  }
  if (!CoinsAvailable(1)) {
    CharShowBubble(chr, Sprite("sprite_item_coin"), 120);
    return;
  }
  const double due = zone.price - zone.paid;
  // A price of 20 is paid by 1 up to 11, by 5 to 16, then by 1 again since only 4 is due: 16
  // firings. The step of 5 needs more than 5 due, so it cannot overpay.
  const double step = zone.paid > 10 && due > 5 && CoinsAvailable(5) ? 5 : 1;
  zone.paid += step;
  CoinsChange(-step);
  PlaySound("snd_coin_drop2", 0.1);
  DropInZone(zone, chr);
  zone.priceStr = PriceLeft(zone);
  // A price of 0 counts as complete, which avoids dividing by zero.
  const double progress = zone.price > 0 ? zone.paid / zone.price : 1;
  GameTasksUpdate(kTaskStationCount, zone.targetId, progress);
  GameTasksUpdate(kTaskWorkerHired, zone.targetId, progress);
  if (zone.paid >= zone.price) ZonePurchased(zone);
}

void ClearGoal(Character& chr) { CharSetGoal(chr, std::nullopt); }

}  // namespace

void StationTriggerActivated(GameObject& station, Character& chr, Trigger& trigger) {
  switch (trigger.type) {
    case kRoleEnter:
      if (StationAcceptsChar(station, chr)) {
        StationAddObjectToInputs(station, CharTypeOf(chr), chr);
      } else {
        // It chooses again.
        chr.actionDelay = 30;
        ClearGoal(chr);
      }
      break;
    case kRoleHandOver:
      if (PlayerHasItemForStation(chr, station) && StationTakeItemFomChar(station, chr))
        PlaySound("snd_click_pop", 0.1);
      break;
    default:
      if (PlayerCanPickItem(chr)) PlayerTakeItemFromStation(chr, station);
      break;
  }
}

void ZoneTriggerActivated(GameObject& owner, Character& chr, Trigger& trigger) {
  if (!owner.IsA<Zone>()) return;
  Zone& zone = static_cast<Zone&>(owner);
  if (zone.destroy) return;  // bought earlier in this pass: nobody pays twice
  switch (trigger.type) {
    case kRoleHandOver: {
      engine::Instance* target = zone.owner.Get();
      if (target && target->IsA<GameObject>())
        StationTakeItemFomChar(static_cast<GameObject&>(*target), chr);
      break;
    }
    case kRoleOwnCallback:
      // Add gives zone triggers this very function as callback; without the comparison the call
      // would repeat itself without end.
      if (trigger.callback && trigger.callback != &ZoneTriggerActivated)
        trigger.callback(zone, chr, trigger);
      break;
    case kRoleUpgrade:
      if (GameObject* target = ObjectFindById(zone.targetId, zone.targetType, &chr))
        EnterSelectMode(chr, *target, zone);
      zone.bouncy = false;
      break;
    case kRolePay:
      ZonePay(zone, chr);
      break;
    default:
      break;
  }
}

void RepairTriggerActivated(GameObject& station, Character& chr, Trigger& trigger) {
  Squish(station, 0.1);
  CharSetHappyFace(chr, 62);
  CharTakeSpecialItem(chr, "wrench", 62, trigger.limit == 1);
  PlaySound("snd_shield", 0.1);
  // A limit of 3 goes to 2, 1 and 0, and the third call repairs. A limit of 0 is not counted down.
  // The trigger is removed last, and Finalize keeps it alive until its own pass is done with it.
  if (trigger.limit > 0 && --trigger.limit == 0 && station.IsA<Station>()) {
    StationRepair(static_cast<Station&>(station));
    StationRemoveTrigger(static_cast<Station&>(station), &trigger);
  }
}

void WorkstationZoneTriggered(GameObject& zone, Character& chr, Trigger&) {
  // No map places a work zone; kept for completeness.
  engine::Instance* target = zone.owner.Get();
  if (!target || !target->IsA<Station>()) return;
  Station& station = static_cast<Station&>(*target);
  if (StationTakeItemFomChar(station, chr)) return;
  // Reached when no good was handed over: an idle converter that can process its inputs gains 20
  // stateTime per call.
  if (station.IsA<Converter>() && station.state == kConverterIdle &&
      static_cast<Converter&>(station).canProcessInputs) {
    station.stateTime += 20;
    if (zone.IsA<Zone>()) CharTakeSpecialItem(chr, static_cast<Zone&>(zone).item, 30);
  }
}
