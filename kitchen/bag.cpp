#include "kitchen/bag.h"

#include "characters/character.h"
#include "frame/standin.h"

int PlayerCountBagItems(const engine::KindInfo&, const std::string&) {
  StandIn("PlayerCountBagItems");
  return 0;
}

// ---- Added by the character base (least forms).
void BagUpdate(Character&) {}
void DrawBag(Character&) { StandIn("DrawBag"); }
void CharClearBag(Character& c) {
  StandIn("CharClearBag");
  c.bag.items.clear();
  c.bag.count = 0;
  c.bag.isEmpty = true;
  c.bag.isFull = c.bag.capacity <= 0;
}
void CharShowBubble(Character& c, engine::gfx::SpriteId icon, int time, double iconScale) {
  StandIn("CharShowBubble");
  c.bubble = Bubble{icon, time, 0.1, 1, iconScale};
  c.hasBubble = true;
}

bool PlayerHasItemForStation(const Character&, const GameObject&) {
  StandIn("PlayerHasItemForStation");
  return false;
}
