#include "kitchen/pickup.h"

#include "characters/character.h"
#include "frame/standin.h"

void CharPickupItems(Character&, const std::string&) { StandIn("CharPickupItems"); }
void PlayerPickupFirstItem(Character&, const std::string&) { StandIn("PlayerPickupItem"); }
