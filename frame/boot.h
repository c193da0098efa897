#pragma once
// The game's entry points for the app: rooms and start-up.

// Registers the rooms and the game's hooks with the world, before it starts.
void GameInstall();
