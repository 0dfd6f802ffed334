/*
 * Keeps the nodes in a vector and finds them by a linear scan over their addresses, so adding,
 * removing and looking up all take time proportional to the size.
 */
#include "scene/node_set.h"

#include <algorithm>
#include <utility>

namespace Pathfinding {

namespace {

auto Find(const std::pmr::vector<NodePtr>& nodes, const INode* node) {
  return std::find_if(nodes.begin(), nodes.end(),
                      [node](const NodePtr& entry) { return entry.get() == node; });
}

}  // namespace

bool NodeSet::Add(NodePtr node) {
  if (!node || Contains(node.get())) return false;
  nodes_.push_back(std::move(node));
  return true;
}

NodePtr NodeSet::Remove(const INode* node) {
  auto it = Find(nodes_, node);
  if (it == nodes_.end()) return nullptr;
  // Copied before the erase destroys the set's own entry.
  NodePtr removed = *it;
  nodes_.erase(it);
  return removed;
}

bool NodeSet::Contains(const INode* node) const { return Find(nodes_, node) != nodes_.end(); }

}  // namespace Pathfinding
