#pragma once
// What a trigger's firing does: the station roles, paying into zones and repairs (a customer's
// order, payment, tip and leaving are in customers/order_callbacks.h).
#include "frame/game_object.h"

class Character;
struct Trigger;

// The default callback of a station trigger; the role says what it does.
void StationTriggerActivated(GameObject& owner, Character& chr, Trigger& trigger);
// The callback of every zone trigger that sets none of its own.
void ZoneTriggerActivated(GameObject& zone, Character& chr, Trigger& trigger);
// The repair trigger of a broken station: each firing works the wrench; the last repairs it.
void RepairTriggerActivated(GameObject& station, Character& chr, Trigger& trigger);
// The work zone of a work station (no map places one).
void WorkstationZoneTriggered(GameObject& zone, Character& chr, Trigger& trigger);
