#pragma once
// The cosmetic item table: every item the wardrobe sells or gives, one row each, in the order
// the wardrobe lists them and every walk over all items follows.
#include <span>

// How an item is owned: given from the start, bought with coins, or watched for (an advert).
enum class PriceKind { Free, Coins, Advert };

struct ItemRow {
  const char* id;      // "itemNone" is never an id
  const char* slot;    // "head", "pants", "glasses" or "neck"
  int depth;           // layer on the rig (see RigUpdateOutfit and the rig's draw order)
  PriceKind kind;
  int price;           // coins; for an advert item the coins it costs where no adverts play
  const char* sprite;  // drawn on the rig; frame 0 is also the icon unless set below
  int frames = 1;      // frames the sprite needs (animated items, the icon pose)
  bool still = false;  // stays still on the head instead of bobbing with the body
  double anim = 0;     // frames advanced per step (0: a still sprite)
  const char* iconSprite = nullptr;  // own sprite when null
  int iconFrame = 0;
  double iconScale = 1;
};

// The 143 rows in table order.
std::span<const ItemRow> ItemTableRows();
