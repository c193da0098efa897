#pragma once
// What a trigger's firing does: the station roles, paying into zones, repairs, and a customer's
// way from a finished meal to paying, tipping and leaving.
#include "frame/game_object.h"

class Character;
class Guest;
struct Trigger;

// The default callback of a station trigger; the role says what it does.
void StationTriggerActivated(GameObject& owner, Character& chr, Trigger& trigger);
// The callback of every zone trigger that sets none of its own.
void ZoneTriggerActivated(GameObject& zone, Character& chr, Trigger& trigger);
// The repair trigger of a broken station: each firing works the wrench; the last repairs it.
void RepairTriggerActivated(GameObject& station, Character& chr, Trigger& trigger);
// A customer at the tip jar tips a tenth of its order (at least 1) and leaves.
void TipTriggerActivated(GameObject& tipJar, Character& guest, Trigger& trigger);
// A customer at the stand buys what it shows, or leaves.
void ShoppingTriggerActivated(GameObject& stand, Character& guest, Trigger& trigger);
// The table's order rectangle (the customers' side).
void TableTriggerActivated(GameObject& table, Character& chr, Trigger& trigger);
// The work zone of a work station (no map places one).
void WorkstationZoneTriggered(GameObject& zone, Character& chr, Trigger& trigger);

// The amount, raised by the income upgrade and boost, onto the cash stack nearest the customer.
void GuestPay(Guest& guest, double amount);
// One frame of a customer's order: eating, then paying.
void GuestOrderUpdate(Guest& guest);
// Sends a customer out of the restaurant.
void CharLeave(Guest& guest, bool happy = true);
// Takes a customer out of every input and place of its station.
void CharRemoveFromStations(Guest& guest);
void CharLeaveTheStation(Guest& guest);
