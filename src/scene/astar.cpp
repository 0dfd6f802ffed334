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

namespace Pathfinding {

void Astar::NodeState::SetPrevious(const NodeState* previous) {
  if (previous == _previous) return;
  _previous = previous;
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

  auto search = std::make_unique<AstarSearch>(_heuristic);
  search->Init(*startNode, *endNode, maxVerticalDistance);

  // The thread owns everything it touches: the search, the two end nodes (and through their
  // links the graph), the callbacks and a weak hold on the queue.
  std::thread([search = std::move(search), startNode = std::move(startNode),
               endNode = std::move(endNode), queue = _eventProcessor,
               success = std::move(successCallback),
               failure = std::move(failureCallback)]() mutable {
    ACTION result;
    try {
      while (search->Next()) {
      }
      std::optional<std::vector<rt::Vector3>> route = search->Route();
      search.reset();
      if (route) {
        result = [success = std::move(success), route = std::move(*route)]() mutable {
          success(std::move(route));
        };
      } else {
        result = std::move(failure);
      }
    } catch (const std::exception& e) {
      rt::Debug::LogException(e);
      return;
    } catch (...) {
      rt::Debug::LogException("Exception", "The path search failed with an unknown exception.");
      return;
    }
    if (!result) return;
    if (std::shared_ptr<EventQueue> events = queue.lock()) events->QueueEvent(std::move(result));
  }).detach();
}

}  // namespace Pathfinding
