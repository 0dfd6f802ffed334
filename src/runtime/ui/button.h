#pragma once

#include "runtime/core/event.h"
#include "runtime/ui/selectable.h"

namespace rt {

// A UI button: a click calls every listener of onClick, in the order they were added.
class Button : public Selectable, public IPointerClickHandler {
 public:
  Button() = default;
  // A copy starts without listeners: they belong to whoever added them to the original.
  Button(const Button& other) : Selectable(other) {}

  Event<>& onClick() { return on_click_; }
  // Puts a new click event in place of the current one, dropping its listeners.
  void SetOnClick(Event<> event) { on_click_ = std::move(event); }
  // A click on the button; an inactive, disabled or not interactable button ignores it.
  void Press();

  // A left-button click presses the button.
  void OnPointerClick(PointerEventData& eventData) override;

 private:
  Event<> on_click_;
};

}  // namespace rt
