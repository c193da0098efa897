#pragma once
// Making the set of chefs match the wanted player count, and preparing each chef for it.
class Player;

// Least form until local co-op is built: player 0's chef in the middle of the game area, with
// its camera tracker.
void SpawnPlayers(int count);
void PlayerSetup(Player& chef);
