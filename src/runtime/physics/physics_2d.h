#pragma once

#include <span>
#include <vector>

#include "runtime/math/vector2.h"
#include "runtime/physics/physics.h"
#include "runtime/physics/raycast_hit_2d.h"

namespace rt {

// The 2D physics queries against the 2D boxes of active objects, in the x-y plane. The layer
// mask and the trigger setting work as for the 3D queries. A ray that starts inside a box meets
// it at distance 0, its normal opposite the ray. Main thread only.
class Physics2D {
 public:
  static constexpr int DefaultRaycastLayers = Physics::DefaultRaycastLayers;
  static constexpr int AllLayers = Physics::AllLayers;

  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  // The nearest box the ray meets; an empty hit when none.
  static RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction,
                              float distance = Physics::kInfinity,
                              int layerMask = DefaultRaycastLayers);
  // Every box the ray meets, nearest first.
  static std::vector<RaycastHit2D> RaycastAll(const Vector2& origin, const Vector2& direction,
                                              float distance = Physics::kInfinity,
                                              int layerMask = DefaultRaycastLayers);
  // A box holding the point, or none.
  static Ref<BoxCollider2D> OverlapPoint(const Vector2& point,
                                         int layerMask = DefaultRaycastLayers);

  Physics2D() = delete;
};

}  // namespace rt
