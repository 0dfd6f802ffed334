#pragma once

#include <cstdint>

namespace rt {

// The engine's one shared random generator (xorshift128). Every user draws from the same state,
// so reseeding it with InitState gives everyone a fresh sequence. Main thread only.
class Random {
 public:
  static void InitState(int seed);
  // In [0, 1], both ends included.
  static float value();
  // In [minInclusive, maxExclusive); minInclusive itself when the range is empty, and in
  // (maxExclusive, minInclusive] when the bounds are given the other way round.
  static int Range(int minInclusive, int maxExclusive);
  // Between the bounds, both included, in either order.
  static float Range(float minInclusive, float maxInclusive);

  Random() = delete;

 private:
  static std::uint32_t Next();
};

}  // namespace rt
