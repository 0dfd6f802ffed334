#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "runtime/core/actions.h"
#include "runtime/math/vector3.h"
#include "scene/event_queue.h"
#include "scene/inode.h"

namespace Pathfinding {

// A* search over way-points. Each search runs on a thread of its own and posts exactly one
// action to an event queue, which the main thread runs in a later frame.
class Astar {
 public:
  // The record of one node reached by a search: the node, the length of the path to it through
  // the recorded predecessors, and the predecessor.
  class NodeState {
   public:
    // A record with Cost 0 and no predecessor; position is the node's position, read once.
    NodeState(INode& node, const rt::Vector3& position) : node_(&node), position_(position) {}

    INode& Node() const { return *node_; }
    // The node's position as read when the record was made.
    const rt::Vector3& NodePosition() const { return position_; }
    float Cost() const { return cost_; }
    const NodeState* Previous() const { return _previous; }
    // A new predecessor sets Cost to its Cost plus the distance between the two nodes; the
    // current one again changes nothing; null sets Cost to 0.
    void SetPrevious(const NodeState* previous);

   private:
    INode* node_;
    rt::Vector3 position_;
    float cost_ = 0.0f;
    const NodeState* _previous = nullptr;
  };

  // Estimate of the remaining cost from node to target. Runs on the calling thread and on the
  // search thread, and must give the same value every time it is asked about the same two nodes.
  using Heuristic = std::function<float(const INode& node, const INode& target)>;
  // Route points, start first, end last.
  using SuccessCallback = std::function<void(std::vector<rt::Vector3>)>;

  // |dx| + |dy| + |dz| between the two nodes' positions.
  static const Heuristic ManhattanHeuristic;

  // Results are posted to EventProcessor::Instance(), which is made when there is none. Main
  // thread.
  explicit Astar(Heuristic heuristic);
  // Results are posted to eventProcessor; once it has gone they are dropped.
  Astar(Heuristic heuristic, std::weak_ptr<EventQueue> eventProcessor);

  // Main thread. Prepares a search from startNode to endNode that uses no link whose two ends
  // differ in height by more than maxVerticalDistance, and runs it on a new thread. The event
  // queue then receives an action that calls successCallback with the route, or, when there is
  // none or the search failed (logged), failureCallback (nothing when that is empty). Throws
  // std::invalid_argument when a node is null. The graph reachable from startNode is copied
  // here: the search sees it as it was at this call, and the caller may change it or let it go
  // at once. Every call is a search of its own.
  void SearchPath(NodePtr startNode, NodePtr endNode, float maxVerticalDistance,
                  SuccessCallback successCallback, ACTION failureCallback) const;

 private:
  Heuristic _heuristic;
  std::weak_ptr<EventQueue> _eventProcessor;
};

}  // namespace Pathfinding
