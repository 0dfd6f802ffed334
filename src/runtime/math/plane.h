#pragma once

#include <cmath>

#include "runtime/math/ray.h"
#include "runtime/math/vector3.h"

namespace rt {

// A plane of the points p with Dot(normal, p) + distance = 0; the normal is a unit vector and
// points to the plane's positive side.
struct Plane {
  Vector3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;

  constexpr Plane() = default;
  // The plane through point facing along normal (normalised).
  Plane(const Vector3& normal_, const Vector3& point)
      : normal(normal_.normalized()), distance(-Vector3::Dot(normal, point)) {}

  constexpr float GetDistanceToPoint(const Vector3& point) const {
    return Vector3::Dot(normal, point) + distance;
  }

  // The distance along the ray to the plane. False when the ray runs parallel to the plane
  // (enter 0) or meets it behind its origin (enter then the negative distance).
  bool Raycast(const Ray& ray, float& enter) const {
    float along = Vector3::Dot(ray.direction, normal);
    float toPlane = -Vector3::Dot(ray.origin, normal) - distance;
    if (std::fabs(along) < 1e-6f) {
      enter = 0.0f;
      return false;
    }
    enter = toPlane / along;
    return enter > 0.0f;
  }
};

}  // namespace rt
