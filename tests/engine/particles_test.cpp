// Particle systems: bursts, ageing, motion, draw order and replay from the seed.
#include "engine/gfx/particles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/engine.h"

namespace {

namespace gfx = engine::gfx;

// Checks the particle functions from burst to drawing: what a full system keeps, when particles
// die, how they move and fade, which systems are listed or drawn, and whether a seed replays.
// Types hold the ranges and rates, systems hold the particles, and a step ages and moves them.
// That state and the generator are global, so both are reset before a test body runs. Particles
// are addressed by position, oldest first, so an index can mean another particle after a burst on
// a full system or a death.
class Particles : public ::testing::Test {
 protected:
  void SetUp() override {
    gfx::ParticlesDestroyAll();
    engine::Rng().SetSeed(7);
  }
  void TearDown() override { gfx::ParticlesDestroyAll(); }
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) gfx::ParticlesStepAll();
  }
  // A bad index records a failure but does not stop the test.
  static gfx::ParticleState At(int sys, int i) {
    gfx::ParticleState p;
    EXPECT_TRUE(gfx::ParticleGet(sys, i, p));
    return p;
  }
};

TEST_F(Particles, BurstAddsCountAndTheCapDropsTheOldest) {
  const int sys = gfx::ParticleSystemCreate(0);
  const int type = gfx::ParticleTypeCreate();
  gfx::ParticlesBurst(sys, 1, 2, type, 25);
  EXPECT_EQ(gfx::ParticleCount(sys), 25);
  EXPECT_DOUBLE_EQ(At(sys, 0).x, 1);
  gfx::ParticlesBurst(sys, 0, 0, type, 0);
  // Zero and negative counts add nothing, so the count stays at 25.
  gfx::ParticlesBurst(sys, 0, 0, type, -4);
  gfx::ParticlesBurst(sys, 0, 0, 999, 4);  // unknown type: logged, nothing added
  gfx::ParticlesBurst(999, 0, 0, type, 4);
  EXPECT_EQ(gfx::ParticleCount(sys), 25);

  gfx::ParticlesBurst(sys, 50, 0, type, gfx::kParticleCap - 25);  // exactly full
  // Ten more push out the ten oldest: indices 0 to 14 are left from the first burst, the x = 50
  // ones begin at 15, and the last ten have x = 99.
  gfx::ParticlesBurst(sys, 99, 0, type, 10);
  ASSERT_EQ(gfx::ParticleCount(sys), gfx::kParticleCap);
  EXPECT_DOUBLE_EQ(At(sys, 0).x, 1) << "15 of the first 25 remain";
  EXPECT_DOUBLE_EQ(At(sys, 14).x, 1);
  EXPECT_DOUBLE_EQ(At(sys, 15).x, 50);
  EXPECT_DOUBLE_EQ(At(sys, gfx::kParticleCap - 1).x, 99);
  gfx::ParticlesClear(sys);
  EXPECT_EQ(gfx::ParticleCount(sys), 0);
}

