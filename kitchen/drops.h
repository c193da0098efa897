#pragma once
// Loot records of the earlier fighting game: coins and experience lying on the ground layer,
// swept toward a player within reach. The kitchen never drops any; the fighting code does.
#include <string>

#include "engine/engine.h"

class Character;
class Box;

struct DropRecord {
  std::string ID = "coin";  // "coin" or "xp"
  int value = 1;
  double x = 0, y = 0;
  double angle = 0;
  double scale = 0, scaleTarget = 1;
  bool hide = false, picked = false, active = true;
  double pickDist = 0;
  engine::Ref<engine::Instance> picker;
  double speed = 0;
  int timeout = 1800;
  std::string sprite, sfx;
};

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
