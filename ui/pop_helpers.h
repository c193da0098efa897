#pragma once
// The floating texts of the fighting code: damage, critical hits, heals, dodges, blocked hits,
// level-ups and free texts, each a PopDmgText over a character or at a point.
#include <string>

#include "engine/engine.h"
#include "engine/gfx/draw.h"

class Character;
class PopDmgText;

// The rounded damage at the character's front, 90 px up; none (nullptr) for a rounded damage
// of 0 or while the game hides damage. A critical hit adds a "Critical!" text above it.
engine::Instance* PopDamage(Character& c, double damage, bool critical = false);
void PopDodge(Character& c);
// "+amount" 64 px up; the third argument is kept from the old callers and not used.
void PopHeal(Character& c, double amount, double unused = 0);
void PopLevelUp(Character& c);
// The rounded damage a block took, 128 px over the character; nothing for 1 or less.
void PopBlocked(Character& c, double damage);
PopDmgText* PopText(double x, double y, const std::string& text, engine::gfx::Color outline);
