#pragma once
// The bag every character carries: goods stacked on its hands, and tools (wrench, knife, clock)
// held for a while. Also the speech bubble over a character.
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/sprite_handle.h"
#include "engine/gfx/sprite_info.h"
#include "engine/world/instance.h"
#include "engine/world/kind.h"

class Character;  // characters/character.h
class GameObject;
class Item;

struct BagItem {
  BagItem() = default;
  explicit BagItem(std::string id, int expire = 0);

  std::string ID;
  engine::gfx::SpriteId icon = engine::gfx::kNoSprite;
  int expire = 0;  // frames until removed; 0 = never
  // A new item is tossed up and spins into place.
  double altitude = 30, ySpeed = 6, rotAngle = 180, rotSpeed = 12;
  bool isMidAir = true, isSpecial = false, isBlocking = false;
};

// A bag's `anim`: still, or the goods bobbing while their owner eats.
inline constexpr int kBagAnimNone = 0;
inline constexpr int kBagAnimEating = 1;

struct Bag {
  explicit Bag(int capacity = 1, bool shouldDrawMax = false)
      : capacity(capacity), shouldDrawMax(shouldDrawMax) {}
  std::vector<BagItem> items;  // bottom first; index 0 sits on the hands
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
  engine::gfx::SpriteHandle handSprite{"sprite_hands_pig_both"};
  int anim = kBagAnimNone;
};

// A speech bubble with an icon over a character; a character holds at most one.
struct Bubble {
  engine::gfx::SpriteId icon = engine::gfx::kNoSprite;
  int time = 60;
  double scale = 0.1, scaleTarget = 1, iconScale = 1;
};

// False while a blocking tool is carried; true for coins and gifts; true while there is room;
// otherwise shows the MAX tag and returns false.
// What the bag asks of the customers' orders. The orders code installs it, so the kitchen needs
// nothing of the customers; with none installed nothing is ordered.
struct BagOrderQueries {
  void (*markBagItems)(const Character& chef) = nullptr;  // which bag items an order wants
  bool (*itemOrdered)(const std::string& ID) = nullptr;   // a waiting customer ordered it
  int (*waitingForFood)() = nullptr;                      // customers waiting for their dish
};
void BagSetOrderQueries(const BagOrderQueries& queries);

bool PlayerCanPickItem(Character& c, const Item* item = nullptr);
// A ground good goes into the bag (its station's output loses one).
void PlayerAddItemToBag(Character& c, Item& item);
void CharAddItemToBag(Character& c, const std::string& ID, int expire = 0);
// Out-of-range indices do nothing.
void CharBagRemoveItemByIndex(Character& c, int i);
void CharClearBag(Character& c);
// From the top down, every tool but keepId; blocking ones only with includeBlocking.
void BagRemoveSpecialItems(Character& c, const std::string& keepId = "",
                           bool includeBlocking = true);
// Gives the tool or renews the one carried; the returned item lives in the bag until it changes.
BagItem* CharTakeSpecialItem(Character& c, const std::string& tool, int expire = 0,
                             bool flipped = false);
bool BagHasBlockingItem(const Character& c);
bool BagHasSpecialItem(const Character& c);
// Some carried good is taken by the station, "any" inputs included.
bool PlayerHasItemForStation(const Character& c, const GameObject& station);
int PlayerCountBagItems(const Character& c, const std::string& ID);
// Carried items with the ID, counted over every character of the kind (the chef kind counts all
// chefs).
int PlayerCountBagItems(const engine::KindInfo& kind, const std::string& ID);
BagItem* BagItemById(Character& c, const std::string& ID);
// The refresh after every change: marks for stations and customers, counts, MAX tag, soft lock.
void PlayerBagChanged(Character& c);
// A full bag of goods nobody can use; returns the flag.
bool BagCheckSoftlock(Character& c);
// Customers whose order waits for dishes; a waiting customer expects this dish.
void BagUpdateSize(Character& c, int capacity);
void BagSetAnim(Character& c, int x = kBagAnimEating);
void BagSetHands(Character& c, const std::string& sprite = "sprite_hands_pig_both");

// A bubble with the same icon only renews the time; nullopt clears it.
void CharShowBubble(Character& c, std::optional<Bubble> bubble);
void CharShowBubble(Character& c, engine::gfx::SpriteId icon, int time = 60, double iconScale = 1);

// The bag's per-frame update, run by the character pass for every character.
void BagUpdate(Character& c);
// The carried stack, the MAX tag and the bubble, in the character's draw.
void DrawBag(Character& c);
// The juggling preview of the upgrade screens; `bag` keeps its angle between frames.
void DrawBagFake(Bag& bag, double x, double y, int count = 3,
                 engine::gfx::SpriteId icon = engine::gfx::kNoSprite, bool juggle = false,
                 double speed = 3);
