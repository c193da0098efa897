/*
 * Wear and repair revolve around four shared fields: canBreak gates the whole mechanism,
 * durability counts down, durabilityMax is what a repair restores, and isBroken holds from
 * StationBreak until StationRepair. StationMaintenance has to run before a station can wear, since
 * decay and breaking return early while canBreak is false. Breaking hangs a chef-only proximity
 * trigger on the station, with RepairTriggerActivated as its callback.
 */
#include "kitchen/breakdown.h"

#include <algorithm>
#include <memory>

#include "engine/engine.h"
#include "frame/log.h"
#include "kitchen/bag.h"
#include "kitchen/station.h"
#include "kitchen/station_io.h"
#include "kitchen/trigger_callbacks.h"
#include "kitchen/triggers.h"

void StationDecay(Station& station, int amount) {
  if (!station.canBreak) return;
  // Clamped at zero so that the equality test below still holds after an overshoot: durability 2
  // with amount 5 gives 0, not -3.
  station.durability = std::max(station.durability - amount, 0);
  // Worn out: every dish from here on is a coin toss until someone repairs it.
  if (station.durability == 0 && engine::Rng().IntRange(0, 1) == 0) StationBreak(station);
}

void StationMaintenance(Station& station, int durability, int max) {
  station.canBreak = true;
  station.durability = durability;
  station.durabilityBase = max;
  station.durabilityMax = max;
}

void StationBreak(Station& station) {
  // The isBroken test keeps a second break from adding a second repair trigger.
  if (!station.canBreak || station.isBroken) return;
  station.isBroken = true;
  auto repair = std::make_shared<ProximityTrigger>(kRepairRadius, kRepairFirstCooldown, 0,
                                                   kRepairYOff);
  repair->cooldownMax = kRepairCooldown;
  repair->limit = kRepairFirings;
  // The pointer is moved away here, so later settings go through the returned reference.
  Trigger& t = StationAddTrigger(station, std::move(repair), kRoleRepair, {kCharChef});
  t.callback = &RepairTriggerActivated;
  Log("STATION BREAK: " + station.ID);
}

void StationRepair(Station& station) {
  if (!station.isBroken) return;
  station.isBroken = false;
  station.durability = station.durabilityMax;
}

Trigger* StationRepairTrigger(Station& station) {
  return StationFindTrigger(station, kRoleRepair, kTriggerJoinable);
}

void StationInputActivated(GameObject& station, Character& chr, Trigger&) {
  if (PlayerHasItemForStation(chr, station)) StationTakeItemFomChar(station, chr);
}

void BreakdownDumpFields(const Station& station, engine::Json& out) {
  if (!station.canBreak && !station.isBroken) return;
  out["durability"] = station.durability;
  out["durabilityMax"] = station.durabilityMax;
  out["isBroken"] = station.isBroken;
}
