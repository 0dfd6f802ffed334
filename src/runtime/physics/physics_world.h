#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/math/quaternion.h"
#include "runtime/math/vector3.h"
#include "runtime/physics/raycast_hit.h"
#include "runtime/physics/raycast_hit_2d.h"

class btCollisionWorld;

namespace rt {

class BoxCollider2D;
class Collider;

// The colliders of the active objects in one collision world (a dynamic AABB tree finds the
// candidates of a query; exact box tests decide). Poses follow the transforms: a query first
// refreshes every collider when any transform or collider shape changed since the last one.
// The 3D world holds box colliders; the 2D world holds 2D boxes as boxes standing through the
// whole depth of the plane, so rays in the plane meet them as 2D rays would. Main thread only.
class PhysicsWorld {
 public:
  // A query's filter: the layers it sees and whether triggers count.
  struct Filter {
    int layerMask = -1;
    bool hitTriggers = true;
  };

  // The process's worlds. Never destroyed, so colliders outliving static destruction stay safe.
  static PhysicsWorld& Get();
  static PhysicsWorld& Get2D();

  void Add(Collider* collider);
  void Remove(Collider* collider);
  void Add(BoxCollider2D* collider);
  void Remove(BoxCollider2D* collider);
  void MarkChanged() { changed_ = true; }
  // Brings the collision objects up to date with the transforms when something moved.
  void Sync();
  int colliderCount() const;

  // The nearest collider the ray enters within maxDistance (direction of length 1). A ray
  // starting inside a collider does not see that collider in the 3D world, and meets it at
  // distance 0 (normal opposite the ray) in the 2D world.
  bool RaycastClosest(const Vector3& origin, const Vector3& direction, float maxDistance,
                      const Filter& filter, RaycastHit* hit);
  // Every collider the ray enters, in no order, appended to hits.
  void RaycastEach(const Vector3& origin, const Vector3& direction, float maxDistance,
                   const Filter& filter, std::vector<RaycastHit>& hits);
  // The nearest collider the moving box meets; colliders it overlaps where it starts are
  // not seen.
  bool BoxCastClosest(const Vector3& center, const Vector3& halfExtents,
                      const Vector3& direction, const Quaternion& orientation, float maxDistance,
                      const Filter& filter, RaycastHit* hit);
  // Every collider the moving box meets, in no order. One it overlaps where it starts has
  // distance 0, point zero and the normal opposite the direction.
  void BoxCastEach(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                   const Quaternion& orientation, float maxDistance, const Filter& filter,
                   std::vector<RaycastHit>& hits);

  // 2D world only: every 2D box the ray in the plane meets, in no order; one it starts inside
  // at distance 0 with the normal opposite the ray.
  void Raycast2D(const Vector3& origin, const Vector3& direction, float maxDistance,
                 const Filter& filter, std::vector<RaycastHit2D>& hits);

  // The collision world itself, for comparing against its own queries.
  btCollisionWorld* bulletWorld();

 private:
  struct Impl;
  explicit PhysicsWorld(bool flat);

  template <class C>
  void AddEntry(C* collider);
  void RemoveSlot(int* slot);

  std::unique_ptr<Impl> impl_;
  std::uint64_t synced_transforms_ = ~std::uint64_t{0};
  bool changed_ = true;
  bool flat_;
};

}  // namespace rt
