#pragma once

#include <unordered_map>
#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/camera.h"
#include "runtime/physics/collider.h"

// Colliders the scripts list for a sort.
class ColliderList {
 public:
  void Add(const rt::Ref<rt::Collider>& collider) { items_.push_back(collider.Weak()); }
  int Count() const { return static_cast<int>(items_.size()); }
  const std::vector<rt::Ref<rt::Collider>>& items() const { return items_; }

 private:
  std::vector<rt::Ref<rt::Collider>> items_;
};

// Building ids by collider, as the scripts fill it. Colliders are held weakly: a destroyed one
// has no id.
class ColliderDictionary {
 public:
  // Sets the id of a collider (adding or replacing); a missing collider is ignored.
  void Set(const rt::Ref<rt::Collider>& collider, int uid);
  bool ContainsKey(const rt::Ref<rt::Collider>& collider) const;
  // The id of a live collider in the map.
  bool TryGetValue(const rt::Collider* collider, int* uid) const;
  int Count() const { return static_cast<int>(ids_.size()); }

 private:
  struct Entry {
    rt::Ref<rt::Collider> collider;
    int uid;
  };
  std::unordered_map<const rt::Collider*, Entry> ids_;
};

// Finds the draw order of the city's buildings, which overlap on screen under the fixed oblique
// camera: thin boxes swept from each building's side faces along the view direction find the
// buildings directly behind and directly in front, and every building then draws after all the
// buildings behind it.
class BuildingSort : public rt::Behaviour {
 public:
  // How far the face sweeps reach.
  static constexpr float distance = 5.0f;

  // Fills sortedUids with building ids in draw order and sortedOrders with each one's order
  // number (both emptied first). Every collider listed must be in allMapBuildings; a collider a
  // sweep meets that is not is skipped with a warning.
  static void Sort(const rt::Ref<rt::Camera>& cam, const ColliderList& buildingColliders,
                   const ColliderDictionary& allMapBuildings, std::vector<int>& sortedUids,
                   std::vector<int>& sortedOrders);
  static ColliderDictionary GetColliderDictionaty() { return {}; }
  static ColliderList GetColliderList() { return {}; }
};
