/*
 * Ray and nearest-point queries on an axis-aligned box, both worked out axis by axis from its min
 * and max corners.
 */
#include "runtime/math/bounds.h"

#include <limits>
#include <utility>

#include "runtime/math/mathf.h"

namespace rt {

// Narrows [tEnter, tExit] by each axis and leaves distance untouched on a miss. For a box from -1
// to 1 on each axis, origin (-3, 0, 0) and direction (2, 0, 0), x gives 2 and 4, y and z pass as
// parallel, and distance is 2.
bool Bounds::IntersectRay(const Vector3& origin, const Vector3& direction, float& distance) const {
  Vector3 dir = direction.normalized();
  if (dir == Vector3::zero()) return false;
  Vector3 lo = min();
  Vector3 hi = max();
  float tEnter = -std::numeric_limits<float>::infinity();
  float tExit = std::numeric_limits<float>::infinity();
  // Slab method: the ray is inside the box while it is between all three pairs of faces.
  for (int axis = 0; axis < 3; ++axis) {
    float o = origin[axis];
    float d = dir[axis];
    // A ray parallel to these faces never crosses them, and dividing by zero could give NaN.
    if (d == 0.0f) {
      if (o < lo[axis] || o > hi[axis]) return false;
      continue;
    }
    float t0 = (lo[axis] - o) / d;
    float t1 = (hi[axis] - o) / d;
    if (t0 > t1) std::swap(t0, t1);
    tEnter = Mathf::Max(tEnter, t0);
    tExit = Mathf::Min(tExit, t1);
    if (tEnter > tExit) return false;
  }
  // The whole box lies behind the origin.
  if (tExit < 0.0f) return false;
  distance = tEnter;
  return true;
}

bool Bounds::IntersectRay(const Vector3& origin, const Vector3& direction) const {
  float distance = 0.0f;
  return IntersectRay(origin, direction, distance);
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const {
  Vector3 lo = min();
  Vector3 hi = max();
  return {Mathf::Clamp(point.x, lo.x, hi.x), Mathf::Clamp(point.y, lo.y, hi.y),
          Mathf::Clamp(point.z, lo.z, hi.z)};
}

float Bounds::SqrDistance(const Vector3& point) const {
  return (ClosestPoint(point) - point).sqrMagnitude();
}

}  // namespace rt
