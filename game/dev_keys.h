#pragma once
// Developer keys (only with --dev) and secret keys.
#include <string>

#include "engine/io/json.h"

using Json = engine::Json;

void DevControls();
void SecretControls();
// The main-menu room's keys (any release, with --dev): F5 makes day 1 of the dailies, F6
// completes the current day; nothing in play does either.
void MainRoomDevControls();
void FightRoomDevControls();
