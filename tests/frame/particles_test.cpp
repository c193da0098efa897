// The game's particle systems and types: where each system draws, the bursts' angles and counts,
// the shared direction a burst leaves on its type, the footstep dust and bad names.
#include "frame/particles.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/sprite_info.h"

namespace {

namespace gfx = engine::gfx;

// Something placed on the map: drawn at -10000 minus its y, as stations and characters are.
class DepthMarker : public engine::Instance {
  FD_KIND(DepthMarker, engine::Instance)

 public:
  // At y 300 the depth is -10300, which falls between the middle system at -11 and the front one
  // at -999999.
  void OnCreate() override { depth = -10000 - y; }
  void OnDraw() override { gfx::DrawSprite(gfx::SpriteFind("sprite_test_box"), 0, x, y); }
};

// Fixture with the game's systems and types freshly made in an empty world, and helpers that look
// systems up by the game's names. Tests read the emitted particles, the draw trace or the captured
// log lines.
class ParticlesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gfx::SpritesLoadManifest(FD_SOURCE_DIR "/assets");
    engine::ResetWorld();
    // A fixed seed makes the random draws the same in every run.
    engine::Rng().SetSeed(11);
    CreateParticleSystem();
    // The sink goes in after the set-up, so lines_ starts with nothing from loading or creating,
    // and a test may require it to be empty.
    engine::SetLogSink([this](std::string_view line) { lines_.emplace_back(line); });
  }
  void TearDown() override {
    engine::SetLogSink(nullptr);
    // A failed ASSERT leaves a test early, possibly with tracing still on, so it is switched off
    // here for the next test.
    gfx::TraceEnable(false);
    gfx::TraceClear();
    engine::ResetWorld();
  }
  static int Sys(const char* name) { return ParticleSystemId(name); }
  // Reads particles by index until ParticleGet reports none left. The burst tests rely on index
  // order being the order of emission.
  static std::vector<double> Directions(const char* system) {
    std::vector<double> out;
    gfx::ParticleState p;
    for (int i = 0; gfx::ParticleGet(Sys(system), i, p); ++i) out.push_back(p.direction);
    return out;
  }
  // Adds up the four distinct systems. "psMid" is left out because it is the same system as
  // "psPlayerFront" and would be counted twice.
  static int Total() {
    return gfx::ParticleCount(Sys("ps")) + gfx::ParticleCount(Sys("psFront")) +
           gfx::ParticleCount(Sys("psPlayerFront")) + gfx::ParticleCount(Sys("psBack"));
  }
  int LinesWith(const std::string& text) const {
    int n = 0;
    for (const std::string& l : lines_) n += l.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
  std::vector<std::string> lines_;
};

TEST_F(ParticlesTest, SystemsDrawAtTheirDepthsAroundPlacedObjects) {
  EXPECT_DOUBLE_EQ(gfx::ParticleSystemDepth(Sys("ps")), -999);
  EXPECT_DOUBLE_EQ(gfx::ParticleSystemDepth(Sys("psFront")), -999999);
  EXPECT_DOUBLE_EQ(gfx::ParticleSystemDepth(Sys("psPlayerFront")), -11);
  EXPECT_DOUBLE_EQ(gfx::ParticleSystemDepth(Sys("psBack")), 100);
  EXPECT_EQ(Sys("psMid"), Sys("psPlayerFront")) << "one system under two names";

  // One particle in each emitting system and an object on the map: back, middle, object, front.
  engine::GetWorld().Create<DepthMarker>(500, 300);
  // Greater depths draw first: 100 for the back, -11 for the middle, -10300 for the marker,
  // -999999 for the front. The expected sprite list follows that order.
  ParticleEmit("psBack", 1, 0, "starParticle");
  ParticleEmit("psMid", 2, 0, "cloudParticle");
  ParticleEmit("psFront", 3, 0, "pHearts");
  gfx::TraceClear();
  gfx::TraceEnable(true);
  engine::GetWorld().Step();
  gfx::TraceEnable(false);
  std::vector<std::string> drawn;
  // The trace may hold other kinds of draw calls, so only the sprites are compared.
  for (const auto& call : gfx::Trace())
    if (call.kind == "sprite") drawn.push_back(call.sprite);
  EXPECT_EQ(drawn, (std::vector<std::string>{"sprite_particle_star", "sprite_part_cloudlet",
                                             "sprite_test_box", "sprite_part_heart"}));
}

