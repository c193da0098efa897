#pragma once
// The game's particle systems and particle types, named as the game's code names them, and the
// bursts that throw n particles of a type evenly about a point (a character's dust bursts are in
// characters/particles.h). Systems and types are made once at start-up and live for the whole run.
//
// Systems, a lower depth drawing later (on top): "psFront" (-999999) over every placed object,
// "psPlayerFront" (-11, also called "psMid") under them, "psBack" (100) just over the ground
// layer, and "ps" (-999), which nothing emits into.
//
// An unknown system or type name (or any name before the systems exist) is logged once and the
// call does nothing.
#include <string>
#include <string_view>

#include "engine/gfx/particles.h"

// Makes the systems and the 21 types; calling it again (a new Config, tests) clears the systems
// and puts every type back to its start-up settings instead of making more.
void CreateParticleSystem();

// Engine ids of a system or type by name; -1 (logged) when there is none.
int ParticleSystemId(std::string_view name);
int ParticleTypeId(std::string_view name);
// The shared settings of a type, for callers that re-tune one (the coin glints); nullptr
// (logged) for an unknown name.
engine::gfx::ParticleType* ParticleTypeSettings(std::string_view name);

// count particles of the type at (x, y) with the type's own settings (directions included).
void ParticleEmit(const std::string& system, double x, double y, const std::string& type,
                  int count = 1);

// Bursts. Each sets the type's direction to one angle per particle and emits it; the type keeps
// the last angle, so every later emission of that type leaves in that direction too. A count of
// 0 or less emits nothing and leaves the type as it was.
// Over the full circle from a random whole start angle 0..360.
void PartCircle(const std::string& system, double x, double y, const std::string& type, int n);
// Over the upper half, angles gap/2, 3 gap/2, ... with gap = 180 / n (90 is straight up).
void PartCircleTop(const std::string& system, double x, double y, const std::string& type, int n);
// Over the lower half, 180 + gap/2, ...
void PartCircleBottom(const std::string& system, double x, double y, const std::string& type,
                      int n);
// Over the shorter arc between the two angles (at most 180 degrees), always counterclockwise
// from `from`, whichever side `to` lies on.
void PartCircleInRange(const std::string& system, double x, double y, const std::string& type,
                       int n, double from, double to);

// One footstep-dust particle behind the walking chef, on the back system.
void ParticleEmitMoveTrail(double x, double y);
