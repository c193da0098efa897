#include "characters/effects.h"

#include "characters/character.h"
#include "frame/standin.h"

void EffectsUpdate(Character&) { StandIn("EffectsUpdate"); }
