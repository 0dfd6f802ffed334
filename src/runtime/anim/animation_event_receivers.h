#pragma once

#include <functional>
#include <string>
#include <typeindex>

#include "runtime/assets/animation_clip.h"
#include "runtime/core/scene_object.h"

namespace rt {

// Clip events call methods by name on the components of the animator's object, as authored
// clips name them. A component type registers the methods clips may name; main thread only.
class AnimationEventReceivers {
 public:
  // Registers T's method as the receiver of events of that name; again replaces it.
  template <class T>
  static void Register(std::string functionName, void (T::*receiver)()) {
    Register(std::move(functionName), typeid(T),
             [receiver](Component& component) -> std::function<void()> {
               T* target = dynamic_cast<T*>(&component);
               if (target == nullptr) return {};
               return [target, receiver] { (target->*receiver)(); };
             });
  }

  // Calls the event's method on every component of the object that receives it; an event no
  // component receives is logged. A receiver that throws is logged.
  static void Deliver(SceneObject& object, const AnimationEvent& event);

  AnimationEventReceivers() = delete;

 private:
  // The call of the method on the component, or none when it is not of the receiver's type.
  using Receiver = std::function<std::function<void()>(Component&)>;
  static void Register(std::string functionName, std::type_index type, Receiver receiver);
};

}  // namespace rt
