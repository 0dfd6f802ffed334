/*
 * Derives which buildings stand behind or in front of each other from box casts, then lets
 * BuildingSorter number them. For each listed collider, Sort sweeps two faces along the camera's
 * forward direction and two against it, and maps the colliders met back to building ids through
 * ColliderDictionary. Each hit becomes one behind/front pair, and the sorted result is copied out
 * as two parallel lists.
 */
#include "scene/building_sort.h"

#include <array>
#include <span>
#include <unordered_set>

#include "runtime/core/debug_log.h"
#include "runtime/core/layer_mask.h"
#include "runtime/core/transform.h"
#include "runtime/physics/box_collider.h"
#include "runtime/physics/physics.h"
#include "scene/building_sorter.h"

void ColliderDictionary::Set(const rt::Ref<rt::Collider>& collider, int uid) {
  if (!collider) return;
  // The raw address is the key, and the weak reference stored beside it later tells whether that
  // collider is still the one alive there.
  ids_.insert_or_assign(collider.get(), Entry{collider.Weak(), uid});
}

bool ColliderDictionary::ContainsKey(const rt::Ref<rt::Collider>& collider) const {
  int uid = 0;
  return TryGetValue(collider.get(), &uid);
}

bool ColliderDictionary::TryGetValue(const rt::Collider* collider, int* uid) const {
  if (!collider) return false;
  const auto it = ids_.find(collider);
  // An address may be reused after its collider is destroyed; comparing with the stored reference
  // stops a new collider from inheriting the old id.
  if (it == ids_.end() || it->second.collider.get() != collider) return false;
  *uid = it->second.uid;
  return true;
}

namespace {

using rt::Vector3;

// One box swept from just outside a face of a building.
struct FaceSweep {
  Vector3 center;
  Vector3 halfExtents;
  Vector3 direction;
};

// Every collider on the mask the sweep meets within reach, each once into `found`.
void Sweep(const FaceSweep& sweep, int mask, std::vector<const rt::Collider*>& found,
           std::unordered_set<const rt::Collider*>& seen) {
  for (const rt::RaycastHit& hit :
       rt::Physics::BoxCastAll(sweep.center, sweep.halfExtents, sweep.direction,
                               rt::Quaternion::identity(), BuildingSort::distance, mask)) {
    const rt::Collider* collider = hit.collider.get();
    if (collider && seen.insert(collider).second) found.push_back(collider);
  }
}

Vector3 BoxSize(const rt::Collider& collider) {
  if (const auto* box = dynamic_cast<const rt::BoxCollider*>(&collider)) return box->size();
  return collider.bounds().size();
}

}  // namespace

void BuildingSort::Sort(const rt::Ref<rt::Camera>& cam, const ColliderList& buildingColliders,
                        const ColliderDictionary& allMapBuildings, std::vector<int>& sortedUids,
                        std::vector<int>& sortedOrders) {
  const int mask = rt::LayerMask::GetMask({"build", "Default"});
  const Vector3 f = cam->transform()->forward();
  BuildingSorter sorter;
  std::vector<const rt::Collider*> found;
  std::unordered_set<const rt::Collider*> seen;

  for (const rt::Ref<rt::Collider>& collider : buildingColliders.items()) {
    int uid = 0;
    if (!collider || !allMapBuildings.TryGetValue(collider.get(), &uid)) continue;
    // Added before any sweep, so a building that meets nothing still appears in the result, with
    // order 1.
    sorter.AddSingleBuilding(uid);
    const Vector3 c = collider->bounds().center;
    const Vector3 s = BoxSize(*collider);
    // The boxes have no thickness across their face and are shrunk to 95 percent, which keeps
    // their edges off neighbours flush with the face. A size of 4 x 6 x 2 gives xFace (0, 2.85,
    // 0.95).
    const Vector3 xFace = Vector3(0.0f, s.y / 2, s.z / 2) * 0.95f;
    const Vector3 zFace = Vector3(s.x / 2, s.y / 2, 0.0f) * 0.95f;
    // The low-x and high-z faces look to the rear, the opposite two to the front. Starting 0.01
    // outside the face puts the x sweep of a 4-wide building centred at x = 10 at 7.99.
    const std::array<FaceSweep, 2> rear{{
        {{c.x - s.x / 2 - 0.01f, c.y, c.z}, xFace, f},
        {{c.x, c.y, c.z + s.z / 2 + 0.01f}, zFace, f},
    }};
    const std::array<FaceSweep, 2> front{{
        {{c.x, c.y, c.z - s.z / 2 - 0.01f}, zFace, -f},
        {{c.x + s.x / 2 + 0.01f, c.y, c.z}, xFace, -f},
    }};
    for (const bool isRear : {true, false}) {
      found.clear();
      seen.clear();
      // Both faces of a side share found and seen, so a neighbour met by both yields one pair.
      for (const FaceSweep& sweep : isRear ? std::span(rear) : std::span(front)) {
        Sweep(sweep, mask, found, seen);
      }
      for (const rt::Collider* hit : found) {
        int other = 0;
        if (!allMapBuildings.TryGetValue(hit, &other)) {
          rt::Debug::LogWarning("Hit collider is not found");
          continue;
        }
        if (isRear) {
          // A building that is in the map but not in buildingColliders also enters the result
          // through this pair.
          sorter.AddBuildingBackFront(other, uid);
        } else {
          sorter.AddBuildingBackFront(uid, other);
        }
      }
    }
  }

  sortedUids.clear();
  sortedOrders.clear();
  for (const BuildingOrder* building : sorter.GetSortedBuildings()) {
    sortedUids.push_back(building->uid);
    sortedOrders.push_back(building->order);
  }
}