TEST_F(ParticlesTest, MakingThemAgainReusesTheSystemsAndRestoresTheTypes) {
  // Pairs of system and depth. Comparing the whole list before and after catches an added system
  // as well as a changed depth.
  std::vector<std::pair<int, double>> before;
  gfx::ParticleSystemsForDraw(before);
  const int front = Sys("psFront");
  const int cloud = ParticleTypeId("cloudParticle");
  // Leaves two traces that making the systems again must wipe out: five live particles, and the
  // burst's last angle on the shared type.
  PartCircle("psFront", 0, 0, "cloudParticle", 5);
  ParticleTypeSettings("starPointer")->lifeMin = 999;  // re-tuned, as the coin glints do

  CreateParticleSystem();
  std::vector<std::pair<int, double>> after;
  gfx::ParticleSystemsForDraw(after);
  EXPECT_EQ(after, before) << "no systems added";
  EXPECT_EQ(Sys("psFront"), front);
  EXPECT_EQ(ParticleTypeId("cloudParticle"), cloud);
  EXPECT_EQ(gfx::ParticleCount(front), 0) << "old particles cleared";
  EXPECT_EQ(ParticleTypeSettings("starPointer")->lifeMin, 60);
  EXPECT_DOUBLE_EQ(ParticleTypeSettings("cloudParticle")->dirMax, 0);

  // After the engine lost everything (its own tests do that) they are made afresh.
  gfx::ParticlesDestroyAll();
  CreateParticleSystem();
  ASSERT_GE(Sys("psBack"), 0);
  PartCircle("psBack", 0, 0, "moveTrail", 2);
  EXPECT_EQ(gfx::ParticleCount(Sys("psBack")), 2);
}

