#pragma once
// Particle effects: systems (each at a depth, in the world or on the GUI layer) hold particles
// of shared types. Storage is pooled per system, at most kParticleCap particles (a burst past
// that drops the oldest), so stepping and drawing never allocate. Random choices use the
// engine's one seeded generator: the same seed replays the same particles. The per-step wiggle
// runs on a small generator each particle seeds from it when born, so a wiggling particle takes
// nothing more from the engine's generator while it lives.
#include <utility>
#include <vector>

#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_info.h"

namespace engine::gfx {

constexpr int kParticleCap = 4096;

// Shapes for types without a sprite; size 1 is 64 pixels across.
enum ParticleShape : int { kParticleDisk = 0, kParticleSquare = 1 };

// Directions and orientations in degrees, counterclockwise, 0 = right (y grows down).
// Speeds and gravity in pixels per step; life in steps; *Incr are added every step.
// A *Wiggle is a fresh random offset of up to that amount either way every step; it is not
// added up, so a wiggling value trembles about its course instead of drifting off it.
// A speed that its change drives below zero stops at zero, as a size does.
struct ParticleType {
  SpriteId sprite = kNoSprite;  // or, without one, the shape
  bool randomFrame = false;     // each particle shows one frame of the sprite chosen at birth
  int shape = kParticleDisk;
  double sizeMin = 1, sizeMax = 1, sizeIncr = 0, sizeWiggle = 0;
  double scaleX = 1, scaleY = 1;
  double speedMin = 0, speedMax = 0, speedIncr = 0;
  double dirMin = 0, dirMax = 0, dirIncr = 0, dirWiggle = 0;
  double gravity = 0, gravityDir = 270;
  double orientMin = 0, orientMax = 0, orientIncr = 0, orientWiggle = 0;
  bool orientRelative = false;  // orientation follows the direction of motion
  Color color1 = kWhite, color2 = kWhite, color3 = kWhite;  // over life: 1 -> 2 -> 3
  double alpha1 = 1, alpha2 = 1, alpha3 = 1;
  int lifeMin = 60, lifeMax = 60;
  bool additive = false;
};

int ParticleSystemCreate(double depth, bool gui = false);
void ParticleSystemDestroy(int id);
bool ParticleSystemExists(int id);
void ParticleSystemSetDepth(int id, double depth);
double ParticleSystemDepth(int id);
void ParticleSystemSetVisible(int id, bool visible);
// Every system and type gone (restarts, tests).
void ParticlesDestroyAll();
// Bumped by ParticlesDestroyAll: ids held from an older generation name nothing (or a newcomer).
int ParticlesGeneration();

int ParticleTypeCreate();
// Nullptr for an unknown id. The pointer stays valid until the type is destroyed.
ParticleType* ParticleTypeGet(int id);
// Particles of a destroyed type vanish at the next step.
void ParticleTypeDestroy(int id);

void ParticlesBurst(int system, double x, double y, int type, int count);
int ParticleCount(int system);
void ParticlesClear(int system);
// Every system emptied; systems and types stay.
void ParticlesClearAll();

// One particle as it would draw now (size and angle with this step's wiggle; direction without
// it); index 0 is the oldest. False when out of range.
struct ParticleState {
  double x = 0, y = 0, size = 0, angle = 0, speed = 0, direction = 0;
  int frame = 0;
  Color color = kWhite;
  double alpha = 1;
  int age = 0, life = 0;
};
bool ParticleGet(int system, int index, ParticleState& out);

// The frame loop's side.
void ParticlesStepAll();
// Appends (system id, depth) of each visible world system, in creation order.
void ParticleSystemsForDraw(std::vector<std::pair<int, double>>& out);
void ParticleSystemDraw(int id);  // in the world view
void ParticleSystemsDrawGui();    // the GUI systems, higher depths first

}  // namespace engine::gfx
