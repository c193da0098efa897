#pragma once
// The web-portal adapter: the portal's events come in through one callback, and the game tells
// the portal when gameplay starts and stops and which buttons and tasks are used. Off the portal
// build the SDK is absent: the calls go nowhere and no event arrives.
#include <string>

#include "engine/io/json.h"

using Json = engine::Json;

// The name the game's callback is registered under.
inline constexpr const char* kPortalCallback = "game_callback";

// Registers QeloCallback with the portal as "game_callback".
void QeloInitCallbacks();
// One portal event. Unless forced, the portal is asked first and the event dropped when it says
// no. It reaches the joysticks: defined in game/portal_events.cpp.
void QeloCallback(const std::string& event, const Json& value, bool force = false);
// Stores the portal's gameplay state (kQeloRunning, kQeloStopped); true when it changed.
bool QeloStateSet(int state);
// Not in select mode and the first level not on hold: defined in game/portal_events.cpp.
bool CanFireGameplayStart();
// Tell the portal, once per change.
void QeloGameplayStart();
void QeloGameplayStop();
// An event for the portal's analytics.
void QeloEvent(const std::string& category, const std::string& what,
               const std::string& action = "");