// Bursts that keep a system full, past the point where its storage is tidied, always leave
// the newest kParticleCap particles in birth order, and a step ages exactly those.
TEST_F(Particles, AFullSystemKeepsTheNewestInOrderThroughManyBursts) {
  const int sys = gfx::ParticleSystemCreate(0);
  const int type = gfx::ParticleTypeCreate();
  constexpr int kBurst = 7;
  // Integer division may leave the total up to six short of three caps.
  const int bursts = 3 * gfx::kParticleCap / kBurst;  // three times the cap in all
  // Burst b places its particles at x = b, so x tells when a particle was born: number 15,
  // counting from 0, came from burst 15 / 7 = 2.
  auto xOf = [](int born) { return static_cast<double>(born / kBurst); };
  int born = 0;
  for (int b = 0; b < bursts; ++b) {
    gfx::ParticlesBurst(sys, b, 0, type, kBurst);
    born += kBurst;
    const int live = std::min(born, gfx::kParticleCap);
    ASSERT_EQ(gfx::ParticleCount(sys), live) << "after burst " << b;
    // born - live is how many have been dropped, which is also the birth number of the oldest one
    // kept.
    ASSERT_DOUBLE_EQ(At(sys, 0).x, xOf(born - live)) << "the oldest kept, after burst " << b;
    ASSERT_DOUBLE_EQ(At(sys, live - 1).x, b);
  }
  Steps(1);
  ASSERT_EQ(gfx::ParticleCount(sys), gfx::kParticleCap);
  // A stride of 97 samples the system, and since it is no multiple of 7 the samples fall at
  // different places within their bursts.
  for (int i = 0; i < gfx::kParticleCap; i += 97) {
    const gfx::ParticleState p = At(sys, i);
    EXPECT_DOUBLE_EQ(p.x, xOf(born - gfx::kParticleCap + i)) << i;
    EXPECT_EQ(p.age, 1) << i;
  }
  gfx::ParticleState past;
  // Valid indices end at count - 1, so the count itself is refused.
  EXPECT_FALSE(gfx::ParticleGet(sys, gfx::kParticleCap, past));
  // One more particle shifts the others down: the newcomer has age 0 at the end, and the stepped
  // one before it still has age 1.
  gfx::ParticlesBurst(sys, -1, 0, type, 1);
  EXPECT_DOUBLE_EQ(At(sys, gfx::kParticleCap - 1).x, -1);
  EXPECT_EQ(At(sys, gfx::kParticleCap - 1).age, 0);
  EXPECT_EQ(At(sys, gfx::kParticleCap - 2).age, 1);
}

TEST_F(Particles, ParticlesAgeAndDieAfterTheirLife) {
  const int sys = gfx::ParticleSystemCreate(0);
  const int fixed = gfx::ParticleTypeCreate();
  gfx::ParticleTypeGet(fixed)->lifeMin = gfx::ParticleTypeGet(fixed)->lifeMax = 10;
  gfx::ParticlesBurst(sys, 0, 0, fixed, 5);
  // A particle goes in the step that brings its age to its life: present at 9, gone at 10.
  Steps(9);
  EXPECT_EQ(gfx::ParticleCount(sys), 5);
  EXPECT_EQ(At(sys, 0).age, 9);
  Steps(1);
  EXPECT_EQ(gfx::ParticleCount(sys), 0);

  const int ranged = gfx::ParticleTypeCreate();
  gfx::ParticleTypeGet(ranged)->lifeMin = 3;
  gfx::ParticleTypeGet(ranged)->lifeMax = 8;
  gfx::ParticlesBurst(sys, 0, 0, ranged, 200);
  for (int i = 0; i < 200; ++i) {
    const int life = At(sys, i).life;
    // Both ends of the life range can be drawn, so the bounds are inclusive.
    ASSERT_GE(life, 3);
    ASSERT_LE(life, 8);
  }
  Steps(2);
  EXPECT_EQ(gfx::ParticleCount(sys), 200);
  // Five steps in, lives of 3 to 5 have run out and 6 to 8 have not, so some but not all remain;
  // eight steps end the longest.
  Steps(3);
  const int left = gfx::ParticleCount(sys);
  EXPECT_GT(left, 0);
  EXPECT_LT(left, 200);
  Steps(3);
  EXPECT_EQ(gfx::ParticleCount(sys), 0);

  gfx::ParticlesBurst(sys, 0, 0, fixed, 3);
  gfx::ParticleTypeDestroy(fixed);  // their type is gone: so are they
  EXPECT_EQ(gfx::ParticleTypeGet(fixed), nullptr);
  // The count is read only after a step, so this does not settle whether the particles go at once
  // or in that step.
  Steps(1);
  EXPECT_EQ(gfx::ParticleCount(sys), 0);
}

TEST_F(Particles, DirectionsAreCounterclockwiseWithYDown) {
  // dx and dy are the movement of one step at speed 2. Direction 90 points up the screen, hence dy
  // = -2, and 45 splits the speed into 2 * cos 45 = sqrt(2) each way.
  const struct {
    double dir, dx, dy;
  } cases[] = {
      {0, 2, 0}, {90, 0, -2}, {180, -2, 0}, {270, 0, 2}, {45, std::sqrt(2.0), -std::sqrt(2.0)}};
  for (const auto& c : cases) {
    const int sys = gfx::ParticleSystemCreate(0);
    const int type = gfx::ParticleTypeCreate();
    gfx::ParticleType& t = *gfx::ParticleTypeGet(type);
    t.speedMin = t.speedMax = 2;
    t.dirMin = t.dirMax = c.dir;
    gfx::ParticlesBurst(sys, 100, 100, type, 1);
    Steps(3);
    EXPECT_NEAR(At(sys, 0).x, 100 + 3 * c.dx, 1e-9) << c.dir;
    EXPECT_NEAR(At(sys, 0).y, 100 + 3 * c.dy, 1e-9) << c.dir;
  }
}

