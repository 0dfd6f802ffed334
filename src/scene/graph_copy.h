#pragma once

#include <deque>
#include <memory_resource>

#include "scene/inode.h"
#include "scene/node_record.h"

namespace Pathfinding {

// What a search from start to end can read of a way-point graph, copied into plain records on
// the calling thread: start, every node reachable from it, and end. The links of a node that is
// not passable are left out (a search never leaves such a node, unless it is the start). The
// records link to one another without owning (the copy owns them all), so the graph may change
// or go as soon as the copy is made.
class GraphCopy {
 public:
  GraphCopy(const INode& start, const INode& end);
  GraphCopy(const GraphCopy&) = delete;
  GraphCopy& operator=(const GraphCopy&) = delete;

  INode& Start() { return records_.front(); }
  INode& End() { return *end_; }

 private:
  // The records and their links, in a few large blocks freed at once.
  std::pmr::monotonic_buffer_resource memory_;
  std::pmr::deque<NodeRecord> records_{&memory_};  // never moves a record
  NodeRecord* end_ = nullptr;
};

}  // namespace Pathfinding
