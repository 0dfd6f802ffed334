/*
 * Computes a building's draw order by a depth-first walk over the buildings behind it, assigning a
 * number only after those behind have theirs. Visite drives the walk and TakeOrderFromRear
 * finishes each node.
 */
#include "scene/building_order.h"

#include <algorithm>
#include <string>
#include <utility>

#include "runtime/core/debug_log.h"

void BuildingOrder::AddRearBuilding(BuildingOrder* building) {
  if (rear_ids_.insert(building->uid).second) rear_.push_back(building);
}

void BuildingOrder::CountRearVisit() {
  const int before = counter++;
  if (before < 100 || before > 108) return;
  std::string line = std::to_string(uid) + "has ";
  for (const BuildingOrder* rear : rear_) line += std::to_string(rear->uid) + ",";
  rt::Debug::Log(line);
}

void BuildingOrder::TakeOrderFromRear() {
  order = 1;
  // Rear orders 1 and 3 give 4; with nothing behind, the order stays 1.
  for (const BuildingOrder* rear : rear_) order = std::max(order, rear->order + 1);
  visited = true;
  visiting_ = false;
}

void BuildingOrder::Visite() {
  // Each frame is a node being ordered and the index of the next building behind it to look at.
  std::vector<std::pair<BuildingOrder*, std::size_t>> stack{{this, 0}};
  visiting_ = true;
  while (!stack.empty()) {
    auto& [node, next] = stack.back();
    while (next < node->rear_.size() &&
           (node->rear_[next]->visited || node->rear_[next]->visiting_)) {
      ++next;
    }
    if (next == node->rear_.size()) {
      node->TakeOrderFromRear();
      stack.pop_back();
      continue;
    }
    // node and next refer into the stack, and emplace_back may reallocate it, so neither may be
    // used after the push.
    BuildingOrder* rear = node->rear_[next++];
    node->CountRearVisit();
    rear->visiting_ = true;
    stack.emplace_back(rear, 0);
  }
}
