#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "scene/building_order.h"

// The buildings of one sort, in the order they were added, and the "behind" relation between
// them.
class BuildingSorter {
 public:
  // The node for a building, made once.
  BuildingOrder* AddSingleBuilding(int uid);
  BuildingOrder* GetOrAddBuilding(int uid) { return AddSingleBuilding(uid); }
  // The front building records the rear one as behind it. A building is never behind itself.
  void AddBuildingBackFront(int rearBuildingUid, int frontBuildingUid);
  // Orders every building, then gives them by ascending order (equal orders in no set order).
  std::vector<BuildingOrder*> GetSortedBuildings();

  std::size_t size() const { return buildings_.size(); }

 private:
  std::vector<std::unique_ptr<BuildingOrder>> buildings_;
  std::unordered_map<int, BuildingOrder*> by_uid_;
};
