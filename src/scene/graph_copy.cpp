/*
 * Copies a node graph breadth first: recordOf makes a record when a node is first seen, and the
 * loop links records until no new ones appear. originals and records_ grow in step, so one index
 * names both a node and its copy.
 */
#include "scene/graph_copy.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "scene/node_index_map.h"
#include "scene/node_set.h"

namespace Pathfinding {

GraphCopy::GraphCopy(const INode& start, const INode& end) {
  std::vector<const INode*> originals;  // in record order
  NodeIndexMap index;
  const auto recordOf = [&](const INode& node) -> NodeRecord& {
    std::uint32_t at = index.Find(&node);
    if (at == NodeIndexMap::kNone) {
      at = static_cast<std::uint32_t>(records_.size());
      index.Insert(&node, at);
      originals.push_back(&node);
      NodeRecord& record = records_.emplace_back(&memory_);
      record.SetPosition(node.Position());
      record.SetPassable(node.Passable());
    }
    return records_[at];
  };
  recordOf(start);
  // Runs by index because recordOf appends to originals during the loop.
  for (std::size_t at = 0; at < originals.size(); ++at) {
    if (at != 0 && !records_[at].Passable()) continue;
    const NodeSet& next = originals[at]->NextNodes();
    records_[at].ReserveNeighbours(next.size());
    for (const NodePtr& neighbour : next) {
      NodeRecord& linked = recordOf(*neighbour);
      // Points at the record without owning it, so records linked in a cycle do not keep each
      // other alive.
      records_[at].AddNeighbour(NodePtr(std::shared_ptr<INode>(), &linked));
    }
  }
  // An end the walk did not meet gets its record here, without links.
  end_ = &recordOf(end);
}

}  // namespace Pathfinding
