#pragma once
// Customers' orders, as the stations ask about them; least forms until the customers are built.
#include <string_view>

#include "engine/world/instance.h"
#include "frame/game_object.h"

struct Input;

// The customer has an order line for the good.
bool GuestOrderContains(const engine::Instance& guest, std::string_view ID);
// A delivered order line reaches the customer who owns it; false when no customer matches.
bool GuestGotOrderOnStation(GameObject& station, const Input& input);
