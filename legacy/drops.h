#pragma once
// The earlier fighting game's loot on the ground layer: coin and experience records swept toward
// a player within reach, and the supply box dropped near the player.
#include <string>

#include "kitchen/drop_record.h"

class Character;
class Box;

// A fresh record of the kind at (x, y); a coin clinks as it lands.
DropRecord DropStruct(const std::string& kind, double x, double y, int value = 1);
// A coin record appended to the ground layer's list (the oldest goes when it is full).
DropRecord* DropCoin(double x, double y, int value = 1);
// One frame of every record: grows, times out, is picked within reach, flies to its picker and is
// credited once shrunk away.
void DropsUpdate(bool canPick, Character* player);
// Every record on the list at its place, size and tilt (by whoever shows the ground).
void DropsDraw();
// Whether the player keeps missing with the pistol and has defeated few enemies.
bool PlayerNeedsHelp();
// A supply box dropped on a free spot near the player; none when the spot is taken.
Box* DropBox(const std::string& kind = "");
