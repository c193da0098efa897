/*
 * Keeps the per-frame clock and its waves, deals out random picks from a small repeating pool, and
 * supplies stateless easing and angle arithmetic. Misc derives its waves from one counter in begin
 * step. RandInt reads through Randomizer::get, which moves the pool's index on, so the order of
 * calls decides which value each caller receives; chance draws from the engine's generator
 * instead. sync and getData carry pool, index and seed between two Randomizers.
 */
#include "frame/clocks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "frame/config.h"

void Misc::OnCreate() {
  // The clocks must have moved before anything reads them in the same begin step.
  engine::SetKindEventOrder(StaticKind(), engine::Event::BeginStep, -1);
  persistent = true;
}

void Misc::OnRoomStart() {
  // spd is left as it was, and the waves hold their last values until the next OnBeginStep.
  step = 0;
  sndLastPunch = 0;
}

void Misc::OnBeginStep() {
  ++step;
  const auto t = static_cast<double>(step);
  sin01 = std::sin(t * 0.1);
  // spd scales the whole elapsed angle, so changing it mid-room shifts the phase: at step 100,
  // going from 1 to 2 moves the angle from 30 to 60 radians.
  sin03 = std::sin(t * 0.3 * spd);
  sin01abs = std::fabs(sin01);
  boxBounce = sin01 * 0.05;
}

void Misc::DumpFields(nlohmann::ordered_json& out) const {
  out["step"] = step;
  out["sin01"] = sin01;
  out["sin01abs"] = sin01abs;
  out["sin03"] = sin03;
  out["boxBounce"] = boxBounce;
  out["spd"] = spd;
}

Misc* GetMisc() { return engine::GetWorld().First<Misc>(); }

Randomizer::Randomizer() : seed(static_cast<int>(engine::Rng().IntRange(0, 99999))) {
  generate(kDefaultSize);
}

void Randomizer::generate(int n) {
  if (n < 1) {
    // An empty pool would leave get() nothing to hand out.
    engine::LogLine("Randomizer: pool of " + std::to_string(n) + " values asked for, using 1");
    n = 1;
  }
  pool.resize(static_cast<std::size_t>(n));
  for (double& v : pool) v = engine::Rng().Real(1.0);
  index = 0;
  size = n;
  // Reseeding after the draws means the pool does not follow from seed, so getData has to carry
  // both.
  engine::Rng().SetSeed(static_cast<std::uint64_t>(seed));
}

void Randomizer::sync(const RandomizerData& data) {
  // The data comes from another machine: a pool a pick could overrun is refused whole.
  const bool usable = !data.pool.empty() && std::all_of(data.pool.begin(), data.pool.end(),
                                                        [](double v) { return v >= 0 && v < 1; });
  if (!usable) {
    engine::LogLine("Randomizer: sync data without a usable pool ignored");
    return;
  }
  pool = data.pool;
  size = static_cast<int>(pool.size());
  // size must be set first, as it bounds the index: an index of 10 for a pool of 10 falls back to
  // 0.
  index = data.index >= 0 && data.index < size ? data.index : 0;
  seed = data.seed;
  engine::Rng().SetSeed(static_cast<std::uint64_t>(seed));
}

RandomizerData Randomizer::getData() const { return {pool, index, seed}; }

double Randomizer::get() {
  // size and pool are both public and may disagree, so the smaller count limits the pick.
  const int count = std::min(size, static_cast<int>(pool.size()));
  if (count <= 0) {
    engine::LogOnce("randomizer:empty", "Randomizer: empty pool, handing out 0");
    return 0;
  }
  if (index < 0 || index >= count) index = 0;
  const double v = pool[static_cast<std::size_t>(index)];
  index = index + 1 >= count ? 0 : index + 1;
  return v;
}

Randomizer& Rando() {
  if (Config* config = GetConfig()) return config->rando;
  // Built at the first call that finds no Config; building it also reseeds the engine's generator.
  static Randomizer spare;
  return spare;
}

int GetSeed() { return Rando().seed; }

int RandInt(Randomizer& rando, int n) {
  // With n = 3, a pool value of 0.16 gives 0.48 and so 0, 0.17 gives 0.51 and so 1, and 0.9 gives
  // 2.7 and so 3.
  const auto v = static_cast<int>(std::lround(rando.get() * n));
  // A pool value of 1 or more (edited fields) must not pick past the end.
  return std::clamp(v, std::min(0, n), std::max(0, n));
}

int RandInt(int n) { return RandInt(Rando(), n); }

void Randomize() { engine::Rng().SeedFromClock(); }

// A p of 0 never passes, while a p of 100 still fails when 100 itself is drawn.
bool chance(double p) { return static_cast<double>(engine::Rng().IntRange(0, 100)) < p; }

double reach(double value, double target, double amount) {
  if (value < target) return std::min(value + amount, target);
  if (value > target) return std::max(value - amount, target);
  return target;
}

double reach_tween(double value, double target, double divisor) {
  // A divisor below 1 would overshoot the target, or divide by zero. From 0 to 100 with divisor 4
  // the steps are 25, then 43.75.
  if (divisor < 1) return target;
  return value + (target - value) / divisor;
}

double AngleCloser(double current, double target, double amount) {
  if (std::fabs(target - current) <= amount) return target;
  return current < target ? current + amount : current - amount;
}

double NormalizedAngle(double a) {
  double r = std::fmod(a, 360.0);
  if (r < 0) r += 360.0;
  // -0 and a tiny negative remainder that rounds up to 360 both belong at 0.
  if (r >= 360.0 || r == 0) r = 0;
  return r;
}

int DirFromAngle(double a) {
  const double n = NormalizedAngle(a);
  return n > 90 && n < 270 ? -1 : 1;
}

int BdirFromDirection(double a) { return a >= 90 && a <= 270 ? -1 : 1; }

int HorizontalDirFromAngle(double a) {
  if (a == 90 || a == 270) return 0;
  return a > 90 && a < 270 ? -1 : 1;
}

int VerticalDirFromAngle(double a) {
  if (a == 0 || a == 180) return 0;
  return a > 0 && a < 180 ? -1 : 1;
}

double AngleFromDir(int d) { return d == 1 ? 0 : 180; }

int DirFromDistance(double x1, double x2) { return x1 < x2 ? 1 : -1; }

int AngleDirection(double from, double to) {
  const double d = to - from;
  if (d == 0 || std::fabs(d) == 180) return 1;
  const int sign = d > 0 ? 1 : -1;
  // More than half a turn is shorter the other way: from 350 to 10, d is -340, so the sign flips
  // to 1.
  return std::fabs(d) > 180 ? -sign : sign;
}

bool BoolFromReal(double v) { return v == 1; }

double RealFromBool(bool b) { return b ? 1 : 0; }
