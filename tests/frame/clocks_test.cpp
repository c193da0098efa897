// The global clocks, the seeded pool behind the game's random choices, easing and angles.
#include "frame/clocks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/engine.h"

namespace {

// Reads the clock in its own begin step; made before Misc, so only a declared order lets it
// see this frame's value.
class ClockReader : public engine::Instance {
  FD_KIND(ClockReader, engine::Instance)

 public:
  // One entry per begin step. -1 marks a frame without Misc, which no real count can be mistaken
  // for, since the count starts at 0.
  std::vector<std::int64_t> seen;
  void OnBeginStep() override {
    Misc* m = GetMisc();
    seen.push_back(m ? m->step : -1);
  }
};

class FrameClocks : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetWorld();
    // Seeded before the pool is made, because the Randomizer constructor draws its pool and seed
    // from this generator. Swapped, the pool would depend on whatever the test before left behind.
    engine::Rng().SetSeed(12345);
    Rando() = Randomizer();  // no Config: the spare pool, made afresh
    engine::SetLogSink([this](std::string_view line) { lines_.emplace_back(line); });
  }
  void TearDown() override {
    // The sink captures the fixture, so it is removed before the world is reset and before lines_
    // is destroyed.
    engine::SetLogSink(nullptr);
    engine::ResetWorld();
  }
  void AddRoom(const std::string& name) {
    engine::RoomDef room;
    room.name = name;
    engine::GetWorld().AddRoom(room);
  }
  // A pool of chosen values, so picks are known in advance.
  static void SetPool(Randomizer& r, std::vector<double> values) {
    r.pool = std::move(values);
    // size and index describe the pool, so they are set along with it. The seed is left as it was.
    r.size = static_cast<int>(r.pool.size());
    r.index = 0;
  }
  std::vector<std::string> lines_;
};

TEST_F(FrameClocks, MiscAdvancesItsWavesEveryBeginStep) {
  AddRoom("RoomA");
  auto& w = engine::GetWorld();
  w.Start();
  Misc* m = w.Create<Misc>(0, 0);
  ASSERT_EQ(GetMisc(), m);
  int done = 0;
  // These are running totals, not separate runs: done carries over, so reaching 63 takes 53 more
  // steps after 10.
  for (int n : {1, 2, 10, 63, 200}) {
    for (; done < n; ++done) w.Step();
    EXPECT_EQ(m->step, n);
    // The expected phase is the step count times the rate, not a sum built up frame by frame.
    EXPECT_DOUBLE_EQ(m->sin01, std::sin(n * 0.1)) << n;
    EXPECT_DOUBLE_EQ(m->sin03, std::sin(n * 0.3)) << n;
    EXPECT_DOUBLE_EQ(m->sin01abs, std::fabs(std::sin(n * 0.1))) << n;
    EXPECT_DOUBLE_EQ(m->boxBounce, std::sin(n * 0.1) * 0.05) << n;
    EXPECT_EQ(m->spd, 1);
  }
  // The fast wave follows the speed factor.
  m->spd = 2;
  w.Step();
  // The factor scales the whole phase, not just the growth since it changed: from 200 * 0.3 = 60
  // the wave jumps to 201 * 0.3 * 2 = 120.6.
  EXPECT_DOUBLE_EQ(m->sin03, std::sin(201 * 0.3 * 2));
}

TEST_F(FrameClocks, MiscRunsBeforeOlderInstancesAndRestartsWithEachRoom) {
  AddRoom("RoomA");
  AddRoom("RoomB");
  auto& w = engine::GetWorld();
  w.Start();
  EXPECT_EQ(GetMisc(), nullptr);
  auto* reader = w.Create<ClockReader>(0, 0);
  // Without this the reader would not outlive the room change and could not be asked about the new
  // room below.
  reader->persistent = true;
  Misc* m = w.Create<Misc>(0, 0);
  // A marker with no meaning of its own; it must be back at 0 once the next room starts.
  m->sndLastPunch = 7;
  for (int i = 0; i < 3; ++i) w.Step();
  // In creation order the reader would run first and see 0, 1, 2. Seeing 1, 2, 3 shows Misc had
  // already advanced.
  EXPECT_THAT(reader->seen, ::testing::ElementsAre(1, 2, 3));

  w.GotoRoom("RoomB");
  w.Step();  // frame 4 runs, then the room changes
  ASSERT_EQ(GetMisc(), m) << "the clocks live through room changes";
  // The room change at the end of that step cleared the count, so the frame 4 advance is no longer
  // visible here.
  EXPECT_EQ(m->step, 0);
  EXPECT_EQ(m->sndLastPunch, 0);
  w.Step();
  EXPECT_EQ(m->step, 1);
  EXPECT_EQ(reader->seen.back(), 1);
}

