#pragma once

#include "runtime/core/object.h"
#include "runtime/math/vector3.h"

namespace rt {

class Collider;
class Transform;

// What a ray or box cast met: the point on the collider, the surface normal there, the distance
// travelled along the cast, and the collider. An empty hit has no collider.
struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
  Ref<Collider> collider;

  Ref<Transform> transform() const;
};

// Whether a query reports triggers: as Physics::queriesHitTriggers says, never, or always.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

}  // namespace rt
