#pragma once

#include "runtime/core/behaviour.h"
#include "runtime/core/event.h"

namespace rt {

// A UI button: a click calls every listener of onClick, in the order they were added.
class Button : public Behaviour {
 public:
  Button() = default;
  // A copy starts without listeners: they belong to whoever added them to the original.
  Button(const Button& other) : Behaviour(other) {}

  Event<>& onClick() { return on_click_; }
  // A click on the button, as the pointer events deliver it; an inactive or disabled button
  // ignores it.
  void Press();

 private:
  Event<> on_click_;
};

}  // namespace rt
