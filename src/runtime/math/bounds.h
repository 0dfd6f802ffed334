#pragma once

#include <string>

#include "runtime/math/vector3.h"

namespace rt {

// An axis-aligned box: its center and its extents (half its size along each axis).
struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  // A box of the given full size around center.
  constexpr Bounds(const Vector3& center_, const Vector3& size)
      : center(center_), extents(size * 0.5f) {}

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr void SetSize(const Vector3& value) { extents = value * 0.5f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr void SetMin(const Vector3& value) { SetMinMax(value, max()); }
  constexpr Vector3 max() const { return center + extents; }
  constexpr void SetMax(const Vector3& value) { SetMinMax(min(), value); }
  constexpr void SetMinMax(const Vector3& min, const Vector3& max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
  }

  // Grows the box to include point / the whole of bounds.
  constexpr void Encapsulate(const Vector3& point) {
    SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
  }
  constexpr void Encapsulate(const Bounds& bounds) {
    Encapsulate(bounds.center - bounds.extents);
    Encapsulate(bounds.center + bounds.extents);
  }
  // Grows the size by amount along every axis (by the matching component of a vector).
  constexpr void Expand(float amount) {
    amount *= 0.5f;
    extents += Vector3(amount, amount, amount);
  }
  constexpr void Expand(const Vector3& amount) { extents += amount * 0.5f; }

  // Faces inclusive.
  constexpr bool Contains(const Vector3& point) const {
    Vector3 lo = min();
    Vector3 hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y &&
           point.z >= lo.z && point.z <= hi.z;
  }
  // Faces inclusive: boxes that touch intersect.
  constexpr bool Intersects(const Bounds& other) const {
    Vector3 lo = min();
    Vector3 hi = max();
    Vector3 otherLo = other.min();
    Vector3 otherHi = other.max();
    return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y &&
           lo.z <= otherHi.z && hi.z >= otherLo.z;
  }
  // Whether the ray from origin along direction (any length) meets the box. distance is the
  // distance along the unit direction to where the ray enters the box: negative when origin is
  // inside. A zero direction meets nothing.
  bool IntersectRay(const Vector3& origin, const Vector3& direction, float& distance) const;
  bool IntersectRay(const Vector3& origin, const Vector3& direction) const;
  // The point of the box nearest to point (point itself when inside).
  Vector3 ClosestPoint(const Vector3& point) const;
  // The squared distance from point to the box; 0 inside.
  float SqrDistance(const Vector3& point) const;

  // "Center: (x.xx, y.yy, z.zz), Extents: (x.xx, y.yy, z.zz)"
  std::string ToString() const {
    return "Center: " + center.ToString() + ", Extents: " + extents.ToString();
  }
};

constexpr bool operator==(const Bounds& a, const Bounds& b) {
  return a.center == b.center && a.extents == b.extents;
}
constexpr bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }

}  // namespace rt
