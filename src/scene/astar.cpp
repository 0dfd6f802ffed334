/*
 * Runs path searches off the main thread and brings their results back through an event queue. The
 * calling thread copies the graph and prepares the search, then a detached thread steps it to its
 * end and turns the outcome into one action. Nothing is called back on the search thread itself:
 * the callbacks travel inside that action.
 */
#include "scene/astar.h"

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

#include "runtime/core/debug_log.h"
#include "runtime/math/mathf.h"
#include "scene/astar_search.h"
#include "scene/event_processor.h"
#include "scene/graph_copy.h"

namespace Pathfinding {

void Astar::NodeState::SetPrevious(const NodeState* previous) {
  if (previous == _previous) return;
  _previous = previous;
  // Fixed at this moment: a predecessor of cost 2 at distance 3 gives 5, and a later change to the
  // predecessor's cost is not passed on.
  cost_ = previous == nullptr
              ? 0.0f
              : previous->cost_ + rt::Vector3::Distance(previous->position_, position_);
}

const Astar::Heuristic Astar::ManhattanHeuristic = [](const INode& node, const INode& target) {
  const rt::Vector3 a = node.Position();
  const rt::Vector3 b = target.Position();
  return rt::Mathf::Abs(a.x - b.x) + rt::Mathf::Abs(a.y - b.y) + rt::Mathf::Abs(a.z - b.z);
};

Astar::Astar(Heuristic heuristic)
    : Astar(std::move(heuristic), EventProcessor::Instance()->Queue()) {}

Astar::Astar(Heuristic heuristic, std::weak_ptr<EventQueue> eventProcessor)
    : _heuristic(std::move(heuristic)), _eventProcessor(std::move(eventProcessor)) {}

void Astar::SearchPath(NodePtr startNode, NodePtr endNode, float maxVerticalDistance,
                       SuccessCallback successCallback, ACTION failureCallback) const {
  if (!startNode) throw std::invalid_argument("Value cannot be null. (Parameter 'startNode')");
  if (!endNode) throw std::invalid_argument("Value cannot be null. (Parameter 'endNode')");

  // The search reads only this copy: the scripts may change the graph, or let it go, while it
  // runs.
  auto graph = std::make_unique<GraphCopy>(*startNode, *endNode);
  startNode.reset();
  endNode.reset();
  auto search = std::make_unique<AstarSearch>(_heuristic);
  // Still on the calling thread, so an exception from the heuristic here reaches the caller
  // instead of becoming a failure callback.
  search->Init(graph->Start(), graph->End(), maxVerticalDistance);

  // The thread owns everything it touches: the copy of the graph, the search, the callbacks and
  // a weak hold on the queue. A search that fails posts the failure callback.
  std::thread([graph = std::move(graph), search = std::move(search), queue = _eventProcessor,
               success = std::move(successCallback),
               failure = std::move(failureCallback)]() mutable {
    ACTION result;
    try {
      while (search->Next()) {
      }
      std::optional<std::vector<rt::Vector3>> route = search->Route();
      if (route) {
        result = [success = std::move(success), route = std::move(*route)]() mutable {
          success(std::move(route));
        };
      } else {
        result = std::move(failure);
      }
    } catch (const std::exception& e) {
      rt::Debug::LogException(e);
      result = std::move(failure);
    } catch (...) {
      rt::Debug::LogException("Exception", "The path search failed with an unknown exception.");
      result = std::move(failure);
    }
    // The search points into the copied graph, so it goes first. Both are freed before the result
    // is posted.
    search.reset();
    graph.reset();
    // Empty when the search found nothing or failed and no failure callback was given.
    if (!result) return;
    // The lock keeps the queue alive while the action is posted.
    if (std::shared_ptr<EventQueue> events = queue.lock()) events->QueueEvent(std::move(result));
  }).detach();
}

}  // namespace Pathfinding
