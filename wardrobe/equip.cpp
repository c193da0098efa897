#include "wardrobe/equip.h"

#include "characters/character.h"
#include "characters/kinds.h"
#include "frame/standin.h"
#include "wardrobe/inventory.h"

void ItemsUpdate(Character& chef) {
  // The animal kind now; the outfit items come with the wardrobe.
  const Json kind = InvItemId(chef.index, "char", "pig");
  CharSet(chef, kind.is_string() ? kind.get<std::string>() : "pig");
  StandIn("ItemsUpdate");
}
void CharSetSleepyFace(Character&, int) { StandIn("CharSetSleepyFace"); }
void CharSetDefaultFace(Character&) { StandIn("CharSetDefaultFace"); }

// ---- Added for pick-up.
void ItemEquip(Character&, const std::string&, bool, int) { StandIn("ItemEquip"); }
void CharSetHappyFace(Character&, int) { StandIn("CharSetHappyFace"); }

void RigUpdateOutfit(Character& c) {
  c.hasHat = c.hatSprite != -1;
  c.drawEars = c.earSprite != -1;
  c.drawSnout = c.glassDepth != -2 && c.hatDepth != -3 && c.hatDepth != 2 && c.hatDepth != -5;
  c.drawEyes = c.eyeSprite != -1 && c.glassDepth != -1 && c.hatDepth != 2;
  c.hasGlasses = c.glassSprite != -1;
  InventoryUpdate(c);
}
