#pragma once

#include <cstddef>
#include <memory_resource>
#include <vector>

#include "scene/inode.h"

namespace Pathfinding {

// A set of graph nodes, compared by identity, that iterates in the order the nodes were added
// (removing one keeps the order of the rest). Holds no null node.
class NodeSet {
 public:
  using const_iterator = std::pmr::vector<NodePtr>::const_iterator;

  NodeSet() = default;
  // A set whose storage comes from `memory`, which must outlive it. A copy of the set uses the
  // default memory.
  explicit NodeSet(std::pmr::memory_resource* memory) : nodes_(memory) {}

  // Adds node unless it is null or already present; true when it was added.
  bool Add(NodePtr node);
  // Takes node out; returns it (keeping it alive for the caller), or null when it was absent.
  NodePtr Remove(const INode* node);
  bool Contains(const INode* node) const;
  void Clear() { nodes_.clear(); }
  // Makes room for count nodes in all.
  void Reserve(std::size_t count) { nodes_.reserve(count); }

  std::size_t size() const { return nodes_.size(); }
  bool empty() const { return nodes_.empty(); }
  const_iterator begin() const { return nodes_.begin(); }
  const_iterator end() const { return nodes_.end(); }

 private:
  std::pmr::vector<NodePtr> nodes_;
};

}  // namespace Pathfinding
