// Particle motion details: wiggles tremble about the course without drifting or drawing on the
// engine's generator, speeds stop at zero, random start frames, ids of an older generation.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/engine.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/sprite_info.h"

namespace {

namespace gfx = engine::gfx;

// Steps small bursts a fixed number of frames and compares the particles with motion worked out by
// hand. Systems, types and the engine's generator are global, so the fixture empties the particle
// state and seeds the generator before a test body runs. A test then creates a system and a type,
// sets the type's fields, bursts, steps, and reads particles back by index as value copies.
class ParticleMotion : public ::testing::Test {
 protected:
  void SetUp() override {
    gfx::ParticlesDestroyAll();
    engine::Rng().SetSeed(5);
  }
  // An ASSERT that leaves a test early skips its remaining lines, so recording is stopped and
  // emptied here too.
  void TearDown() override {
    gfx::TraceEnable(false);
    gfx::TraceClear();
    gfx::ParticlesDestroyAll();
  }
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) gfx::ParticlesStepAll();
  }
  static gfx::ParticleState At(int sys, int i) {
    gfx::ParticleState p;
    EXPECT_TRUE(gfx::ParticleGet(sys, i, p));
    return p;
  }
};

TEST_F(ParticleMotion, ASlowingParticleStopsInsteadOfReversing) {
  const int sys = gfx::ParticleSystemCreate(0);
  const int type = gfx::ParticleTypeCreate();
  gfx::ParticleType& t = *gfx::ParticleTypeGet(type);
  t.speedMin = t.speedMax = 5;
  t.speedIncr = -2;
  t.dirMin = t.dirMax = 0;
  gfx::ParticlesBurst(sys, 0, 0, type, 1);
  // A step moves by the speed it starts with and then applies the increment: 5, 3 and 1 are
  // travelled, 1 - 2 is held at 0, and the last three steps add nothing.
  Steps(6);
  EXPECT_DOUBLE_EQ(At(sys, 0).speed, 0);
  EXPECT_DOUBLE_EQ(At(sys, 0).x, 5 + 3 + 1) << "moved while it had speed, then stood";

  // A particle sent backwards on purpose keeps doing so.
  const int back = gfx::ParticleTypeCreate();
  gfx::ParticleType& b = *gfx::ParticleTypeGet(back);
  b.speedMin = b.speedMax = -1;
  // The speed goes -1, -1.5, -2 while the two steps travel -1 and -1.5.
  b.speedIncr = -0.5;
  // Emptying the system makes the new particle index 0 again.
  gfx::ParticlesClear(sys);
  gfx::ParticlesBurst(sys, 0, 0, back, 1);
  Steps(2);
  EXPECT_DOUBLE_EQ(At(sys, 0).speed, -2);
  EXPECT_DOUBLE_EQ(At(sys, 0).x, -1 - 1.5);
}

TEST_F(ParticleMotion, WigglesTrembleAboutTheCourseWithoutDrifting) {
  const int sys = gfx::ParticleSystemCreate(0);
  const int type = gfx::ParticleTypeCreate();
  gfx::ParticleType& t = *gfx::ParticleTypeGet(type);
  t.sizeMin = t.sizeMax = 1;
  t.sizeIncr = 0.01;
  t.sizeWiggle = 0.1;
  t.orientMin = t.orientMax = 20;
  t.orientWiggle = 5;
  t.speedMin = t.speedMax = 2;
  t.dirMin = t.dirMax = 0;
  t.dirWiggle = 30;
  // A life of 200 outlasts the 100 steps, so index 0 stays readable.
  t.lifeMin = t.lifeMax = 200;
  gfx::ParticlesBurst(sys, 0, 0, type, 1);
  EXPECT_DOUBLE_EQ(At(sys, 0).size, 1) << "no wiggle before the first step";
  std::set<double> sizes, angles;
  double x = 0, y = 0;
  for (int step = 1; step <= 100; ++step) {
    Steps(1);
    const gfx::ParticleState p = At(sys, 0);
    // The band follows the growth, 1.4 to 1.6 at step 50; offsets that added up would leave it.
    EXPECT_NEAR(p.size, 1 + 0.01 * step, 0.1 + 1e-9) << step;
    EXPECT_NEAR(p.angle, 20, 5 + 1e-9) << step;
    EXPECT_DOUBLE_EQ(p.direction, 0) << "the course itself does not turn";
    const double moved = std::hypot(p.x - x, p.y - y);
    EXPECT_NEAR(moved, 2, 1e-9);
    // y grows downward, so it is negated to get a counterclockwise angle.
    EXPECT_LE(std::abs(std::atan2(-(p.y - y), p.x - x)) * 180 / M_PI, 30 + 1e-9);
    x = p.x;
    y = p.y;
    // Growth is taken off first, or it alone would make the sizes differ.
    sizes.insert(p.size - 0.01 * step);
    angles.insert(p.angle);
  }
  EXPECT_GT(sizes.size(), 50u) << "a fresh offset every step";
  EXPECT_GT(angles.size(), 50u);
  // Even leaning the full 30 degrees, a step gains 2 * cos 30 = 1.73, or 173 over the run.
  EXPECT_GT(x, 150) << "on the whole it keeps going right";
  EXPECT_LT(std::abs(y), 60);
}

