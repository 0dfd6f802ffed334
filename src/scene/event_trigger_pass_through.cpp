/*
 * Reports one UI click to its own listener and then to InputManager, with a CustomInput built on
 * the first click and reused, so a receiver that keeps it sees the next click overwrite it.
 */
#include "scene/event_trigger_pass_through.h"

#include "runtime/core/touch_input.h"
#include "scene/input_manager.h"

void EventTriggerPassThrough::OnPointerClick(rt::PointerEventData& eventData) {
  if (onPointerClick) onPointerClick(rt::PointerEventData::Share(eventData));
  if (!input_) input_ = std::make_shared<CustomInput>();
  const rt::Vector3& pointer = rt::TouchInput::mousePosition();
  input_->Reset({pointer.x, pointer.y});
  InputManager::Instance().Click(input_);
}
