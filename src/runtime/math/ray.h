#pragma once

#include "runtime/math/vector3.h"

namespace rt {

// A half-line: an origin and a unit direction.
struct Ray {
  Vector3 origin;
  Vector3 direction{0.0f, 0.0f, 1.0f};

  constexpr Ray() = default;
  // The direction is normalised.
  Ray(const Vector3& origin_, const Vector3& direction_)
      : origin(origin_), direction(direction_.normalized()) {}

  constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace rt
