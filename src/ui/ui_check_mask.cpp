#include "ui/ui_check_mask.h"

#include "runtime/ui/event_system.h"
#include "runtime/ui/execute_events.h"

namespace Quillory {

void UICheckMask::OnPointerClick(rt::PointerEventData& eventData) {
  PassIfAllowed(eventData, "click", rt::EventTriggerType::PointerClick);
}

void UICheckMask::OnBeginDrag(rt::PointerEventData& eventData) {
  PassIfAllowed(eventData, "begin_drag", rt::EventTriggerType::BeginDrag);
}

void UICheckMask::OnDrag(rt::PointerEventData& eventData) {
  Pass(eventData, rt::EventTriggerType::Drag);
}

void UICheckMask::OnEndDrag(rt::PointerEventData& eventData) {
  PassIfAllowed(eventData, "end_drag", rt::EventTriggerType::EndDrag);
}

void UICheckMask::PassIfAllowed(rt::PointerEventData& eventData, const char* eventName,
                                rt::EventTriggerType type) {
  Checker checker = m_Checker;
  if (checker && checker(eventName, eventData.position)) Pass(eventData, type);
}

void UICheckMask::Pass(rt::PointerEventData& eventData, rt::EventTriggerType type) {
  rt::Ref<rt::EventSystem> events = rt::EventSystem::current();
  if (!events) return;
  rt::Ref<rt::SceneObject> own = gameObject();
  for (const rt::RaycastResult& hit : events->RaycastAll(eventData.position)) {
    if (hit.gameObject == own) continue;
    rt::ExecuteEvents::Execute(hit.gameObject, eventData, type);
    return;
  }
}

}  // namespace Quillory
