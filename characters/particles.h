#pragma once
// Particle emissions the characters ask for, until the particle systems and types are built.
// One footstep-dust particle behind the walking chef, on the back system.
void ParticleEmitMoveTrail(double x, double y);

// ---- Added for the kitchen (station placement and level-up puffs).
#include <string>
// n particles of the type spread over the full circle at (x, y), in the named system
// ("psFront", "psBack", ...).
void PartCircle(const std::string& system, double x, double y, const std::string& type, int n);
