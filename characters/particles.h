#pragma once
// Dust bursts on a character, about its x and its feet line (`ground`), thrown with the game's
// particle systems (frame/particles.h). The jump and land bursts are dropped in performance mode.
class Character;

void CharJumpParticles(const Character& c);
void CharLandParticles(const Character& c);
void DustSplosion(const Character& c, double yOffset = 0);
// Kept for the inherited code; it shows nothing.
void ZombieSpawnParticles(const Character& c);
