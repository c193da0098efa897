#pragma once
// The one seeded generator every random call of the game uses. The algorithm is our own
// (splitmix-seeded xoshiro256**), so a seed replays the same game on every compiler.
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { SetSeed(seed); }

  void SetSeed(std::uint64_t seed);
  std::uint64_t Seed() const { return seed_; }
  void SeedFromClock();

  std::uint64_t NextU64();
  // Real in [0, n).
  double Real(double n);
  // Integer in [lo, hi], either order.
  std::int64_t IntRange(std::int64_t lo, std::int64_t hi);

  template <typename T>
  const T& Choose(const std::vector<T>& v) { return v[static_cast<std::size_t>(IntRange(0, static_cast<std::int64_t>(v.size()) - 1))]; }
  template <typename T>
  void Shuffle(std::vector<T>& v) {
    for (std::size_t i = v.size(); i > 1; --i) {
      auto j = static_cast<std::size_t>(IntRange(0, static_cast<std::int64_t>(i) - 1));
      std::swap(v[i - 1], v[j]);
    }
  }

 private:
  std::uint64_t seed_ = 1;
  std::uint64_t s_[4] = {};
};

}  // namespace engine