TEST_F(ParticleMotion, AWigglingParticleTakesNothingMoreFromTheGenerator) {
  auto next = [](int steps) {
    gfx::ParticlesDestroyAll();
    engine::Rng().SetSeed(9);
    const int sys = gfx::ParticleSystemCreate(0);
    const int type = gfx::ParticleTypeCreate();
    gfx::ParticleType& t = *gfx::ParticleTypeGet(type);
    t.sizeWiggle = t.dirWiggle = t.orientWiggle = 1;
    t.speedMin = 1;
    t.speedMax = 2;
    gfx::ParticlesBurst(sys, 0, 0, type, 20);
    Steps(steps);
    // The next number shows how far the generator has moved; both calls burst alike, so only the
    // steps could make it differ.
    return engine::Rng().NextU64();
  };
  EXPECT_EQ(next(0), next(30));
}

TEST_F(ParticleMotion, RandomStartFramesUseEveryFrameOfTheSprite) {
  gfx::SpriteInfo info;
  info.name = "sprite_particle_motion_test_4";
  info.width = info.height = 8;
  info.frames = 4;
  const gfx::SpriteId art = gfx::SpriteAdd(info);
  const int sys = gfx::ParticleSystemCreate(0);
  const int random = gfx::ParticleTypeCreate();
  gfx::ParticleTypeGet(random)->sprite = art;
  gfx::ParticleTypeGet(random)->randomFrame = true;
  const int plain = gfx::ParticleTypeCreate();
  gfx::ParticleTypeGet(plain)->sprite = art;
  gfx::ParticlesBurst(sys, 0, 0, random, 100);
  // Bursts append, so 0 to 99 have random frames and 100 to 104 plain ones.
  gfx::ParticlesBurst(sys, 0, 0, plain, 5);
  std::set<int> frames;
  for (int i = 0; i < 100; ++i) frames.insert(At(sys, i).frame);
  EXPECT_EQ(frames, (std::set<int>{0, 1, 2, 3}));
  for (int i = 100; i < 105; ++i) EXPECT_EQ(At(sys, i).frame, 0);
  std::vector<int> born;
  for (int i = 0; i < 100; ++i) born.push_back(At(sys, i).frame);
  Steps(10);
  for (int i = 0; i < 100; ++i)
    EXPECT_EQ(At(sys, i).frame, born[static_cast<std::size_t>(i)]) << "kept, not animated";

  gfx::TraceClear();
  gfx::TraceEnable(true);
  gfx::ParticleSystemDraw(sys);
  gfx::TraceEnable(false);
  ASSERT_EQ(gfx::Trace().size(), 105u);
  for (int i = 0; i < 105; ++i)
    EXPECT_EQ(gfx::Trace()[static_cast<std::size_t>(i)].frame, At(sys, i).frame);
}

TEST_F(ParticleMotion, DestroyingEverythingStartsANewGeneration) {
  const int before = gfx::ParticlesGeneration();
  gfx::ParticleSystemCreate(0);
  EXPECT_EQ(gfx::ParticlesGeneration(), before);
  gfx::ParticlesDestroyAll();
  // One call advances the number by exactly one.
  EXPECT_EQ(gfx::ParticlesGeneration(), before + 1);
}

}  // namespace
