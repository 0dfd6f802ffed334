#pragma once

#include <memory>

#include "engine/behaviour_singleton.h"
#include "runtime/core/actions.h"
#include "scene/event_queue.h"

namespace Pathfinding {

// Brings the results of path searches to the main thread: actions queued from any thread run in
// the Update of a later frame. The queue lives exactly as long as the processor, so once the
// processor is destroyed (with its scene, or on its own) whatever is still posted to it is
// dropped, never run.
class EventProcessor : public BehaviourSingleton<EventProcessor> {
 public:
  EventProcessor();
  // The copy drains a queue of its own.
  EventProcessor(const EventProcessor& other);

  // Thread-safe. The action runs on the main thread in a later frame; once the processor is
  // destroyed it is dropped.
  void QueueEvent(ACTION action) const;
  // Where other threads post: a hold that expires when the processor is destroyed.
  std::weak_ptr<EventQueue> Queue() const { return queue_; }

 protected:
  // Runs the actions queued before this frame's drain began (see EventQueue::Run).
  void Update() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<EventQueue> events_;  // main thread; released when the processor is destroyed
  const std::weak_ptr<EventQueue> queue_;
};

}  // namespace Pathfinding