TEST_F(Particles, GravityPullsThemDown) {
  const int sys = gfx::ParticleSystemCreate(0);
  const int type = gfx::ParticleTypeCreate();
  gfx::ParticleType& t = *gfx::ParticleTypeGet(type);
  t.gravity = 0.5;  // toward 270, down the screen
  t.speedMin = t.speedMax = 1;
  t.dirMin = t.dirMax = 0;
  gfx::ParticlesBurst(sys, 0, 0, type, 1);
  // Gravity is added before the move, unlike a speed increment: the falls are 0.5, 1 and 1.5,
  // which makes 3.
  Steps(3);
  const gfx::ParticleState p = At(sys, 0);
  EXPECT_NEAR(p.x, 3, 1e-9) << "sideways speed is kept";
  EXPECT_NEAR(p.y, 0.5 + 1.0 + 1.5, 1e-9) << "falling ever faster";
  // The final velocity is 1 across and 1.5 down, about 56.3 degrees below the horizontal, and
  // negative because angles run counterclockwise.
  EXPECT_NEAR(p.direction, -std::atan2(1.5, 1.0) * 180 / M_PI, 1e-9);
}

TEST_F(Particles, ColourSizeAndAlphaChangeOverLife) {
  const int sys = gfx::ParticleSystemCreate(0);
  const int type = gfx::ParticleTypeCreate();
  gfx::ParticleType& t = *gfx::ParticleTypeGet(type);
  t.lifeMin = t.lifeMax = 10;
  t.color1 = gfx::MakeColor(255, 0, 0);
  t.color2 = gfx::MakeColor(0, 255, 0);
  t.color3 = gfx::MakeColor(0, 0, 255);
  t.alpha1 = 1;
  t.alpha2 = 0.5;
  t.alpha3 = 0;
  t.sizeIncr = -0.25;
  t.orientIncr = 10;
  gfx::ParticlesBurst(sys, 0, 0, type, 1);
  EXPECT_EQ(At(sys, 0).color, gfx::MakeColor(255, 0, 0));
  EXPECT_DOUBLE_EQ(At(sys, 0).alpha, 1);
  // Age 5 of 10 is the midpoint, where the second colour and alpha apply exactly. The five steps
  // also take 1.25 off the size.
  Steps(5);
  EXPECT_EQ(At(sys, 0).color, gfx::MakeColor(0, 255, 0));
  EXPECT_DOUBLE_EQ(At(sys, 0).alpha, 0.5);
  EXPECT_DOUBLE_EQ(At(sys, 0).size, 0) << "shrinks and stops at zero";
  EXPECT_DOUBLE_EQ(At(sys, 0).angle, 50);
  // Age 7 is two fifths of the way from the second colour to the third: green 255 * 0.6 = 153,
  // blue 255 * 0.4 = 102.
  Steps(2);
  EXPECT_EQ(At(sys, 0).color, gfx::MakeColor(0, 153, 102));
}

TEST_F(Particles, WorldSystemsAreListedWithTheirDepths) {
  const int a = gfx::ParticleSystemCreate(100);
  const int gui = gfx::ParticleSystemCreate(-5, true);
  const int b = gfx::ParticleSystemCreate(-20);
  const int c = gfx::ParticleSystemCreate(3);
  gfx::ParticleSystemSetDepth(a, 7);
  gfx::ParticleSystemDestroy(c);
  EXPECT_FALSE(gfx::ParticleSystemExists(c));
  EXPECT_TRUE(gfx::ParticleSystemExists(gui));
  std::vector<std::pair<int, double>> out = {{-1, 0}};  // appends, keeps what is there
  gfx::ParticleSystemsForDraw(out);
  // The GUI system and the destroyed one are missing, and a has its changed depth. Here a before b
  // fits creation order and falling depth alike.
  EXPECT_EQ(out, (std::vector<std::pair<int, double>>{{-1, 0}, {a, 7}, {b, -20}}));
  gfx::ParticleSystemSetVisible(b, false);
  out.clear();
  gfx::ParticleSystemsForDraw(out);
  EXPECT_EQ(out, (std::vector<std::pair<int, double>>{{a, 7}}));
  EXPECT_DOUBLE_EQ(gfx::ParticleSystemDepth(gui), -5);
}

