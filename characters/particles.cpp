#include "characters/particles.h"

#include "frame/standin.h"

void ParticleEmitMoveTrail(double, double) { StandIn("ParticleEmitMoveTrail"); }

// ---- Added for the kitchen.
void PartCircle(const std::string&, double, double, const std::string&, int) {
  StandIn("PartCircle");
}
