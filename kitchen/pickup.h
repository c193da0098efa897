#pragma once
// Picking goods up from the ground.
#include <string>

class Character;

// The character picks up goods near it; an empty filter takes any good.
void CharPickupItems(Character& c, const std::string& filter = "");
// The first ground item with this ID, picked up by the character at once.
void PlayerPickupFirstItem(Character& c, const std::string& id);
