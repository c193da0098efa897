// A character's dust bursts: where they land about its feet, and the performance mode that
// drops the jump and land dust.
#include "characters/particles.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "characters/character.h"
#include "engine/engine.h"
#include "engine/gfx/particles.h"
#include "frame/particles.h"
#include "tests/frame/game_fixture.h"

namespace {

namespace gfx = engine::gfx;

// Dust bursts need a character and, for performance mode, the configuration.
class CharParticlesTest : public fdtest::GameTest {
 protected:
  using Spot = std::pair<double, double>;
  // Places the character by the two values the bursts are measured from, x = 500 and ground = 460.
  // It faces left, so "behind" means a larger x. The clear comes last, to drop whatever the
  // start-up emitted.
  void SetUp() override {
    fdtest::GameTest::SetUp();
    Boot();
    dusty_ = W().Create<Character>(500, 400);
    dusty_->x = 500;
    dusty_->ground = 460;
    dusty_->bdir = -1;
    ClearAll();
  }
  static void ClearAll() {
    for (const char* s : {"ps", "psFront", "psPlayerFront", "psBack"})
      gfx::ParticlesClear(ParticleSystemId(s));
  }
  static std::vector<Spot> Spots(const char* system) {
    std::vector<Spot> out;
    gfx::ParticleState p;
    // ParticleGet returns false past the last particle, which ends the loop. The spots keep their
    // index order, so the comparisons check the order of the bursts as well as their places.
    for (int i = 0; gfx::ParticleGet(ParticleSystemId(system), i, p); ++i)
      out.emplace_back(p.x, p.y);
    return out;
  }
  Character* dusty_ = nullptr;
};

TEST_F(CharParticlesTest, StartUpMakesTheSystems) {
  EXPECT_GE(ParticleSystemId("psFront"), 0);
  EXPECT_GE(ParticleTypeId("sparks"), 0);
}

TEST_F(CharParticlesTest, JumpLandAndDustBurstsAtTheFeet) {
  CharJumpParticles(*dusty_);
  // Four puffs land 24 px behind the character and 8 below its ground line (500 + 24, 460 + 8),
  // then three land 32 behind and 16 above it.
  std::vector<Spot> want(4, Spot{524, 468});
  want.insert(want.end(), 3, Spot{532, 444});
  EXPECT_EQ(Spots("psMid"), want);

  ClearAll();
  CharLandParticles(*dusty_);
  EXPECT_EQ(Spots("psMid"), std::vector<Spot>(6, Spot{524, 468}));

  ClearAll();
  DustSplosion(*dusty_, 10);
  // Four groups of six: 6 px above the ground line at the centre, 18 below it on either side, and
  // 10 below it at the centre.
  want.assign(6, Spot{500, 454});
  want.insert(want.end(), 6, Spot{468, 478});  // 32 px toward its facing (left) ...
  want.insert(want.end(), 6, Spot{532, 478});  // ... and behind it
  want.insert(want.end(), 6, Spot{500, 470});
  EXPECT_EQ(Spots("psMid"), want);
  EXPECT_EQ(gfx::ParticleCount(ParticleSystemId("psFront")), 0);
  EXPECT_EQ(gfx::ParticleCount(ParticleSystemId("psBack")), 0);

  ClearAll();
  ZombieSpawnParticles(*dusty_);
  // The zombie burst puts nothing into this system.
  EXPECT_EQ(Spots("psMid").size(), 0u);
}

TEST_F(CharParticlesTest, PerformanceModeDropsJumpAndLandDust) {
  // The setting is read when a burst is asked for, so changing it after start-up is enough.
  C().performance = true;
  CharJumpParticles(*dusty_);
  CharLandParticles(*dusty_);
  EXPECT_EQ(gfx::ParticleCount(ParticleSystemId("psMid")), 0);
  DustSplosion(*dusty_);
  // All four groups of six still appear.
  EXPECT_EQ(gfx::ParticleCount(ParticleSystemId("psMid")), 24) << "not a jump or a landing";
}

}  // namespace
