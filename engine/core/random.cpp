/*
 * Every draw comes from NextU64, so the seed and the order of calls together fix the whole
 * sequence.
 */
#include "engine/core/random.h"

#include <chrono>
#include <cmath>

namespace engine {
namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::SetSeed(std::uint64_t seed) {
  seed_ = seed;
  // Spreads the seed over all four words, so even seed 0 does not leave the state all zero, where
  // the generator would stick.
  std::uint64_t x = seed;
  for (auto& s : s_) s = SplitMix(x);
}

void Random::SeedFromClock() {
  SetSeed(static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

std::uint64_t Random::NextU64() {
  const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

double Random::Real(double n) {
  // Keeps the top 53 bits, as many as a double holds exactly, so unit stays below 1.
  const double unit = static_cast<double>(NextU64() >> 11) * 0x1.0p-53;
  return unit * n;
}

std::int64_t Random::IntRange(std::int64_t lo, std::int64_t hi) {
  if (hi < lo) std::swap(lo, hi);
  const auto span = static_cast<double>(hi - lo + 1);
  auto v = lo + static_cast<std::int64_t>(std::floor(Real(span)));
  // Past 2^53 the span can round up as a double and carry v beyond hi.
  return v > hi ? hi : v;
}

}  // namespace engine
