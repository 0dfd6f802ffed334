#pragma once

#include <functional>
#include <string>
#include <typeindex>

#include "runtime/core/component.h"

namespace rt::java {

// Messages the Java side sends by name to a scene object: the object's name, a method name and
// one text. They are queued from any thread and delivered on the main thread in the Input
// phase of a frame, in the order sent, to every component of the first active object of that
// name whose type registered a receiver for the method.
class JavaMessages {
 public:
  // Registers T's method as the receiver of messages of that name; again replaces it.
  template <class T>
  static void RegisterReceiver(std::string method, void (T::*receiver)(const std::string&)) {
    Register(std::move(method), typeid(T),
             [receiver](Component& component, const std::string& text) -> std::function<void()> {
               T* target = dynamic_cast<T*>(&component);
               if (target == nullptr) return {};
               return [target, receiver, &text] { (target->*receiver)(text); };
             });
  }

  // Any thread.
  static void Send(std::string objectName, std::string method, std::string message);
  // Main thread: from the next frame on, the running player's frames deliver the messages.
  // Java class handles call it whenever native code reaches Java.
  static void EnsurePump();
  // Main thread: delivers every message queued so far. A message to no object, or to an object
  // without a receiver, is logged and dropped; a receiver that throws is logged.
  static void Deliver();
  // Drops every queued message.
  static void Clear();

  JavaMessages() = delete;

 private:
  // The call delivering the text to the component, or none when it is not the receiver's type.
  using Receiver = std::function<std::function<void()>(Component&, const std::string&)>;
  static void Register(std::string method, std::type_index type, Receiver receiver);
};

}  // namespace rt::java