TEST_F(FrameClocks, MiscDumpsItsClocksByName) {
  AddRoom("RoomA");
  auto& w = engine::GetWorld();
  w.Start();
  w.Create<Misc>(0, 0);
  for (int i = 0; i < 5; ++i) w.Step();
  const auto dump = w.Dump();
  const auto& rec = dump["instances"][0];
  EXPECT_EQ(rec["kind"], "Misc");
  EXPECT_EQ(rec["step"], 5);
  for (const char* key : {"sin01", "sin01abs", "sin03", "boxBounce", "spd"})
    EXPECT_TRUE(rec.contains(key)) << key;
  // Five steps at 0.1 each give a phase of 0.5.
  EXPECT_DOUBLE_EQ(rec["sin01"].get<double>(), std::sin(0.5));
}

TEST_F(FrameClocks, RandomizerCyclesItsPoolAndReseedsTheEngine) {
  engine::Rng().SetSeed(777);
  Randomizer r;
  EXPECT_GE(r.seed, 0);
  EXPECT_LE(r.seed, 99999);
  ASSERT_EQ(r.pool.size(), 10u);
  EXPECT_EQ(r.size, 10);
  EXPECT_EQ(r.index, 0);
  for (double v : r.pool) {
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 1);
  }
  // The pool was drawn first, then the engine's generator was seeded with the seed.
  engine::Random fresh(static_cast<std::uint64_t>(r.seed));
  // Compared before the next line draws, and the equal draws there show that nothing was taken
  // from the generator after it was reseeded.
  EXPECT_EQ(engine::Rng().Seed(), static_cast<std::uint64_t>(r.seed));
  EXPECT_EQ(engine::Rng().NextU64(), fresh.NextU64());

  std::vector<double> handed;
  // Ten values handed out 21 times make two full rounds and one more, so draws 0, 10 and 20 match
  // and the index ends at 1.
  for (int i = 0; i < 21; ++i) handed.push_back(r.get());
  EXPECT_EQ(handed[10], handed[0]);
  EXPECT_EQ(handed[20], handed[0]);
  EXPECT_TRUE(std::equal(r.pool.begin(), r.pool.end(), handed.begin()));
  EXPECT_EQ(r.index, 1);

  // The same engine state makes the same pool and seed.
  engine::Rng().SetSeed(777);
  Randomizer again;
  EXPECT_EQ(again.seed, r.seed);
  EXPECT_EQ(again.pool, r.pool);
}

TEST_F(FrameClocks, RandomizerGenerateAndSync) {
  Randomizer a;
  a.generate(4);
  EXPECT_EQ(a.size, 4);
  EXPECT_EQ(a.pool.size(), 4u);
  // Two draws move the index to 2, so the sync below has to carry the position as well as the
  // values.
  a.get();
  a.get();

  Randomizer b;
  b.sync(a.getData());
  EXPECT_EQ(b.pool, a.pool);
  EXPECT_EQ(b.index, 2);
  EXPECT_EQ(b.size, 4);
  EXPECT_EQ(b.seed, a.seed);
  EXPECT_EQ(engine::Rng().Seed(), static_cast<std::uint64_t>(a.seed));
  // Starting at index 2 of 4, six draws read 2, 3, 0, 1, 2, 3, so both sides also have to wrap
  // alike.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(b.get(), a.get());

  // A pool of nothing would leave get() nothing to give.
  a.generate(0);
  // A request for no values is raised to one, and a one-value pool then hands out the same number
  // each time.
  EXPECT_EQ(a.size, 1);
  EXPECT_EQ(a.get(), a.get());
}

