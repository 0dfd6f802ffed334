/*
 * Turns one function-local xorshift state into floats and integers. InitState overwrites that
 * state, and each draw through Next advances it, so the order of calls decides which number a
 * caller gets.
 */
#include "runtime/math/random.h"

namespace rt {
namespace {

struct State {
  std::uint32_t x = 123456789u, y = 362436069u, z = 521288629u, w = 88675123u;
};

State& Shared() {
  static State state;
  return state;
}

}  // namespace

void Random::InitState(int seed) {
  State& s = Shared();
  s.x = static_cast<std::uint32_t>(seed);
  // The + 1 keeps the state from being all zero, which xorshift could never leave: seed 0 gives y
  // = 1.
  s.y = s.x * 1812433253u + 1u;
  s.z = s.y * 1812433253u + 1u;
  s.w = s.z * 1812433253u + 1u;
}

std::uint32_t Random::Next() {
  State& s = Shared();
  const std::uint32_t t = s.x ^ (s.x << 11);
  s.x = s.y;
  s.y = s.z;
  s.z = s.w;
  s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
  return s.w;
}

float Random::value() { return static_cast<float>(Next() & 0x7FFFFFu) / 8388607.0f; }

int Random::Range(int minInclusive, int maxExclusive) {
  // An empty range returns without drawing, so the sequence does not advance.
  if (minInclusive == maxExclusive) return minInclusive;
  const std::int64_t low = minInclusive, high = maxExclusive;
  if (high > low) {
    const auto span = static_cast<std::uint64_t>(high - low);
    return static_cast<int>(low + static_cast<std::int64_t>(Next() % span));
  }
  // Range(5, 2) has span 3 and yields 5, 4 or 3.
  const auto span = static_cast<std::uint64_t>(low - high);
  return static_cast<int>(low - static_cast<std::int64_t>(Next() % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  const float t = value();
  return minInclusive + (maxInclusive - minInclusive) * t;
}

}  // namespace rt
