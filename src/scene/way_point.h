#pragma once

#include <string>
#include <utility>

#include "runtime/math/vector3.h"
#include "scene/inode.h"
#include "scene/node_set.h"

namespace Pathfinding {

// A point of the city's walking graph. Links are one-way; a two-way link is two links. A link
// holds its point, so a graph built with two-way links stays in memory until its owner breaks
// the links (see NodePtr).
class WayPoint final : public INode {
 public:
  WayPoint() = default;
  explicit WayPoint(const rt::Vector3& position) : position_(position) {}

  rt::Vector3 Position() const override { return position_; }
  void SetPosition(const rt::Vector3& position) { position_ = position; }
  const NodeSet& NextNodes() const override { return nextNodes_; }
  void SetNextNodes(NodeSet nodes) { nextNodes_ = std::move(nodes); }
  // Not used by the search.
  float Weight() const { return weight_; }
  void SetWeight(float weight) { weight_ = weight; }
  // Neither on a building nor in a locked rectangle.
  bool Passable() const override { return !building && !rect; }

  // Links this point to node (not back); a null node is ignored.
  void AddNeighbour(NodePtr node);
  // Drops the link to node and, when there was one, lets node drop its link back.
  void BreakNeighbour(INode& node) override;
  // Every neighbour drops its link to this point, and this point drops all of its links.
  void ClearNeighbours();
  // "(x,z)" of the position.
  std::string ToString() const;

  bool visited = false;   // not used by the search
  bool building = false;  // lies on a building
  bool rect = false;      // lies in a locked rectangle

 private:
  rt::Vector3 position_;
  NodeSet nextNodes_;
  float weight_ = 0.0f;
};

}  // namespace Pathfinding
