#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/math/vector3.h"
#include "scene/astar.h"
#include "scene/inode.h"
#include "scene/node_index_map.h"
#include "scene/node_set.h"

namespace Pathfinding {

// The state and steps of one A* search; Astar runs it on a thread of its own.
//
// The frontier behaves as a list in order of first append from which the node of smallest
// f = estimate + Cost is taken, the earliest appended winning among equal values. It is kept as
// a heap keyed on (f, order of append), with stale entries skipped, which picks the same node.
// Such a scan never takes a later node whose f is NaN, and never replaces a first entry whose f
// is NaN: nodes with a NaN f stay out of the heap, and the earliest open node is taken whenever
// its f is NaN.
class AstarSearch {
 public:
  explicit AstarSearch(Astar::Heuristic heuristic);

  // Records every passable neighbour of start within the height limit, and closes start (which
  // has a record of its own, still open, only when it is its own neighbour).
  void Init(INode& start, INode& end, float maxVerticalDistance);
  // One step: takes the best open node and expands it unless it is the target. False once the
  // search is over, found or not.
  bool Next();
  // After the search: the route's positions, start first, or nothing when end was not reached.
  std::optional<std::vector<rt::Vector3>> Route() const;

 private:
  struct Entry {
    Entry(INode& node, const rt::Vector3& position) : state(node, position) {}

    Astar::NodeState state;
    // The node's neighbours, read when it was recorded (the graph does not change meanwhile).
    NodeSet::const_iterator firstNext, endNext;
    float h = 0.0f;
    float f = 0.0f;
  };
  struct HeapItem {
    float f;
    std::uint32_t index;  // also the order of append
  };
  enum Flag : std::uint8_t { kOpen = 1, kClosed = 2 };

  // Records live in fixed-size chunks, so that they never move.
  static constexpr unsigned kChunkBits = 9;
  Entry& At(std::uint32_t index) { return chunks_[index >> kChunkBits][index & kChunkMask]; }
  static constexpr std::uint32_t kChunkMask = (1u << kChunkBits) - 1;

  void Open(INode& node, const rt::Vector3& position, const Astar::NodeState& previous);
  void Push(std::uint32_t index, float f);
  std::uint32_t TakeBest();

  Astar::Heuristic _heuristic;
  INode* start_ = nullptr;
  INode* target = nullptr;
  float _maxVerticalDist = 0.0f;
  std::optional<Astar::NodeState> startState_;
  const Astar::NodeState* _finalState = nullptr;

  // NodeToState: one record per node reached, in order of append, with its open and closed
  // flags alongside.
  std::vector<std::vector<Entry>> chunks_;
  std::vector<std::uint8_t> flags_;
  NodeIndexMap index_;
  std::vector<HeapItem> heap_;  // open, ordered
  std::size_t openCount_ = 0;
  std::uint32_t front_ = 0;  // no open record lies before this index
};

}  // namespace Pathfinding