TEST_F(FrameClocks, RandomizerRefusesSyncDataThatCouldPickOutOfRange) {
  Randomizer r;
  SetPool(r, {0.1, 0.2, 0.3});
  // Differs from the 5 in each bad record, so a seed taken over from refused data would show.
  r.seed = 42;
  struct Bad {
    const char* what;
    RandomizerData data;
  };
  const std::vector<Bad> cases = {
      {"empty pool", {{}, 0, 5}},
      {"value of one", {{0.5, 1.0}, 0, 5}},
      {"value above one", {{0.5, 7.0}, 0, 5}},
      {"negative value", {{-0.5}, 0, 5}},
      {"not a number", {{std::nan("")}, 0, 5}},
  };
  for (const auto& c : cases) {
    lines_.clear();
    r.sync(c.data);
    // Refusal is all or nothing: {0.5, 1.0} starts with a usable value, yet neither the pool nor
    // the seed changes.
    EXPECT_EQ(r.pool, (std::vector<double>{0.1, 0.2, 0.3})) << c.what;
    EXPECT_EQ(r.seed, 42) << c.what;
    EXPECT_FALSE(lines_.empty()) << c.what;
  }
  // An index past the pool starts it over instead.
  r.sync({{0.4, 0.6}, 9, 5});
  EXPECT_EQ(r.index, 0);
  EXPECT_EQ(r.get(), 0.4);
  // Fields edited out of step with the pool still hand out values inside it.
  r.size = 50;
  // Index 30 is inside the claimed size of 50 but outside the two real values, so get() has to go
  // by the pool itself and start over at 0.4.
  r.index = 30;
  EXPECT_EQ(r.get(), 0.4);
  r.pool.clear();
  // With nothing left to hand out, get() answers 0 instead of reading the empty pool.
  EXPECT_EQ(r.get(), 0);
}

TEST_F(FrameClocks, RandIntRoundsPoolValuesWithHalfWeightEnds) {
  Randomizer r;
  struct Case {
    double value;
    int n;
    int expected;
  };
  // The pick is value * n rounded, halves going up: 0.2499 * 2 = 0.4998 gives 0, 0.25 * 2 = 0.5
  // gives 1, 0.75 * 2 = 1.5 gives 2. For n = 2 the ends cover a quarter of the range each and the
  // middle covers half. Rounding halves to even would break the 0.25 row.
  const std::vector<Case> cases = {
      {0.0, 2, 0},    {0.2499, 2, 0}, {0.25, 2, 1},   {0.5, 2, 1},
      {0.7499, 2, 1}, {0.75, 2, 2},   {0.9999, 2, 2}, {0.5, 0, 0},
      {0.9999, 1, 1}, {0.4999, 1, 0}, {0.5, 1, 1},    {0.999, 1000, 999},
  };
  for (const auto& c : cases) {
    SetPool(r, {c.value});
    EXPECT_EQ(RandInt(r, c.n), c.expected) << c.value << " x " << c.n;
  }
  // A pool value edited to 1 or more still picks inside 0 .. n.
  SetPool(r, {3.0});
  // 3.0 * 2 = 6 is held to the upper end, 2.
  EXPECT_EQ(RandInt(r, 2), 2);
}

TEST_F(FrameClocks, ChooseRandPicksByThePoolOfTheGame) {
  Randomizer& rando = Rando();
  EXPECT_EQ(GetSeed(), rando.seed);

  // Three options use the same rounding with n = 2: 0, 0.6, 1.2 and 1.98 become 0, 1, 1 and 2,
  // which is why the middle comes up twice.
  SetPool(rando, {0.0, 0.3, 0.6, 0.99});
  std::vector<std::string> picks;
  for (int i = 0; i < 4; ++i) picks.emplace_back(ChooseRand("first", "middle", "last"));
  EXPECT_THAT(picks, ::testing::ElementsAre("first", "middle", "middle", "last"));

  SetPool(rando, {0.49, 0.5});
  EXPECT_EQ(ChooseRand(10, 20), 10);
  EXPECT_EQ(ChooseRand(10, 20), 20);

  SetPool(rando, {0.0, 0.5, 0.99});
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ChooseRand(std::string("only")), "only");
  // Three picks from three values bring the index round to 0, so a choice with one option still
  // uses up a draw.
  EXPECT_EQ(rando.index, 0) << "each pick uses a pool value";
}

