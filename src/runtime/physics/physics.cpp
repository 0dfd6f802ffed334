/*
 * Checks and normalises a query's arguments, runs it on the 3D physics world and shapes the hits
 * for the caller. The single forms ask the world for its closest hit; the list forms collect the
 * hits and sort them by distance. Prepare comes first: a query it rejects never reaches the world
 * and answers false, an empty list or 0. The trigger setting and the scratch buffer are shared
 * without a lock, so calls must stay on one thread.
 */
#include "runtime/physics/physics.h"

#include <algorithm>
#include <cmath>

#include "runtime/physics/collider.h"
#include "runtime/physics/physics_world.h"

namespace rt {
namespace {

bool hit_triggers = true;

// UseGlobal is resolved to the current setting here, once per query; of the other values, Collide
// alone lets triggers through.
PhysicsWorld::Filter MakeFilter(int layerMask, QueryTriggerInteraction triggers) {
  PhysicsWorld::Filter filter;
  filter.layerMask = layerMask;
  filter.hitTriggers = triggers == QueryTriggerInteraction::UseGlobal
                           ? hit_triggers
                           : triggers == QueryTriggerInteraction::Collide;
  return filter;
}

// The unit direction, or false when the query can meet nothing.
bool Prepare(const Vector3& direction, float maxDistance, Vector3* unit) {
  const float length = direction.magnitude();
  // The comparisons are negated so that NaN fails them too. An infinite length is refused because
  // dividing by it would give no usable direction, while an infinite maxDistance and a distance of
  // 0 both pass. Direction (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8).
  if (!(length > 0.0f) || !std::isfinite(length) || !(maxDistance >= 0.0f)) return false;
  *unit = direction / length;
  return true;
}

// Stable, so hits at equal distance keep the order in which the world delivered them.
void SortNearestFirst(std::vector<RaycastHit>& hits) {
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance;
  });
}

// Expects sorted hits, since it keeps the front: 5 hits and room for 3 copies the nearest three
// and returns 3. Entries of results past the returned count keep their old values.
int CopyInto(const std::vector<RaycastHit>& hits, std::span<RaycastHit> results) {
  const std::size_t count = std::min(hits.size(), results.size());
  std::copy_n(hits.begin(), count, results.begin());
  return static_cast<int>(count);
}

// Reused by the -NonAlloc forms so they allocate nothing once warm.
std::vector<RaycastHit>& Scratch() {
  // One vector serves both -NonAlloc forms. clear() keeps its capacity, and the next call wipes
  // the contents, so no caller may hold on to the reference.
  static std::vector<RaycastHit> hits;
  hits.clear();
  return hits;
}

}  // namespace

Ref<Transform> RaycastHit::transform() const {
  return collider ? collider->transform() : Ref<Transform>();
}

bool Physics::queriesHitTriggers() { return hit_triggers; }
void Physics::SetQueriesHitTriggers(bool hit) { hit_triggers = hit; }

void Physics::SyncTransforms() { PhysicsWorld::Get().Sync(); }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hitInfo,
                      float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  Vector3 unit;
  RaycastHit hit;
  // The order matters: unit is set only when Prepare succeeds, and || then keeps the world from
  // being asked with an unset direction.
  if (!Prepare(direction, maxDistance, &unit) ||
      !PhysicsWorld::Get().RaycastClosest(origin, unit, maxDistance,
                                          MakeFilter(layerMask, triggers), &hit)) {
    return false;
  }
  // The caller's hit is written on success only and stays untouched on a miss; null is accepted by
  // callers that just want the yes or no.
  if (hitInfo) *hitInfo = hit;
  return true;
}

bool Physics::Raycast(const Ray& ray, RaycastHit* hitInfo, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return Raycast(ray.origin, ray.direction, hitInfo, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  Vector3 unit;
  if (Prepare(ray.direction, maxDistance, &unit)) {
    PhysicsWorld::Get().RaycastEach(ray.origin, unit, maxDistance,
                                    MakeFilter(layerMask, triggers), hits);
    SortNearestFirst(hits);
  }
  return hits;
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance,
                             int layerMask, QueryTriggerInteraction triggers) {
  std::vector<RaycastHit>& hits = Scratch();
  Vector3 unit;
  // An empty buffer returns 0 before the world does any work, so 0 does not prove that nothing was
  // in the way.
  if (results.empty() || !Prepare(ray.direction, maxDistance, &unit)) return 0;
  PhysicsWorld::Get().RaycastEach(ray.origin, unit, maxDistance,
                                  MakeFilter(layerMask, triggers), hits);
  SortNearestFirst(hits);
  return CopyInto(hits, results);
}

bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents,
                      const Vector3& direction, RaycastHit* hitInfo,
                      const Quaternion& orientation, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  Vector3 unit;
  RaycastHit hit;
  // Negative half extents are raised to 0, which flattens the box along that axis instead of
  // turning it inside out. The orientation is normalised because a quaternion of another length
  // would not describe a pure rotation.
  if (!Prepare(direction, maxDistance, &unit) ||
      !PhysicsWorld::Get().BoxCastClosest(center, Vector3::Max(halfExtents, Vector3()), unit,
                                          orientation.normalized(), maxDistance,
                                          MakeFilter(layerMask, triggers), &hit)) {
    return false;
  }
  if (hitInfo) *hitInfo = hit;
  return true;
}

std::vector<RaycastHit> Physics::BoxCastAll(const Vector3& center, const Vector3& halfExtents,
                                            const Vector3& direction,
                                            const Quaternion& orientation, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  Vector3 unit;
  if (Prepare(direction, maxDistance, &unit)) {
    PhysicsWorld::Get().BoxCastEach(center, Vector3::Max(halfExtents, Vector3()), unit,
                                    orientation.normalized(), maxDistance,
                                    MakeFilter(layerMask, triggers), hits);
    // Colliders overlapped at the start carry distance 0, so this sort is what brings them to the
    // front.
    SortNearestFirst(hits);
  }
  return hits;
}

int Physics::BoxCastNonAlloc(const Vector3& center, const Vector3& halfExtents,
                             const Vector3& direction, std::span<RaycastHit> results,
                             const Quaternion& orientation, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers) {
  std::vector<RaycastHit>& hits = Scratch();
  Vector3 unit;
  if (results.empty() || !Prepare(direction, maxDistance, &unit)) return 0;
  PhysicsWorld::Get().BoxCastEach(center, Vector3::Max(halfExtents, Vector3()), unit,
                                  orientation.normalized(), maxDistance,
                                  MakeFilter(layerMask, triggers), hits);
  SortNearestFirst(hits);
  return CopyInto(hits, results);
}

}  // namespace rt
