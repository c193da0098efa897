#pragma once
// Game start, restart, the Back action and game over: the game's state changes, called from
// every floor; defined in game/game_start.cpp.
#include <string>

#include "engine/io/json.h"

using Json = engine::Json;

// Starts a running game in the game room; every entry into the room runs it once. The level
// controller it makes restores the save or lays out a fresh map one frame later.
void GameStartRunning();
// Game.playerCount and Game.isCoop (more than one player).
void GameSetupPlayerCount(int count);
// The restart question's yes: the stocks held plus those the coins in hand buy are carried into
// the fresh game, then the game is reset.
void GameRestartConfirmed();
// One player, no save, an empty map and pool, and the game room again.
void GameReset();
// After a fresh layout: a pending restart bonus goes onto the stocks, the upgrade choice follows
// 45 frames later, and the game is saved at once, so the bonus outlives a quit before the first
// input. Run by the level controller.
void GameStockBonusApply();
// The Back action (Escape, Backspace, the interface's back button).
void GameEscPressed();
// Zeroes the run stats.
void GameClearRunStats();
// Ends the game in the state; the statistics screen belongs to the interface.
void GameEnd(const std::string& state, bool skipUnlocks = false);
const char* bool_word(bool value, const char* yes = "yes", const char* no = "no");