TEST_F(FrameClocks, ShufflePermutesAndPutsTheGameSeedBack) {
  std::vector<int> base(20);
  for (int i = 0; i < 20; ++i) base[static_cast<std::size_t>(i)] = i;
  // With a single value in the pool, both shuffles below draw the same number.
  SetPool(Rando(), {0.3});
  auto a = base;
  Shuffle(a);
  EXPECT_EQ(engine::Rng().Seed(), static_cast<std::uint64_t>(GetSeed()));
  EXPECT_TRUE(std::is_permutation(a.begin(), a.end(), base.begin()));
  EXPECT_NE(a, base);
  // The order depends only on the pool value drawn.
  auto b = base;
  Shuffle(b);
  EXPECT_EQ(a, b);
}

TEST_F(FrameClocks, ChanceDrawsFromOneHundredAndOneOutcomes) {
  bool hundredFailed = false, zeroHeld = false;
  // The tests fit a draw from 0 to 100 that succeeds when it is below the argument: 0 can't hold,
  // 101 can't fail, and 100 fails on one outcome. Many tries give that one outcome room to turn
  // up.
  for (int i = 0; i < 3000; ++i) {
    if (!chance(100)) hundredFailed = true;
    if (chance(0)) zeroHeld = true;
    EXPECT_TRUE(chance(101));
  }
  EXPECT_TRUE(hundredFailed) << "a draw of 100 is possible, so chance(100) is not certain";
  EXPECT_FALSE(zeroHeld);
}

TEST_F(FrameClocks, RandFromListHandlesEmptyAndSingleLists) {
  EXPECT_EQ(RandFromList(std::vector<int>{}), std::nullopt);
  // The optional argument equals the only element, and that element is still returned rather than
  // nothing.
  EXPECT_EQ(RandFromList(std::vector<int>{5}, std::optional<int>(5)), 5);
  const std::vector<int> list{1, 2, 3};
  for (int i = 0; i < 20; ++i) {
    auto v = RandFromList(list);
    ASSERT_TRUE(v.has_value());
    EXPECT_THAT(list, ::testing::Contains(*v));
  }
}

TEST_F(FrameClocks, EasingStopsOnTheTarget) {
  struct Case {
    const char* fn;
    double a, b, c, expected;
  };
  // For reach and AngleCloser the third number is a step that is cut off at the target: 0.95 plus
  // 0.1 stops at 1. For reach_tween it divides the remaining distance, 10 / 8 = 1.25, and a
  // divisor of 1 or less, 0 included, lands on the target at once.
  const std::vector<Case> cases = {
      {"reach", 0.95, 1, 0.1, 1},    {"reach", 1, 1, 0.1, 1},
      {"reach", 0, -1, 0.3, -0.3},   {"reach", 0, 1, 0.3, 0.3},
      {"reach", 5, 0, 10, 0},        {"reach_tween", 0, 10, 8, 1.25},
      {"reach_tween", 0, 10, 1, 10}, {"reach_tween", 0, 10, 0.5, 10},
      {"reach_tween", 0, 10, 0, 10}, {"reach_tween", 10, 10, 8, 10},
      {"AngleCloser", 0, 10, 3, 3},  {"AngleCloser", 9, 10, 3, 10},
      {"AngleCloser", 10, 0, 3, 7},  {"AngleCloser", 350, 10, 5, 345},  // no wrap-around at 360
  };
  for (const auto& c : cases) {
    const std::string fn = c.fn;
    const double got = fn == "reach"         ? reach(c.a, c.b, c.c)
                       : fn == "reach_tween" ? reach_tween(c.a, c.b, c.c)
                                             : AngleCloser(c.a, c.b, c.c);
    EXPECT_NEAR(got, c.expected, 1e-12) << fn << "(" << c.a << ", " << c.b << ", " << c.c << ")";
  }
}

