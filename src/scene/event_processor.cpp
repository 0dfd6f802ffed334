#include "scene/event_processor.h"

#include <utility>

namespace Pathfinding {

EventProcessor::EventProcessor() : events_(std::make_shared<EventQueue>()), queue_(events_) {}

EventProcessor::EventProcessor(const EventProcessor& other)
    : BehaviourSingleton(other), events_(std::make_shared<EventQueue>()), queue_(events_) {}

void EventProcessor::QueueEvent(ACTION action) const {
  if (std::shared_ptr<EventQueue> events = queue_.lock()) events->QueueEvent(std::move(action));
}

void EventProcessor::Update() {
  // An action may destroy this processor; the queue stays alive until the drain is over.
  if (std::shared_ptr<EventQueue> events = events_) events->Run();
}

void EventProcessor::OnDestroy() { events_.reset(); }

}  // namespace Pathfinding
