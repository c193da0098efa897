#pragma once
// The web-portal adapter. This build is not a portal build: calls do nothing.
#include <string>

#include "engine/io/json.h"

using Json = engine::Json;

void QeloInitCallbacks();
void QeloGameplayStart();
void QeloGameplayStop();
