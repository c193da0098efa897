#pragma once
// The game save as the map spawner calls it. Waiting for the game save (frame/game_save.*): its
// owner takes these over; until then the map lives here.
#include <string>

// Game.saveSpawns: while a saved map is restored, placed objects keep their saved uids and the
// placement side effects are skipped.
bool IsSpawningSave();
// One game-save write at the next tick of a running game.
void SaveRequest();
// Least form: no save is restored yet, so every map is laid out fresh.
bool GameSpawnLoadedMap(const std::string& mapId);
// Clears the current map: grass, stations and zones destroyed; customers and goods parked.
void GameDestroy();
