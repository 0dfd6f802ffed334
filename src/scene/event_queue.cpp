/*
 * Moves actions through two containers: QueueEvent appends under the lock, and Run takes the whole
 * batch out under it but calls the actions with the lock released, so an action can queue another
 * without deadlock.
 */
#include "scene/event_queue.h"

#include <exception>
#include <utility>

#include "runtime/core/debug_log.h"

namespace Pathfinding {

void EventQueue::QueueEvent(ACTION action) {
  std::lock_guard<std::mutex> lock(_mQueueLock);
  _mQueuedEvents.push_back(std::move(action));
}

void EventQueue::Run() {
  {
    std::lock_guard<std::mutex> lock(_mQueueLock);
    for (ACTION& action : _mQueuedEvents) _mExecutingEvents.push_back(std::move(action));
    _mQueuedEvents.clear();
  }
  while (!_mExecutingEvents.empty()) {
    ACTION action = std::move(_mExecutingEvents.front());
    // Removed before the call, so an action that throws is not run again.
    _mExecutingEvents.pop_front();
    try {
      action();
    } catch (const std::exception& e) {
      rt::Debug::LogException(e);
    } catch (...) {
      rt::Debug::LogException("Exception", "An action threw an exception of unknown type.");
    }
  }
}

}  // namespace Pathfinding
