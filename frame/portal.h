#pragma once
// The web-portal adapter. This build is not a portal build: calls do nothing.
#include <string>

#include "engine/io/json.h"

using Json = engine::Json;

void QeloInitCallbacks();
void QeloGameplayStart();
void QeloGameplayStop();

// An event for the portal's analytics.
void QeloEvent(const std::string& category, const std::string& action);
