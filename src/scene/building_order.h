#pragma once

#include <unordered_set>
#include <vector>

// One building in the draw order: the buildings directly behind it and the order it draws in,
// which exceeds the order of every building behind it.
class BuildingOrder {
 public:
  explicit BuildingOrder(int uid) : uid(uid) {}

  // Records a building directly behind this one, once per id.
  void AddRearBuilding(BuildingOrder* building);
  // Orders this building and, first, every building behind it not yet ordered. A building still
  // being ordered when a cycle leads back to it counts as ordered, so every walk ends. The walk
  // keeps its own stack, so long chains do not exhaust the thread's.
  void Visite();

  const std::vector<BuildingOrder*>& rearBuildings() const { return rear_; }

  int uid;
  int order = 1;
  bool visited = false;
  // How many rear visits this node started.
  int counter = 0;

 private:
  // Counts a rear visit this node starts; the 100th to 108th also log what stands behind it.
  void CountRearVisit();
  void TakeOrderFromRear();

  std::vector<BuildingOrder*> rear_;
  std::unordered_set<int> rear_ids_;
  bool visiting_ = false;
};
