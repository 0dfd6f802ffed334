#pragma once

#include "runtime/math/vector2.h"
#include "runtime/physics/box_collider_2d.h"

namespace rt {

// What a 2D ray met: the point on the collider, the surface normal there, the distance along
// the ray, and the collider. An empty hit has no collider.
struct RaycastHit2D {
  Vector2 point;
  Vector2 normal;
  float distance = 0.0f;
  Ref<BoxCollider2D> collider;

  explicit operator bool() const { return static_cast<bool>(collider); }
};

}  // namespace rt
