#pragma once
// The game's entry points for the app: rooms and start-up.
#include <string>

// Registers the rooms and the game's hooks with the world, before it starts.
void GameInstall();
// The room the splash goes on to; empty for the restaurant. Set before the world starts.
void GameSetStartRoom(const std::string& room);
const std::string& GameStartRoom();
