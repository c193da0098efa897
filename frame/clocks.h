#pragma once
// The global clocks (Misc), the seeded pool of random values behind the game's choices
// (Randomizer), and the easing and angle helpers read all over the game.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/world/instance.h"

// Advances the frame counter and the shared waves once a frame, before anyone else's begin
// step, so every bob and every-n-frames job stays in step. One instance for the whole run.
class Misc : public engine::Instance {
  FD_KIND(Misc, engine::Instance)

 public:
  std::int64_t step = 0;  // frames since the room started
  double sin01 = 0;       // sin(step * 0.1)
  double sin01abs = 0;    // |sin01|
  double sin03 = 0;       // sin(step * 0.3 * spd)
  double boxBounce = 0;   // sin01 * 0.05
  double spd = 1;         // global speed factor
  std::int64_t sndLastPunch = 0;

  void OnCreate() override;
  void OnRoomStart() override;
  void OnBeginStep() override;
  void DumpFields(nlohmann::ordered_json& out) const override;
};

// The one Misc, or nullptr before it was made.
Misc* GetMisc();

struct RandomizerData {
  std::vector<double> pool;
  int index = 0;
  int seed = 0;
};

// A short pool of random reals that the game cycles through for its choices among listed
// values. Making one draws its seed and pool and reseeds the engine's generator with the seed.
class Randomizer {
 public:
  static constexpr int kDefaultSize = 10;

  std::vector<double> pool;
  int size = kDefaultSize;
  int index = 0;
  int seed = 0;

  Randomizer();
  // n fresh values in [0, 1), drawn before the generator is reseeded with `seed`.
  void generate(int n);
  void sync(const RandomizerData& data);
  RandomizerData getData() const;
  // The next value of the pool, wrapping round after the last.
  double get();
};

// The game's pool (Config.rando); a spare pool when there is no configuration object.
Randomizer& Rando();

int GetSeed();
// The next pool value times n, rounded: 0 .. n, the two ends half as likely.
int RandInt(int n);
int RandInt(Randomizer& rando, int n);

// One of the values, at position RandInt(count - 1) (so with three or more values the first
// and the last are half as likely as the others).
template <typename First, typename... Rest>
std::common_type_t<std::decay_t<First>, std::decay_t<Rest>...> ChooseRand(First&& first,
                                                                          Rest&&... rest) {
  using T = std::common_type_t<std::decay_t<First>, std::decay_t<Rest>...>;
  if constexpr (sizeof...(Rest) == 0) {
    RandInt(0);  // a pick still uses up a pool value
    return T(std::forward<First>(first));
  } else {
    std::array<T, sizeof...(Rest) + 1> values{T(std::forward<First>(first)),
                                              T(std::forward<Rest>(rest))...};
    const int at = RandInt(static_cast<int>(sizeof...(Rest)));
    return values[static_cast<std::size_t>(at)];
  }
}

// Shuffles the list with a seed drawn from the pool, then puts the game's seed back.
template <typename T>
void Shuffle(std::vector<T>& list) {
  engine::Rng().SetSeed(static_cast<std::uint64_t>(RandInt(1000)));
  engine::Rng().Shuffle(list);
  engine::Rng().SetSeed(static_cast<std::uint64_t>(GetSeed()));
}

// Seeds the engine's generator from the clock. Nothing in play calls it.
void Randomize();
// True when a uniform integer of 0 .. 100 (101 outcomes) is below p.
bool chance(double p);

// A uniformly chosen element; when it equals `excluded` (and the list has more than one
// element) it is drawn once more. Empty for an empty list.
template <typename T>
std::optional<T> RandFromList(const std::vector<T>& list,
                              const std::optional<T>& excluded = std::nullopt) {
  if (list.empty()) return std::nullopt;
  const auto last = static_cast<std::int64_t>(list.size()) - 1;
  auto pick = static_cast<std::size_t>(engine::Rng().IntRange(0, last));
  if (excluded && list.size() > 1 && list[pick] == *excluded)
    pick = static_cast<std::size_t>(engine::Rng().IntRange(0, last));
  return list[pick];
}

// Easing.
// Moves value toward target by amount, stopping on the target.
double reach(double value, double target, double amount);
// Moves value by 1/divisor of the remaining distance (all of it when divisor is below 1).
double reach_tween(double value, double target, double divisor);
// Brings current toward target by amount; takes target once within amount. No wrap at 360.
double AngleCloser(double current, double target, double amount);

// Angles: degrees, counterclockwise, y growing downward.
double NormalizedAngle(double a);            // 0 <= result < 360
int DirFromAngle(double a);                  // -1 when strictly between 90 and 270
int BdirFromDirection(double a);             // -1 for 90 .. 270 inclusive, unnormalised
int HorizontalDirFromAngle(double a);        // -1 / 0 at 90 or 270 / 1
int VerticalDirFromAngle(double a);          // -1 up / 0 at 0 or 180 / 1 down
double AngleFromDir(int d);                  // 0 for 1, else 180
int DirFromDistance(double x1, double x2);   // 1 when x1 < x2, else -1
int AngleDirection(double from, double to);  // turning sign, 1 when equal or opposite
bool BoolFromReal(double v);                 // true only for 1
double RealFromBool(bool b);
