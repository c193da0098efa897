#pragma once
// The floating numbers of the fighting code: damage over a character.
#include "engine/engine.h"

class Character;

// The rounded damage over the character (none for 0); critical hits show larger.
engine::Instance* PopDamage(Character& c, double damage, bool critical = false);
