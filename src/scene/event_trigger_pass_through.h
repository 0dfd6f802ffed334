#pragma once

#include <memory>

#include "runtime/core/behaviour.h"
#include "runtime/ui/event_handlers.h"
#include "runtime/ui/pointer_delegates.h"
#include "scene/custom_input.h"

// Lets a click on a UI element also count as a click in the city: its own listener first, then
// the recogniser's click listener with a sample anchored where the pointer is (no pick).
class EventTriggerPassThrough : public rt::Behaviour, public rt::IPointerClickHandler {
 public:
  void OnPointerClick(rt::PointerEventData& eventData) override;

  PointerEventDelegate onPointerClick;

 private:
  std::shared_ptr<CustomInput> input_;
};