TEST_F(FrameClocks, NormalizedAngleLandsInZeroTo360) {
  // The last pair is the subtle one: -1e-300 + 360 rounds to exactly 360 in a double, which is
  // outside the range, so the result has to become 0.
  const std::vector<std::pair<double, double>> cases = {
      {-30, 330},     {720, 0},        {0, 0},   {-360, 0},        {45, 45},
      {359.5, 359.5}, {-720.5, 359.5}, {360, 0}, {1e-300, 1e-300}, {-1e-300, 0}};
  for (const auto& [in, out] : cases) {
    const double got = NormalizedAngle(in);
    EXPECT_DOUBLE_EQ(got, out) << in;
    // Negative zero compares equal to 0, so the check above would let it through; a plain fmod of
    // -360 gives just that.
    EXPECT_FALSE(std::signbit(got)) << in;
    EXPECT_LT(got, 360) << in;
  }
}

TEST_F(FrameClocks, FacingSignsFromAngles) {
  struct Case {
    double a;
    int dir, bdir, horizontal, vertical;
  };
  // Vertical is -1 for upward angles such as 45, as y grows downwards. Straight up and down,
  // DirFromAngle still picks 1 where the horizontal sign is 0. The rows outside 0 to 360 pin what
  // each helper does with an angle that isn't normalized: DirFromAngle treats -180 like 180, the
  // other three do not.
  const std::vector<Case> cases = {
      // a      DirFromAngle BdirFromDirection Horizontal Vertical
      {0, 1, 1, 1, 0},      {45, 1, 1, 1, -1},    {90, 1, -1, 0, -1}, {135, -1, -1, -1, -1},
      {180, -1, -1, -1, 0}, {225, -1, -1, -1, 1}, {270, 1, -1, 0, 1}, {300, 1, 1, 1, 1},
      {-90, 1, 1, 1, 1},    {-180, -1, 1, 1, 1},  {450, 1, 1, 1, 1},  {89.99, 1, 1, 1, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DirFromAngle(c.a), c.dir) << c.a;
    EXPECT_EQ(BdirFromDirection(c.a), c.bdir) << c.a;
    EXPECT_EQ(HorizontalDirFromAngle(c.a), c.horizontal) << c.a;
    EXPECT_EQ(VerticalDirFromAngle(c.a), c.vertical) << c.a;
  }
}

TEST_F(FrameClocks, SmallDirectionHelpers) {
  EXPECT_EQ(AngleFromDir(1), 0);
  EXPECT_EQ(AngleFromDir(-1), 180);
  // Only 1 means right here; a direction of 0 is taken as left.
  EXPECT_EQ(AngleFromDir(0), 180);
  EXPECT_EQ(DirFromDistance(1, 2), 1);
  EXPECT_EQ(DirFromDistance(2, 1), -1);
  // Equal positions count as left, so the result is never 0.
  EXPECT_EQ(DirFromDistance(1, 1), -1);
  struct Turn {
    double from, to;
    int sign;
  };
  // The sign follows the shorter way round: 0 to 270 is 90 degrees backwards, 350 to 10 is 20
  // forwards. Equal angles and exact half turns give 1.
  for (const Turn& t : std::vector<Turn>{{0, 90, 1},
                                         {90, 0, -1},
                                         {0, 270, -1},
                                         {270, 0, 1},
                                         {10, 10, 1},
                                         {0, 180, 1},
                                         {180, 0, 1},
                                         {350, 10, 1}})
    EXPECT_EQ(AngleDirection(t.from, t.to), t.sign) << t.from << " -> " << t.to;
  EXPECT_TRUE(BoolFromReal(1));
  EXPECT_FALSE(BoolFromReal(0.5));
  // Unlike a C++ conversion to bool, a nonzero number is not enough: 0.5 and 2 are both false.
  EXPECT_FALSE(BoolFromReal(2));
  EXPECT_EQ(RealFromBool(true), 1);
  EXPECT_EQ(RealFromBool(false), 0);
}

}  // namespace
