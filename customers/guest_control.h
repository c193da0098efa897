#pragma once
// The customer controller's fields that the kitchen reads and writes, until the controller
// object itself exists.
#include <optional>

#include "kitchen/catalogue.h"

// GuestControl.discovery: the station-discovery pop-up waiting to be shown, if any.
std::optional<DiscoveryInfo>& GuestControlDiscovery();
// GuestControl.highlightApples: the current task points at apples.
bool GuestControlHighlightApples();
