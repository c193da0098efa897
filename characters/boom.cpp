/*
 * Runs a chain of explosions in which each burst is an independent instance that destroys itself
 * once its smoke has faded. MakeBoom creates the first one, and SpawnRing, called from a burst's
 * first unpaused step, creates the next generation with gen raised by one. OnStep then takes the
 * burst through delay, growth, hold and smoke, changing the scale, imageIndex and alpha that
 * OnDraw uses.
 */
#include "characters/boom.h"

#include <algorithm>
#include <cmath>

#include "engine/core/angle.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_handle.h"
#include "engine/gfx/sprite_info.h"
#include "frame/camera.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/particles.h"
#include "frame/sound.h"

namespace gfx = engine::gfx;

namespace {
const gfx::SpriteHandle kSprBoom("sprite_boom");

constexpr double kGrowth = 0.1;      // scale a frame
constexpr double kSmokeFade = 0.1;   // alpha a frame
constexpr double kSmokeRise = 1;     // px a frame
constexpr int kBlastFrames = 2;      // frames 0 and 1 are the blast, the rest smoke
constexpr int kBlastFrameTime = 4;   // steps each blast frame shows
constexpr int kRingChildren = 2;     // each burst of a ring sets off two more

bool PerformanceMode() {
  const Config* c = GetConfig();
  return c && c->performance;
}

// Stops when the next generation would reach maxGens. With maxGens 3 and 5 children, the rings
// hold 5 and then 5 x 2 = 10 bursts, 16 in all with the first.
void SpawnRing(const Boom& parent) {
  if (parent.maxChildren <= 0 || parent.gen + 1 >= parent.maxGens) return;
  engine::World& world = engine::GetWorld();
  auto& rng = engine::Rng();
  for (int i = 0; i < parent.maxChildren; ++i) {
    const double angle = i * 360.0 / parent.maxChildren + rng.Real(45);
    const double dist = parent.minRadius + rng.Real(parent.minRadius);
    // Y is subtracted because screen y grows downwards while the angle turns counter-clockwise.
    auto* b = world.Create<Boom>(parent.x + engine::dcos(angle) * dist,
                                 parent.y - engine::dsin(angle) * dist);
    b->gen = parent.gen + 1;
    b->maxGens = parent.maxGens;
    b->maxChildren = kRingChildren;
    b->startScale = b->scale = 0.2;
    // The fixed part shrinks with each generation: 0.35 for generation 1, about 0.23 for
    // generation 2.
    b->maxScale = 0.7 / (b->gen + 1) + rng.Real(1);
    b->mDelay = static_cast<int>(rng.IntRange(1, 11));
  }
}
}  // namespace

void Boom::OnCreate() {
  sprite = kSprBoom;
  if (const gfx::SpriteInfo* info = gfx::SpriteGet(sprite); info && info->width > 0)
    minRadius = info->width / 2.0;
  depth = -999999;
  visible = false;
  imageSpeed = 0;
  imageIndex = 0;
  cloudIn = static_cast<int>(engine::Rng().IntRange(5, 10));
}

void Boom::OnStep() {
  if (GameIsPaused()) return;  // the whole burst holds still under the pause menu
  ++age;
  // The ring waits for the first step because gen, maxGens and maxChildren are filled in only
  // after Create returns.
  if (age == 1) SpawnRing(*this);
  if (age == cloudIn) PartCircle("psFront", x, y, "cloudParticle", 5);
  // A delay of 1 lets the burst start on this very step; a delay of 5 holds it back for four
  // steps. At 0 the test is skipped for good.
  if (mDelay > 0 && --mDelay > 0) return;
  visible = true;
  if (!smoking) {
    if (scale < maxScale) {
      scale = std::min(maxScale, scale + kGrowth);
    } else if (lifeSpan > 0) {
      --lifeSpan;
    } else {
      smoking = true;
    }
    // Alternates the two blast frames: ages 4 to 7 show frame 1, ages 8 to 11 frame 0.
    imageIndex = (age / kBlastFrameTime) % kBlastFrames;
    // On the step that sets smoking, control falls through and the first smoke step runs at once.
    if (!smoking) return;
  }
  // The smoke: the later frames one after another while it rises and fades.
  const gfx::SpriteInfo* info = gfx::SpriteGet(sprite);
  const int frames = info ? std::max(info->frames, kBlastFrames + 1) : kBlastFrames + 1;
  const double smokeSteps = 1 / kSmokeFade;
  // Progress is read back from alpha, so no separate counter is kept. With 7 frames and alpha 0.5,
  // done is 5 and the frame is 2 + floor(5 * 5 / 10) = 4.
  const double done = (1 - alpha) * smokeSteps;  // smoke steps so far
  imageIndex = std::min<double>(frames - 1,
                                kBlastFrames + std::floor(done * (frames - kBlastFrames) / smokeSteps));
  y -= kSmokeRise;
  alpha -= kSmokeFade;
  // The tolerance absorbs rounding from repeated subtraction of 0.1, which would otherwise cost an
  // extra step.
  if (alpha <= 1e-9) engine::GetWorld().Destroy(this);
}

void Boom::OnDraw() {
  if (!visible) return;
  gfx::DrawSpriteExt(sprite, static_cast<int>(imageIndex), x, y, scale, scale, angle, gfx::kWhite,
                     std::clamp(alpha, 0.0, 1.0));
}

void Boom::DumpFields(engine::Json& out) const {
  out["gen"] = gen;
  out["scale"] = scale;
  out["smoking"] = smoking;
}

Boom* MakeBoom(double x, double y, int generations, int children, double gain) {
  // Without children SpawnRing returns at once, yet the shake below still goes by the generations
  // asked for.
  if (PerformanceMode()) children = 0;
  auto* b = engine::GetWorld().Create<Boom>(x, y);
  b->maxGens = generations;
  b->maxChildren = children;
  if (generations > 1) CameraShake(30);
  PlaySound("snd_boom", gain);
  return b;
}
