#pragma once

#include <limits>
#include <span>
#include <vector>

#include "runtime/math/quaternion.h"
#include "runtime/math/ray.h"
#include "runtime/math/vector3.h"
#include "runtime/physics/raycast_hit.h"

namespace rt {

// The physics queries against the colliders of active objects. A layer mask holds one bit per
// layer; the default sees every layer but "Ignore Raycast". Distances are unlimited unless
// given. A direction of zero length, a negative or NaN distance meets nothing. Results of the
// -All and -NonAlloc forms come nearest first; a -NonAlloc form keeps the nearest hits that fit
// in its buffer and returns how many it wrote. Main thread only.
class Physics {
 public:
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int AllLayers = ~0;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // Whether queries that leave it to the setting report triggers (they do until set).
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  // A ray starting inside a collider does not see that collider.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hitInfo,
                      float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit* hitInfo, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(
      const Ray& ray, float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static int RaycastNonAlloc(
      const Ray& ray, std::span<RaycastHit> results, float maxDistance = kInfinity,
      int layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // A box of those half extents and orientation swept from center along direction. The single
  // form does not see colliders the box overlaps where it starts; the -All and -NonAlloc forms
  // report them first, at distance 0 with point zero and the normal opposite the direction.
  static bool BoxCast(const Vector3& center, const Vector3& halfExtents,
                      const Vector3& direction, RaycastHit* hitInfo,
                      const Quaternion& orientation = Quaternion::identity(),
                      float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> BoxCastAll(
      const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
      const Quaternion& orientation = Quaternion::identity(), float maxDistance = kInfinity,
      int layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static int BoxCastNonAlloc(
      const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
      std::span<RaycastHit> results, const Quaternion& orientation = Quaternion::identity(),
      float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Refreshes the colliders from their transforms now (queries do it themselves).
  static void SyncTransforms();

  Physics() = delete;
};

}  // namespace rt
