#pragma once

#include <memory>

#include "runtime/math/vector3.h"

namespace Pathfinding {

class INode;
class NodeSet;

// Nodes are shared: a node's neighbour set holds its neighbours, so a graph stays alive as long
// as one of its nodes is held.
// Two-way links are reference cycles: whoever builds a graph owns it and, when it lets the graph
// go, breaks its links (WayPoint::ClearNeighbours on each point), which frees every point nobody
// else holds. A graph whose nodes are all owned elsewhere may link them without owning them (a
// NodePtr with no owner), as the copies of script tables do.
using NodePtr = std::shared_ptr<INode>;

// A node of the way-point graph. A search reads Position, NextNodes and Passable once, on the
// thread that starts it, into a copy of its own.
class INode {
 public:
  virtual ~INode() = default;

  virtual rt::Vector3 Position() const = 0;
  // The nodes reachable in one step, in a fixed order.
  virtual const NodeSet& NextNodes() const = 0;
  virtual bool Passable() const = 0;
  virtual void BreakNeighbour(INode& node) = 0;
};

}  // namespace Pathfinding