TEST_F(ParticlesTest, BurstsSpreadTheirParticlesEvenly) {
  // Each burst cuts its arc into n equal slices and fires through the middle of each: top 3 has
  // slices of 60 degrees, so 30, 90 and 150. A range is as wide as the smaller angle between its
  // ends and runs upward from the first end: 350 to 10 is 20 wide, giving 355 and 365, not wrapped
  // to 5; 10 to 350 is also 20 wide, giving 15 and 25; 90 to 0 covers 90 to 180.
  const struct {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing. Ranges are therefore
    // written inside each lambda and only the count is passed in.
    void (*burst)(int n);
    int n;
    std::vector<double> want;
  } cases[] = {
      {"top 3",
       [](int n) { PartCircleTop("psFront", 0, 0, "cloudParticle", n); },
       3,
       {30, 90, 150}},
      {"top 6",
       [](int n) { PartCircleTop("psFront", 0, 0, "cloudParticle", n); },
       6,
       {15, 45, 75, 105, 135, 165}},
      {"bottom 4",
       [](int n) { PartCircleBottom("psFront", 0, 0, "cloudParticle", n); },
       4,
       {202.5, 247.5, 292.5, 337.5}},
      {"range 350 to 10",
       [](int n) { PartCircleInRange("psFront", 0, 0, "cloudParticle", n, 350, 10); },
       2,
       {355, 365}},
      {"range 10 to 350",
       [](int n) { PartCircleInRange("psFront", 0, 0, "cloudParticle", n, 10, 350); },
       2,
       {15, 25}},
      {"range 0 to 90",
       [](int n) { PartCircleInRange("psFront", 0, 0, "pHearts", n, 0, 90); },
       3,
       {15, 45, 75}},
      {"range 90 to 0",
       [](int n) { PartCircleInRange("psFront", 0, 0, "pHearts", n, 90, 0); },
       3,
       {105, 135, 165}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Earlier rows leave their particles behind, and Directions reads the whole system.
    gfx::ParticlesClear(Sys("psFront"));
    c.burst(c.n);
    const std::vector<double> got = Directions("psFront");
    ASSERT_EQ(got.size(), c.want.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.want[i], 1e-9) << i;
  }
}

TEST_F(ParticlesTest, AFullCircleStartsAtARandomWholeAngle) {
  std::vector<double> starts;
  for (int round = 0; round < 40; ++round) {
    gfx::ParticlesClear(Sys("psBack"));
    PartCircle("psBack", 10, 20, "cloudParticle", 4);
    const std::vector<double> got = Directions("psBack");
    ASSERT_EQ(got.size(), 4u);
    const double start = got[0];
    // The cast drops any fraction, so equality shows that the start is a whole number of degrees.
    EXPECT_EQ(start, static_cast<int>(start));
    EXPECT_GE(start, 0);
    EXPECT_LE(start, 360);
    // Four particles stand 90 degrees apart and are not wrapped: a start of 350 would give 350,
    // 440, 530 and 620.
    for (int i = 1; i < 4; ++i) EXPECT_DOUBLE_EQ(got[static_cast<std::size_t>(i)], start + 90 * i);
    starts.push_back(start);
  }
  // Compares the first and last of the 40 rounds. Two random starts could coincide, so this check
  // depends on the fixed seed.
  EXPECT_NE(starts.front(), starts.back()) << "the start is chosen each time";
  gfx::ParticleState p;
  ASSERT_TRUE(gfx::ParticleGet(Sys("psBack"), 0, p));
  EXPECT_DOUBLE_EQ(p.x, 10);
  EXPECT_DOUBLE_EQ(p.y, 20);
}

TEST_F(ParticlesTest, TheTypeKeepsTheLastAngleOfABurst) {
  // A reference to the shared type itself, not a copy, so the checks below see what later bursts
  // do to it.
  gfx::ParticleType& cloud = *ParticleTypeSettings("cloudParticle");
  // The burst aims by setting the type's own minimum and maximum before each particle: 30, then
  // 90, then 150. The last value stays.
  PartCircleTop("psFront", 0, 0, "cloudParticle", 3);
  EXPECT_DOUBLE_EQ(cloud.dirMin, 150);
  EXPECT_DOUBLE_EQ(cloud.dirMax, 150);
  // ParticleEmit sets no direction of its own, so these three take the 150 left by a burst in
  // another system.
  ParticleEmit("psBack", 0, 0, "cloudParticle", 3);
  EXPECT_EQ(Directions("psBack"), (std::vector<double>{150, 150, 150}));

  // A burst also takes away a type's own spread and wiggle, for good.
  gfx::ParticleType& trail = *ParticleTypeSettings("moveTrail");
  EXPECT_DOUBLE_EQ(trail.dirMax, 360);
  // A single slice of the lower half has its middle at 180 + 90 = 270. The type's former maximum
  // of 360 is gone afterwards.
  PartCircleBottom("psFront", 0, 0, "moveTrail", 1);
  EXPECT_DOUBLE_EQ(trail.dirMin, 270);
  EXPECT_DOUBLE_EQ(trail.dirMax, 270);
  EXPECT_DOUBLE_EQ(trail.dirWiggle, 0);

  // Nothing emitted: nothing changed.
  const int count = Total();
  // Zero and negative counts must return before the type is touched, otherwise the 150 checked
  // below would be overwritten.
  for (int n : {0, -3}) {
    PartCircle("psFront", 0, 0, "cloudParticle", n);
    PartCircleTop("psFront", 0, 0, "cloudParticle", n);
    PartCircleBottom("psFront", 0, 0, "cloudParticle", n);
    PartCircleInRange("psFront", 0, 0, "cloudParticle", n, 0, 90);
  }
  EXPECT_EQ(Total(), count);
  EXPECT_DOUBLE_EQ(cloud.dirMin, 150);
}

TEST_F(ParticlesTest, EveryTypeTheGameNamesExistsAndDrawsItsOwnSprite) {
  const struct {
    const char* type;
    const char* sprite;
  } types[] = {
      {"pAura", "sprite_part_heal"},
      {"pTrail", "sprite_trail_white"},
      {"pLeaves", "sprite_part_leaf"},
      {"pHearts", "sprite_part_heart"},
      {"dustParticle", "sprite_part_dust"},
      {"dustParticle2", "sprite_part_dust"},
      {"starBlood", "sprite_particle_star"},
      {"cloudPoison", "sprite_part_cloudlet_green"},
      {"pFadeUp", "sprite_part_cloudlet_green"},
      {"cloudTrail", "sprite_part_cloudlet"},
      {"cloudParticle", "sprite_part_cloudlet"},
      {"moveTrail", "sprite_part_dust_new"},
      {"starParticle", "sprite_particle_star"},
      {"starParticleSmall", "sprite_particle_star"},
      {"starPointer", "sprite_particle_star"},
      {"starTrail", "sprite_particle_star"},
      {"coinParticle", "sprite_coin"},
      {"stunStar", "sprite_particle_star"},
      {"pWhiteRectTiny", "sprite_part_white_rect"},
      {"pWhiteRectTinier", "sprite_part_white_rect"},
      {"sparks", "sprite_part_sparks"},
  };
  // The sprite is checked through an actual draw, so a type that exists but carries the wrong
  // sprite also fails.
  for (const auto& t : types) {
    SCOPED_TRACE(t.type);
    gfx::ParticlesClear(Sys("psFront"));
    PartCircle("psFront", 0, 0, t.type, 2);
    ASSERT_EQ(gfx::ParticleCount(Sys("psFront")), 2);
    gfx::TraceClear();
    gfx::TraceEnable(true);
    // Draws this one system instead of stepping the world, so the trace holds exactly the two
    // particles of the burst.
    gfx::ParticleSystemDraw(Sys("psFront"));
    gfx::TraceEnable(false);
    ASSERT_EQ(gfx::Trace().size(), 2u);
    EXPECT_EQ(gfx::Trace()[0].sprite, t.sprite);
  }
  // An unknown type name would have been logged. The message after the check is evaluated only on
  // failure, so front() is not called on an empty list.
  EXPECT_TRUE(lines_.empty()) << lines_.front();
}

TEST_F(ParticlesTest, PuffsSlowToAStopAndShrinkWithinTheirLife) {
  PartCircleTop("psFront", 100, 100, "cloudParticle", 1);  // straight up
  gfx::ParticleState p;
  // Within 14 steps the speed has dropped to exactly 0. The braking must stop there, because a
  // negative speed would carry the puff back down.
  for (int i = 0; i < 14; ++i) gfx::ParticlesStepAll();
  ASSERT_TRUE(gfx::ParticleGet(Sys("psFront"), 0, p));
  EXPECT_DOUBLE_EQ(p.speed, 0);
  const double stopped = p.y;
  EXPECT_LT(stopped, 100 - 30);
  for (int i = 0; i < 10; ++i) gfx::ParticlesStepAll();
  ASSERT_TRUE(gfx::ParticleGet(Sys("psFront"), 0, p));
  EXPECT_DOUBLE_EQ(p.y, stopped) << "it does not turn back";
  // 14 + 10 = 24 steps have run, and the size falls by 0.02 in each: 1 - 0.48 = 0.52.
  EXPECT_NEAR(p.size, 1 - 0.02 * 24, 1e-9);
  // Brings the total to 69 steps, by which time the particle's life is over and it has been
  // removed.
  for (int i = 0; i < 45; ++i) gfx::ParticlesStepAll();
  EXPECT_EQ(gfx::ParticleCount(Sys("psFront")), 0);
}

TEST_F(ParticlesTest, UnknownSystemsAndTypesAreLoggedOnceAndIgnored) {
  const double before = ParticleTypeSettings("cloudParticle")->dirMin;
  // Three rounds with the same bad names, across different functions, must still give one log line
  // per name.
  for (int i = 0; i < 3; ++i) {
    PartCircle("psNowhereA", 0, 0, "cloudParticle", 4);
    PartCircleTop("psFront", 0, 0, "pNoSuchTypeA", 4);
    PartCircleInRange("psNowhereA", 0, 0, "pNoSuchTypeA", 4, 0, 90);
    ParticleEmit("psFront", 0, 0, "pNoSuchTypeA");
  }
  EXPECT_EQ(Total(), 0);
  EXPECT_DOUBLE_EQ(ParticleTypeSettings("cloudParticle")->dirMin, before)
      << "a burst into no system leaves the type alone";
  EXPECT_EQ(LinesWith("psNowhereA"), 1);
  EXPECT_EQ(LinesWith("pNoSuchTypeA"), 1);
  EXPECT_EQ(ParticleTypeSettings("pNoSuchTypeA"), nullptr);
  EXPECT_EQ(ParticleSystemId("psNowhereA"), -1);
}

TEST_F(ParticlesTest, BurstsBeforeTheSystemsExistDoNothing) {
  gfx::ParticlesDestroyAll();
  // Creation after a full wipe may hand out a number the game still remembers. The game has to
  // notice that its own systems are gone, or its bursts would land in this one.
  const int stray = gfx::ParticleSystemCreate(0);  // someone else's, perhaps at an old id
  const int strayType = gfx::ParticleTypeCreate();
  PartCircle("psFront", 0, 0, "cloudParticle", 4);
  ParticleEmitMoveTrail(0, 0);
  EXPECT_EQ(ParticleSystemId("psBack"), -1);
  EXPECT_EQ(ParticleTypeSettings("cloudParticle"), nullptr);
  EXPECT_EQ(gfx::ParticleCount(stray), 0);
  // The same for types: a burst aimed through an old number would have set a direction on this
  // one.
  EXPECT_EQ(gfx::ParticleTypeGet(strayType)->dirMin, 0);
  EXPECT_EQ(ParticleSystemId("ps"), -1) << "an old id is not taken for the newcomer";
  EXPECT_EQ(ParticleTypeSettings("pAura"), nullptr);
}

TEST_F(ParticlesTest, FootstepDustGoesBehindOnTheBackSystem) {
  for (int i = 0; i < 3; ++i) ParticleEmitMoveTrail(40, 70);
  EXPECT_EQ(gfx::ParticleCount(Sys("psBack")), 3);
  EXPECT_EQ(Total(), 3);
  gfx::ParticleState p;
  // Index 2 is the last of the three, so each call added one particle at the given place.
  ASSERT_TRUE(gfx::ParticleGet(Sys("psBack"), 2, p));
  EXPECT_DOUBLE_EQ(p.x, 40);
  EXPECT_DOUBLE_EQ(p.y, 70);
  EXPECT_GE(p.direction, 0);
  EXPECT_LE(p.direction, 360);
  EXPECT_GE(p.angle, -60);
  EXPECT_LE(p.angle, 60);
  // It fades out over its life.
  for (int i = 0; i < 29; ++i) gfx::ParticlesStepAll();
  ASSERT_TRUE(gfx::ParticleGet(Sys("psBack"), 0, p));
  EXPECT_LT(p.alpha, 1);
}

}  // namespace
