#pragma once
// The bag every character carries, as the rest of the kitchen asks about it.
#include <string>
#include <vector>

#include "engine/world/instance.h"
#include "engine/world/kind.h"

// Carried items with the ID, counted over every character of the kind (the chef kind counts all
// chefs).
int PlayerCountBagItems(const engine::KindInfo& kind, const std::string& ID);

// ---- Added by the character base: the records every character carries, least form until the
// bag itself is built.
class Character;  // characters/character.h

struct BagItem {
  std::string ID;
  int expire = 0;  // frames until removed; 0 = never
  double altitude = 30, ySpeed = 6, rotAngle = 180, rotSpeed = 12;
  bool isMidAir = true, isSpecial = false, isBlocking = false;
};

struct Bag {
  explicit Bag(int capacity = 1, bool shouldDrawMax = false)
      : capacity(capacity), shouldDrawMax(shouldDrawMax) {}
  std::vector<BagItem> items;  // bottom first
  int count = 0;
  int capacity = 1;
  bool isFull = false, isEmpty = true;
  double yOff = 0;
  int changes = 0;
  bool drawMax = false;
  int drawMaxTime = 60;
  bool shouldDrawMax = false;
  double maxLabelScale = 0.1;
  int pickupFreq = 15, cooldown = 15, coinCooldown = 0;
  int lockedTime = 0;
  bool isLocked = false;
  double juggleAngle = 0;
  std::string handSprite = "sprite_hands_pig_both";
  int anim = 0;
};

// A speech bubble with an icon over a character; a character holds at most one.
struct Bubble {
  engine::gfx::SpriteId icon = engine::gfx::kNoSprite;
  int time = 60;
  double scale = 0.1, scaleTarget = 1, iconScale = 1;
};

// The bag's per-frame update, run by the character pass for every character.
void BagUpdate(Character& c);
// The carried stack over the character.
void DrawBag(Character& c);
void CharClearBag(Character& c);
void CharShowBubble(Character& c, engine::gfx::SpriteId icon, int time = 60, double iconScale = 1);

// ---- Added by the triggers: least form until the bag is built.
class GameObject;
// The character carries a good that the station takes.
bool PlayerHasItemForStation(const Character& c, const GameObject& station);
