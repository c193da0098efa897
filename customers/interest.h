#pragma once
// The onboarding pointer: where a character is shown to go next.
#include "engine/world/instance.h"

class Character;

// Sets the character's pointer of interest; no target only clears it.
void PointToInterest(Character& chr, engine::Instance* target, bool pan = false);
