#include "kitchen/trigger_callbacks.h"

#include "characters/character.h"
#include "frame/sound.h"
#include "frame/standin.h"
#include "kitchen/bag.h"
#include "kitchen/station_io.h"
#include "kitchen/triggers.h"

namespace {

// waiting for: PlayerTakeItemFromStation (kitchen/pickup.h). One good of the first output that
// holds any goes straight into the bag.
void TakeFirstOutput(Character& chr, GameObject& station) {
  for (Output& out : station.outputs) {
    if (out.count <= 0) continue;
    const std::string good = out.ID;
    if (!StationTakeItemFromOutputs(station, good, 1)) return;
    CharAddItemToBag(chr, good);
    PlaySound("snd_click_pop", 0.1);
    PlayerBagChanged(chr);
    return;
  }
}

}  // namespace

void StationTriggerActivated(GameObject& station, Character& chr, Trigger& trigger) {
  switch (trigger.type) {
    case kRoleEnter:
      if (StationAcceptsChar(station, chr)) {
        StationAddObjectToInputs(station, CharTypeOf(chr), chr);
      } else {
        // It chooses again.
        chr.actionDelay = 30;
        chr.goal.reset();
        chr.hasGoal = false;
      }
      break;
    case kRoleHandOver:
      if (StationTakeItemFomChar(station, chr)) PlaySound("snd_click_pop", 0.1);
      break;
    default:
      if (PlayerCanPickItem(chr)) TakeFirstOutput(chr, station);
      break;
  }
}

void ZoneTriggerActivated(GameObject& zone, Character& chr, Trigger& trigger) {
  if (trigger.type == kRoleHandOver) {
    engine::Instance* target = zone.owner.Get();
    if (target && target->IsA<GameObject>())
      StationTakeItemFomChar(static_cast<GameObject&>(*target), chr);
    return;
  }
  // Paying, upgrading and select mode come with the zones.
  StandIn("ZoneTriggerActivated");
}

void TipTriggerActivated(GameObject&, Character&, Trigger&) { StandIn("TipTriggerActivated"); }

void ShoppingTriggerActivated(GameObject&, Character&, Trigger&) {
  StandIn("ShoppingTriggerActivated");
}

void TableTriggerActivated(GameObject&, Character&, Trigger&) {
  StandIn("TableTriggerActivated");
}

void WorkstationZoneTriggered(GameObject&, Character&, Trigger&) {
  StandIn("WorkstationZoneTriggered");
}
