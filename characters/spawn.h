#pragma once
// Local co-op: making the set of chefs match the wanted player count (two slots), and preparing
// every chef for the current count: animal kind, control scheme, on-screen stick, control hint,
// empty bag and marker colour.
namespace engine {
struct KindInfo;
}
class Player;

// Creates the missing chefs up to the count (player 0 in the middle of the game area with the
// camera tracker, player 1 150 pixels right of it) and removes the extra ones with their sticks;
// then sets every chef up. A count above 2 still gives two chefs.
void SpawnPlayers(int count);
void PlayerSetup(Player& chef);
// Every chef of the kind.
void PlayerSetup(const engine::KindInfo& kind);
