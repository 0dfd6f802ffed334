#pragma once

#include <cstddef>
#include <memory_resource>
#include <utility>

#include "runtime/math/vector3.h"
#include "scene/inode.h"
#include "scene/node_set.h"

namespace Pathfinding {

// A node as it was when it was copied: its position, passability and links. Nothing else
// changes it, so a search reads it from any thread.
class NodeRecord final : public INode {
 public:
  NodeRecord() = default;
  // A record whose links are kept in `memory`, which must outlive it.
  explicit NodeRecord(std::pmr::memory_resource* memory) : nextNodes_(memory) {}

  rt::Vector3 Position() const override { return position_; }
  void SetPosition(const rt::Vector3& position) { position_ = position; }
  const NodeSet& NextNodes() const override { return nextNodes_; }
  bool Passable() const override { return passable_; }
  void SetPassable(bool passable) { passable_ = passable; }
  // Drops the link to node from this copy; the node it was copied from is not touched.
  void BreakNeighbour(INode& node) override { nextNodes_.Remove(&node); }

  void AddNeighbour(NodePtr node) { nextNodes_.Add(std::move(node)); }
  void ReserveNeighbours(std::size_t count) { nextNodes_.Reserve(count); }

 private:
  rt::Vector3 position_;
  bool passable_ = false;
  NodeSet nextNodes_;
};

}  // namespace Pathfinding
