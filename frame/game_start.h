#pragma once
// Game start, restart, the Back action and game over.
#include <string>

#include "engine/io/json.h"

using Json = engine::Json;

// Starts a running game in the game room.
void GameStartRunning();
void GameSetupPlayerCount(int count);
void GameEscPressed();
