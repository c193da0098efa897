#pragma once
// What a trigger's firing does: paying, tipping, shopping, eating and the station roles. Least
// forms until the callbacks are built.
#include "frame/game_object.h"

class Character;
struct Trigger;

// The default callback of a station trigger; the role says what it does.
void StationTriggerActivated(GameObject& owner, Character& chr, Trigger& trigger);
// The callback of every trigger added to a zone.
void ZoneTriggerActivated(GameObject& zone, Character& chr, Trigger& trigger);

// Least forms, added by the station set-up until the callbacks are built.
void TipTriggerActivated(GameObject& tipJar, Character& guest, Trigger& trigger);
void ShoppingTriggerActivated(GameObject& stand, Character& guest, Trigger& trigger);
// The table's order rectangle (the customers' side).
void TableTriggerActivated(GameObject& table, Character& chr, Trigger& trigger);
// The work zone of a work station (no map places one).
void WorkstationZoneTriggered(GameObject& zone, Character& chr, Trigger& trigger);
