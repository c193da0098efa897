/*
 * Takes outfit items off a character and works out which face parts the rest leaves visible.
 * InventoryUnequipSlot clears the slot's sprite and depth, stores the empty choice for a player if
 * asked, and then calls RigUpdateOutfit, which derives the draw flags from those fields.
 */
#include "wardrobe/equip.h"

#include "characters/character.h"
#include "characters/chef.h"
#include "engine/core/log.h"
#include "engine/gfx/draw.h"
#include "characters/kinds.h"
#include "frame/standin.h"
#include "wardrobe/inventory.h"

void ItemsUpdate(Character& chef) {
  // The animal kind now; the outfit items come with the wardrobe.
  const Json kind = InvItemId(chef.index, "char", "pig");
  // A stored kind that is not text falls back to the pig.
  CharSet(chef, kind.is_string() ? kind.get<std::string>() : "pig");
  StandIn("ItemsUpdate");
}
void CharSetSleepyFace(Character&, int) { StandIn("CharSetSleepyFace"); }
void CharSetDefaultFace(Character&) { StandIn("CharSetDefaultFace"); }

// ---- Added for pick-up.
void ItemEquip(Character&, const std::string&, bool, int) { StandIn("ItemEquip"); }
void CharSetHappyFace(Character&, int) { StandIn("CharSetHappyFace"); }

namespace {
// The ear the animal kind wears under no hat.
engine::gfx::SpriteId KindEar(const Character& c) {
  // The kind's record may give the ear as a sprite name or directly as a sprite number.
  if (c.charKind.is_object()) {
    const auto it = c.charKind.find("ear");
    if (it != c.charKind.end() && it->is_string())
      return engine::gfx::SpriteFind(it->get<std::string>());
    if (it != c.charKind.end() && it->is_number_integer()) return it->get<int>();
  }
  return engine::gfx::SpriteFind("sprite_char_ear_1");
}
}  // namespace

void InventoryUnequipSlot(Character& c, const std::string& slot, bool save) {
  Player* chef = dynamic_cast<Player*>(&c);
  if (chef) chef->inventory.erase(slot);
  if (slot == "head") {
    c.hatSprite = -1;
    c.hatDepth = 0;
    // Taking the hat off brings back the ear of the animal kind.
    c.earSprite = KindEar(c);
    c.hasHat = false;
  } else if (slot == "neck") {
    c.neckSprite = -1;
    c.neckDepth = 0;
    c.hasNeck = false;
  } else if (slot == "pants") {
    c.pantsSprite = -1;
    c.hasPants = false;
  } else if (slot == "glasses") {
    c.glassDepth = 0;
    c.glassSprite = -1;
    c.hasGlasses = false;
  } else {
    engine::LogOnce("unequip-slot:" + slot, "InventoryUnequipSlot: no slot '" + slot + "'");
    return;
  }
  // Other characters have no saved outfit, so for them only the look changes.
  if (save && chef) {
    InvSaveItem(chef->index, slot, "itemNone");
    InventorySave(chef->index);
  }
  RigUpdateOutfit(c);
}

void RigUpdateOutfit(Character& c) {
  c.hasHat = c.hatSprite != -1;
  c.drawEars = c.earSprite != -1;
  // Certain depths mark items that cover the face: a hat at 2 hides both snout and eyes, while
  // glasses at -1 hide the eyes alone. Clearing a slot sets its depth to 0, which hides nothing.
  c.drawSnout = c.glassDepth != -2 && c.hatDepth != -3 && c.hatDepth != 2 && c.hatDepth != -5;
  c.drawEyes = c.eyeSprite != -1 && c.glassDepth != -1 && c.hatDepth != 2;
  c.hasGlasses = c.glassSprite != -1;
  InventoryUpdate(c);
}
