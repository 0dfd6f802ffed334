#include "engine/event_trigger_for_lua.h"

#include "runtime/ui/event_system.h"
#include "runtime/ui/execute_events.h"

void EventTriggerForLua::Call(const PointerEventDelegate& callback,
                              rt::PointerEventData& eventData) {
  PointerEventDelegate held = callback;
  if (held) held(rt::PointerEventData::Share(eventData));
}

void EventTriggerForLua::OnBeginDrag(rt::PointerEventData& eventData) {
  rt::EventTrigger::OnBeginDrag(eventData);
  Call(onBeginDrag, eventData);
}

void EventTriggerForLua::OnDrag(rt::PointerEventData& eventData) {
  rt::EventTrigger::OnDrag(eventData);
  Call(onDrag, eventData);
}

void EventTriggerForLua::OnEndDrag(rt::PointerEventData& eventData) {
  rt::EventTrigger::OnEndDrag(eventData);
  Call(onEndDrag, eventData);
}

void EventTriggerForLua::OnDrop(rt::PointerEventData& eventData) {
  rt::EventTrigger::OnDrop(eventData);
  Call(onDrop, eventData);
}

void EventTriggerForLua::OnPointerDown(rt::PointerEventData& eventData) {
  rt::EventTrigger::OnPointerDown(eventData);
  Call(onPointerDown, eventData);
}

void EventTriggerForLua::PassEvent(rt::PointerEventData& eventData, rt::EventTriggerType type) {
  rt::Ref<rt::EventSystem> events = rt::EventSystem::current();
  if (!events) return;
  rt::Ref<rt::SceneObject> current = eventData.pointerCurrentRaycast.gameObject;
  for (const rt::RaycastResult& hit : events->RaycastAll(eventData.position)) {
    if (hit.gameObject == current) continue;
    rt::ExecuteEvents::Execute(hit.gameObject, eventData, type);
    return;
  }
}
