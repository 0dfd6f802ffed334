/*
 * Finds a route by repeatedly closing the most promising open node and recording or improving its
 * neighbours. Init must run once, then Next until it gives false, and then Route follows the
 * predecessors back from the target. Records, flags and the node map share one index, given in
 * order of first reach. The nodes must outlive the search, which keeps plain pointers and
 * iterators into them.
 */
#include "scene/astar_search.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/math/mathf.h"
#include "scene/node_set.h"

namespace Pathfinding {

namespace {

// Orders the heap so that its front holds the smallest (f, append order).
struct Later {
  template <typename Item>
  bool operator()(const Item& a, const Item& b) const {
    // The standard heap keeps its largest item in front, so the comparison is reversed. For (3,
    // index 7) and (3, index 2) it is true, which puts index 2 ahead.
    return b.f < a.f || (b.f == a.f && b.index < a.index);
  }
};

}  // namespace

AstarSearch::AstarSearch(Astar::Heuristic heuristic) : _heuristic(std::move(heuristic)) {}

void AstarSearch::Init(INode& start, INode& end, float maxVerticalDistance) {
  start_ = &start;
  target = &end;
  _maxVerticalDist = maxVerticalDistance;
  _finalState = nullptr;

  const rt::Vector3 startPosition = start.Position();
  startState_.emplace(start, startPosition);
  for (const NodePtr& neighbour : start.NextNodes()) {
    if (!neighbour->Passable()) continue;
    const rt::Vector3 position = neighbour->Position();
    if (rt::Mathf::Abs(startPosition.y - position.y) <= _maxVerticalDist) {
      Open(*neighbour, position, *startState_);
    }
  }
  // start is closed from here on: expansion skips it by identity.
}

void AstarSearch::Open(INode& node, const rt::Vector3& position, const Astar::NodeState& previous) {
  const auto index = static_cast<std::uint32_t>(flags_.size());
  // Indices 0, 512, 1024 and so on start a new chunk. Reserving it whole keeps its entries in
  // place, which the predecessor pointers rely on.
  if ((index & kChunkMask) == 0) chunks_.emplace_back().reserve(kChunkMask + 1);
  Entry& entry = chunks_.back().emplace_back(node, position);
  entry.state.SetPrevious(&previous);
  const NodeSet& next = node.NextNodes();
  entry.firstNext = next.begin();
  entry.endNext = next.end();
  entry.h = _heuristic(node, *target);
  entry.f = entry.h + entry.state.Cost();
  flags_.push_back(kOpen);
  index_.Insert(&node, index);
  ++openCount_;
  Push(index, entry.f);
}

void AstarSearch::Push(std::uint32_t index, float f) {
  if (std::isnan(f)) return;
  heap_.push_back({f, index});
  std::push_heap(heap_.begin(), heap_.end(), Later{});
}

// Needs at least one open record, or the scan would run off the end of the flags. Once the
// earliest open f is known not to be NaN, the heap holds an entry for it, so the loop below ends.
std::uint32_t AstarSearch::TakeBest() {
  while ((flags_[front_] & kOpen) == 0) ++front_;
  if (std::isnan(At(front_).f)) return front_;
  for (;;) {
    std::pop_heap(heap_.begin(), heap_.end(), Later{});
    const std::uint32_t index = heap_.back().index;
    heap_.pop_back();
    // An improved node has several entries. Pushed at 9 and again at 7, it is taken at 7, and the
    // entry at 9 is later skipped as closed.
    if ((flags_[index] & kOpen) != 0) return index;
  }
}

bool AstarSearch::Next() {
  if (openCount_ == 0) return false;
  const std::uint32_t bestIndex = TakeBest();
  // Stays valid while Open adds records below, since they never move.
  const Entry& best = At(bestIndex);
  // Tested when the node is taken rather than when it is first reached, so a shorter way to the
  // target can still replace the first one found.
  if (&best.state.Node() == target) {
    _finalState = &best.state;
    return false;
  }

  flags_[bestIndex] = kClosed;
  --openCount_;
  // Fetch every neighbour and its slot in the map at once rather than one miss after another.
  for (auto it = best.firstNext; it != best.endNext; ++it) {
    __builtin_prefetch(it->get());
    index_.Prefetch(it->get());
  }
  const Astar::NodeState& record = best.state;
  const rt::Vector3& here = record.NodePosition();
  for (auto it = best.firstNext; it != best.endNext; ++it) {
    INode& neighbour = **it;
    // Tested by identity because start normally has no entry in the map and would be recorded as a
    // new node.
    if (&neighbour == start_) continue;  // closed
    const std::uint32_t index = index_.Find(&neighbour);
    if (index == NodeIndexMap::kNone) {
      if (!neighbour.Passable()) continue;
      const rt::Vector3 position = neighbour.Position();
      if (rt::Mathf::Abs(here.y - position.y) > _maxVerticalDist) continue;
      Open(neighbour, position, record);
      continue;
    }
    // A recorded node was passable when it was recorded, and is open unless it is closed.
    if ((flags_[index] & kClosed) != 0) continue;
    Entry& entry = At(index);
    const rt::Vector3& position = entry.state.NodePosition();
    if (rt::Mathf::Abs(here.y - position.y) > _maxVerticalDist) continue;
    // Strictly greater, so an equal path keeps the earlier predecessor. A cost of 10 gives way to
    // 4 + 5 = 9.
    if (entry.state.Cost() > record.Cost() + rt::Vector3::Distance(position, here)) {
      entry.state.SetPrevious(&record);
      const float f = entry.h + entry.state.Cost();
      // An unchanged f still has its entry in the heap. Written as a negation so that NaN counts
      // as changed.
      if (!(f == entry.f)) {
        entry.f = f;
        Push(index, f);
      }
    }
  }
  // The likely next node: start fetching its neighbour list.
  if (!heap_.empty()) {
    const Entry& next = At(heap_.front().index);
    if (next.firstNext != next.endNext) __builtin_prefetch(&*next.firstNext);
  }
  return openCount_ > 0;
}

std::optional<std::vector<rt::Vector3>> AstarSearch::Route() const {
  if (_finalState == nullptr) return std::nullopt;
  std::vector<rt::Vector3> route;
  // Ends at start's own record, the one without a predecessor, so the route is gathered backwards
  // and includes both ends.
  for (const Astar::NodeState* state = _finalState; state != nullptr; state = state->Previous()) {
    route.push_back(state->Node().Position());
  }
  std::reverse(route.begin(), route.end());
  return route;
}

}  // namespace Pathfinding
