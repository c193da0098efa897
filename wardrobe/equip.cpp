#include "wardrobe/equip.h"

#include "characters/character.h"
#include "frame/standin.h"

void ItemsUpdate(Character&) { StandIn("ItemsUpdate"); }
void CharSetSleepyFace(Character&, int) { StandIn("CharSetSleepyFace"); }
void CharSetDefaultFace(Character&) { StandIn("CharSetDefaultFace"); }

// ---- Added for pick-up.
void ItemEquip(Character&, const std::string&, bool, int) { StandIn("ItemEquip"); }
void CharSetHappyFace(Character&, int) { StandIn("CharSetHappyFace"); }
