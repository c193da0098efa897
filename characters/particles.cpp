/*
 * Places dust bursts around a character by passing fixed offsets and counts to the particle calls;
 * nothing is kept between bursts.
 */
#include "characters/particles.h"

#include "characters/character.h"
#include "characters/services.h"
#include "frame/config.h"
#include "frame/particles.h"

namespace {

// A missing configuration counts as full effects.
bool PerformanceMode() {
  const Config* c = GetConfig();
  return c && c->performance;
}

}  // namespace

void ParticlesInit() { CreateParticleSystem(); }

void CharJumpParticles(const Character& c) {
  if (PerformanceMode()) return;
  PartCircleTop("psMid", c.x + 24, c.ground + 8, "dustParticle2", 4);
  PartCircleTop("psMid", c.x + 32, c.ground - 16, "dustParticle2", 3);
}

void CharLandParticles(const Character& c) {
  if (PerformanceMode()) return;
  PartCircleTop("psMid", c.x + 24, c.ground + 8, "dustParticle2", 6);
}

void DustSplosion(const Character& c, double yOffset) {
  // With x at 100 the side bursts land at 132 and 68; facing the other way only swaps the two.
  // There is no performance check here, so this burst shows in either mode.
  const double side = 32.0 * c.bdir;
  PartCircle("psMid", c.x, c.ground - 16 + yOffset, "dustParticle", 6);
  PartCircleTop("psMid", c.x + side, c.ground + 8 + yOffset, "dustParticle2", 6);
  PartCircleTop("psMid", c.x - side, c.ground + 8 + yOffset, "dustParticle2", 6);
  PartCircleTop("psPlayerFront", c.x, c.ground + yOffset, "dustParticle2", 6);
}

void ZombieSpawnParticles(const Character&) {}
