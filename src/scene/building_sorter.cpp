/*
 * Owns one BuildingOrder node per id and links them by rear/front pairs; GetSortedBuildings then
 * numbers the unvisited nodes and sorts pointers to them.
 */
#include "scene/building_sorter.h"

#include <algorithm>

BuildingOrder* BuildingSorter::AddSingleBuilding(int uid) {
  auto [it, added] = by_uid_.try_emplace(uid, nullptr);
  if (added) {
    // Nodes sit behind unique_ptr, so the raw pointers in the map and in other nodes stay valid as
    // the vector grows.
    buildings_.push_back(std::make_unique<BuildingOrder>(uid));
    it->second = buildings_.back().get();
  }
  return it->second;
}

void BuildingSorter::AddBuildingBackFront(int rearBuildingUid, int frontBuildingUid) {
  BuildingOrder* rear = GetOrAddBuilding(rearBuildingUid);
  BuildingOrder* front = GetOrAddBuilding(frontBuildingUid);
  if (rear != front) front->AddRearBuilding(rear);
}

std::vector<BuildingOrder*> BuildingSorter::GetSortedBuildings() {
  std::vector<BuildingOrder*> sorted;
  sorted.reserve(buildings_.size());
  for (const auto& building : buildings_) {
    if (!building->visited) building->Visite();
    sorted.push_back(building.get());
  }
  std::sort(sorted.begin(), sorted.end(), [](const BuildingOrder* a, const BuildingOrder* b) {
    return a->order < b->order;
  });
  return sorted;
}