TEST_F(Particles, DrawingTracesEachParticleAndGuiSystemsGoByDepth) {
  // The lower depth is created first, so creation order alone could not give the expected drawing
  // order.
  const int low = gfx::ParticleSystemCreate(5, true);
  const int high = gfx::ParticleSystemCreate(10, true);
  const int world = gfx::ParticleSystemCreate(0);
  const int disk = gfx::ParticleTypeCreate();
  const int square = gfx::ParticleTypeCreate();
  gfx::ParticleTypeGet(square)->shape = gfx::kParticleSquare;
  gfx::ParticleTypeGet(square)->additive = true;
  gfx::ParticlesBurst(low, 1, 1, disk, 2);
  gfx::ParticlesBurst(high, 2, 2, disk, 1);
  gfx::ParticlesBurst(world, 3, 3, square, 1);
  // Unusual values, so that a draw which left its own colour or alpha behind would show.
  gfx::SetColor(gfx::MakeColor(1, 2, 3));
  gfx::SetAlpha(0.25);
  gfx::TraceClear();
  gfx::TraceEnable(true);
  gfx::ParticleSystemsDrawGui();
  gfx::ParticleSystemDraw(world);
  gfx::TraceEnable(false);
  const auto& trace = gfx::Trace();
  // One circle from high, two from low and one rect from world; the GUI call must leave the world
  // system out.
  ASSERT_EQ(trace.size(), 4u);
  EXPECT_EQ(trace[0].kind, "circle");
  EXPECT_DOUBLE_EQ(trace[0].x, 2) << "the higher depth draws first, below";
  EXPECT_DOUBLE_EQ(trace[1].x, 1);
  EXPECT_DOUBLE_EQ(trace[2].x, 1);
  EXPECT_EQ(trace[3].kind, "rect");
  EXPECT_EQ(gfx::GetColor(), gfx::MakeColor(1, 2, 3)) << "the draw state is put back";
  EXPECT_DOUBLE_EQ(gfx::GetAlpha(), 0.25);
  gfx::TraceClear();
  // Colour and alpha are global and TearDown does not touch them, so they are set back here.
  gfx::SetColor(gfx::kWhite);
  gfx::SetAlpha(1);
}

TEST_F(Particles, TheSameSeedGivesTheSamePositions) {
  auto run = [](std::uint64_t seed) {
    gfx::ParticlesDestroyAll();
    engine::Rng().SetSeed(seed);
    const int sys = gfx::ParticleSystemCreate(0);
    const int type = gfx::ParticleTypeCreate();
    gfx::ParticleType& t = *gfx::ParticleTypeGet(type);
    t.speedMin = 1;
    t.speedMax = 4;
    t.dirMin = 0;
    t.dirMax = 360;
    t.gravity = 0.1;
    t.lifeMin = 20;
    t.lifeMax = 40;
    gfx::ParticlesBurst(sys, 50, 50, type, 30);
    for (int i = 0; i < 10; ++i) gfx::ParticlesStepAll();
    std::vector<double> xy;
    gfx::ParticleState p;
    // The loop ends at the first index that is refused. No life is below 20, so after ten steps
    // all 30 particles remain and give 60 numbers.
    for (int i = 0; gfx::ParticleGet(sys, i, p); ++i) {
      xy.push_back(p.x);
      xy.push_back(p.y);
    }
    return xy;
  };
  const auto first = run(42);
  ASSERT_EQ(first.size(), 60u);
  // The doubles are compared exactly, so a replay has to match to the last bit.
  EXPECT_EQ(run(42), first);
  // Without a second seed, positions that ignored the generator would pass as well.
  EXPECT_NE(run(43), first);
}

}  // namespace
