#pragma once

#include "runtime/core/scene_object.h"
#include "runtime/ui/event_handlers.h"

namespace rt {

// Hands one UI event to the handlers of one object, or of the nearest object up its parents that
// has one. Only active, enabled behaviours receive events. A pointer kind handed data that is no
// pointer event reaches nobody. The handlers are taken before the first call, so a handler that
// adds or removes components changes nothing for this event.
class ExecuteEvents {
 public:
  // Calls every handler of that kind on the target; true when there was one.
  static bool Execute(const Ref<SceneObject>& target, BaseEventData& data, EventTriggerType type);
  // Whether the object has a handler of that kind.
  static bool CanHandle(const SceneObject& object, EventTriggerType type);
  // The object itself or its nearest ancestor with a handler of that kind; none when there is no
  // such object.
  static Ref<SceneObject> GetEventHandler(const Ref<SceneObject>& target, EventTriggerType type);
  // Executes on GetEventHandler's object and returns it.
  static Ref<SceneObject> ExecuteHierarchy(const Ref<SceneObject>& target, BaseEventData& data,
                                           EventTriggerType type);

  ExecuteEvents() = delete;
};

}  // namespace rt
