#pragma once

#include <cstdint>

namespace rt {

// A rectangle of whole units: position (x, y) of its minimum corner, width and height, as 32-bit
// integers. The max edges wrap around like the engine's integer arithmetic instead of
// overflowing.
struct RectInt {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  constexpr RectInt() = default;
  constexpr RectInt(int x_, int y_, int width_, int height_)
      : x(x_), y(y_), width(width_), height(height_) {}

  constexpr int xMin() const { return x; }
  constexpr int yMin() const { return y; }
  constexpr int xMax() const { return static_cast<int>(std::int64_t{x} + width); }
  constexpr int yMax() const { return static_cast<int>(std::int64_t{y} + height); }

  friend constexpr bool operator==(const RectInt&, const RectInt&) = default;
};

}  // namespace rt
