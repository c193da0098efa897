#pragma once
// A customer's way from a finished meal to paying, tipping and leaving, and the triggers of the
// tip jar, the shop stand and the table that it meets on the way.
#include "frame/game_object.h"

class Character;
class Guest;
struct Trigger;

// A customer at the tip jar tips a tenth of its order (at least 1) and leaves.
void TipTriggerActivated(GameObject& tipJar, Character& guest, Trigger& trigger);
// A customer at the stand buys what it shows, or leaves.
void ShoppingTriggerActivated(GameObject& stand, Character& guest, Trigger& trigger);
// The table's order rectangle (the customers' side).
void TableTriggerActivated(GameObject& table, Character& chr, Trigger& trigger);
// The amount, raised by the income upgrade and boost, onto the cash stack nearest the customer.
void GuestPay(Guest& guest, double amount);
// One frame of a customer's order: eating, then paying.
void GuestOrderUpdate(Guest& guest);
// Sends a customer out of the restaurant.
void CharLeave(Guest& guest, bool happy = true);
// Takes a customer out of every input and place of its station.
void CharRemoveFromStations(Guest& guest);
void CharLeaveTheStation(Guest& guest);
