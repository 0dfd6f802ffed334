/*
 * Answers the 2D queries through one helper, Cast, which refuses unusable arguments, runs the ray
 * in the 2D physics world and sorts the hits by distance. The public methods differ just in what
 * they take from that list.
 */
#include "runtime/physics/physics_2d.h"

#include <algorithm>
#include <cmath>

#include "runtime/physics/physics_world.h"

namespace rt {
namespace {

// Separate from the 3D queries' setting of the same name: changing one leaves the other as it was.
bool hit_triggers = true;

std::vector<RaycastHit2D> Cast(const Vector2& origin, const Vector2& direction, float distance,
                               int layerMask) {
  std::vector<RaycastHit2D> hits;
  const float length = direction.magnitude();
  if (!(length > 0.0f) || !std::isfinite(length) || !(distance >= 0.0f)) return hits;
  // The ray lies in the z = 0 plane. Dividing by the length makes the direction a unit vector: (3,
  // 4) becomes (0.6, 0.8).
  PhysicsWorld::Get2D().Raycast2D(Vector3(origin.x, origin.y, 0.0f),
                                  Vector3(direction.x / length, direction.y / length, 0.0f),
                                  distance, {layerMask, hit_triggers}, hits);
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    return a.distance < b.distance;
  });
  return hits;
}

}  // namespace

bool Physics2D::queriesHitTriggers() { return hit_triggers; }
void Physics2D::SetQueriesHitTriggers(bool hit) { hit_triggers = hit; }

RaycastHit2D Physics2D::Raycast(const Vector2& origin, const Vector2& direction, float distance,
                                int layerMask) {
  std::vector<RaycastHit2D> hits = Cast(origin, direction, distance, layerMask);
  // The front is the nearest hit after sorting; a miss gives a default-constructed hit.
  return hits.empty() ? RaycastHit2D() : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(const Vector2& origin, const Vector2& direction,
                                                float distance, int layerMask) {
  return Cast(origin, direction, distance, layerMask);
}

// The direction (1, 0) serves only to pass Cast's length check, and a distance of 0 passes its
// range check. Triggers count here as the 2D setting says.
Ref<BoxCollider2D> Physics2D::OverlapPoint(const Vector2& point, int layerMask) {
  // A ray of no length from the point meets exactly the boxes holding it.
  std::vector<RaycastHit2D> hits = Cast(point, Vector2(1.0f, 0.0f), 0.0f, layerMask);
  return hits.empty() ? Ref<BoxCollider2D>() : hits.front().collider;
}

}  // namespace rt
