#pragma once

#include "runtime/math/vector2.h"
#include "runtime/math/vector3.h"

// Points of the city view: the view axis is (1, 1, -1), so points that differ by a multiple of
// it lie on the same screen position.
class Vector3Extensions {
 public:
  // p slid along the view axis to height y.
  static rt::Vector3 Flat(const rt::Vector3& p, float y) {
    const float d = y - p.y;
    return {p.x + d, y, p.z - d};
  }
  static rt::Vector2 XZ(const rt::Vector3& v) { return {v.x, v.z}; }

  Vector3Extensions() = delete;
};

class MathUtil {
 public:
  // Whether value lies between the bounds, given in either order, both included; false when any
  // of them is NaN.
  static bool InRange(float from, float to, float value) {
    const float lo = from < to ? from : to;
    const float hi = from < to ? to : from;
    return lo <= value && value <= hi;
  }

  MathUtil() = delete;
};
