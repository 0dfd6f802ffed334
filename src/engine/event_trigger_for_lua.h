#pragma once

#include "runtime/ui/event_trigger.h"
#include "runtime/ui/pointer_delegates.h"

// An event trigger that also hands begin drag, drag, end drag, drop and pointer down to script
// functions, after the trigger's own entries. Its other events run only the entries.
class EventTriggerForLua : public rt::EventTrigger {
 public:
  void OnBeginDrag(rt::PointerEventData& eventData) override;
  void OnDrag(rt::PointerEventData& eventData) override;
  void OnEndDrag(rt::PointerEventData& eventData) override;
  void OnDrop(rt::PointerEventData& eventData) override;
  void OnPointerDown(rt::PointerEventData& eventData) override;

  // Hands the event to the first UI object under the pointer that is not the pointer's current
  // ray-cast object (the element below), on that object only.
  void PassEvent(rt::PointerEventData& eventData, rt::EventTriggerType type);

  PointerEventDelegate onDrag;
  PointerEventDelegate onBeginDrag;
  PointerEventDelegate onEndDrag;
  PointerEventDelegate onDrop;
  PointerEventDelegate onPointerDown;

 private:
  static void Call(const PointerEventDelegate& callback, rt::PointerEventData& eventData);
};
