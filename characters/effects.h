#pragma once
// Status effects on characters, as the character pass calls them until they are built.
class Character;

// One frame of the character's running effects.
void EffectsUpdate(Character& c);
