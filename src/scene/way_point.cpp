#include "scene/way_point.h"

#include <utility>

#include "engine/composite_format.h"

namespace Pathfinding {

void WayPoint::AddNeighbour(NodePtr node) { nextNodes_.Add(std::move(node)); }

void WayPoint::BreakNeighbour(INode& node) {
  // The removed pointer keeps node alive while it drops its own link.
  if (NodePtr removed = nextNodes_.Remove(&node)) removed->BreakNeighbour(*this);
}

void WayPoint::ClearNeighbours() {
  NodeSet neighbours = std::move(nextNodes_);
  nextNodes_.Clear();
  for (const NodePtr& neighbour : neighbours) neighbour->BreakNeighbour(*this);
}

std::string WayPoint::ToString() const {
  return Tessary::FormatComposite("({0},{1})", {position_.x, position_.z});
}

}  // namespace Pathfinding
