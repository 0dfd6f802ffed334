/*
 * Finds which behaviours handle a kind of event and calls them. Handle maps the kind to one
 * interface method, and Call tests the component for that interface, with a flag that separates
 * asking from calling. Execute serves one object, GetEventHandler climbs from an object to the
 * nearest one that can handle the kind, and ExecuteHierarchy joins the two.
 */
#include "runtime/ui/execute_events.h"

#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/transform.h"

namespace rt {
namespace {

// Handler and Data are deduced from the method pointer, so each case in Handle names only the
// method. The result says whether the component fits, whether or not it was called.
template <class Handler, class Data>
bool Call(Component& component, BaseEventData& data, bool invoke,
          void (Handler::*method)(Data&)) {
  auto* handler = dynamic_cast<Handler*>(&component);
  if (!handler) return false;
  // A pointer kind executed with plain BaseEventData does not fit, so it counts as unhandled
  // instead of reaching a handler with the wrong type.
  auto* typed = dynamic_cast<Data*>(&data);
  if (!typed) return false;
  if (invoke) (handler->*method)(*typed);
  return true;
}

// Whether the component handles the kind; with invoke, calls its handler too.
bool Handle(Component& component, BaseEventData& data, EventTriggerType type, bool invoke) {
  switch (type) {
    case EventTriggerType::PointerEnter:
      return Call(component, data, invoke, &IPointerEnterHandler::OnPointerEnter);
    case EventTriggerType::PointerExit:
      return Call(component, data, invoke, &IPointerExitHandler::OnPointerExit);
    case EventTriggerType::PointerDown:
      return Call(component, data, invoke, &IPointerDownHandler::OnPointerDown);
    case EventTriggerType::PointerUp:
      return Call(component, data, invoke, &IPointerUpHandler::OnPointerUp);
    case EventTriggerType::PointerClick:
      return Call(component, data, invoke, &IPointerClickHandler::OnPointerClick);
    case EventTriggerType::Drag:
      return Call(component, data, invoke, &IDragHandler::OnDrag);
    case EventTriggerType::Drop:
      return Call(component, data, invoke, &IDropHandler::OnDrop);
    case EventTriggerType::Scroll:
      return Call(component, data, invoke, &IScrollHandler::OnScroll);
    case EventTriggerType::UpdateSelected:
      return Call(component, data, invoke, &IUpdateSelectedHandler::OnUpdateSelected);
    case EventTriggerType::Select:
      return Call(component, data, invoke, &ISelectHandler::OnSelect);
    case EventTriggerType::Deselect:
      return Call(component, data, invoke, &IDeselectHandler::OnDeselect);
    case EventTriggerType::Move:
      return Call(component, data, invoke, &IMoveHandler::OnMove);
    case EventTriggerType::InitializePotentialDrag:
      return Call(component, data, invoke,
                  &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    case EventTriggerType::BeginDrag:
      return Call(component, data, invoke, &IBeginDragHandler::OnBeginDrag);
    case EventTriggerType::EndDrag:
      return Call(component, data, invoke, &IEndDragHandler::OnEndDrag);
    case EventTriggerType::Submit:
      return Call(component, data, invoke, &ISubmitHandler::OnSubmit);
    case EventTriggerType::Cancel:
      return Call(component, data, invoke, &ICancelHandler::OnCancel);
  }
  // Reached only by a value outside the enum, which nothing handles.
  return false;
}

// A pointer event with nothing in it, for asking whether a kind is handled at all.
PointerEventData& Probe() {
  // One shared object is enough because it is used only with invoke false, so no handler ever sees
  // or changes it. Being pointer data, it passes the type test for both pointer and plain kinds.
  static PointerEventData probe;
  return probe;
}

}  // namespace

bool ExecuteEvents::Execute(const Ref<SceneObject>& target, BaseEventData& data,
                            EventTriggerType type) {
  if (!target) return false;
  // Collected before the first call, so a handler that adds or removes components does not disturb
  // the loop, and one added now misses this event.
  std::vector<Ref<Behaviour>> handlers;
  for (const Ref<Behaviour>& behaviour : target->GetComponents<Behaviour>()) {
    if (behaviour->isActiveAndEnabled() && Handle(*behaviour, data, type, false)) {
      handlers.push_back(behaviour);
    }
  }
  for (const Ref<Behaviour>& handler : handlers) {
    // Tested again because an earlier handler may have destroyed this behaviour.
    if (handler) Handle(*handler, data, type, true);
  }
  // True when a handler was found, whatever it did with the event.
  return !handlers.empty();
}

// Applies the same test as Execute but calls nothing, so a disabled behaviour does not make its
// object a handler.
bool ExecuteEvents::CanHandle(const SceneObject& object, EventTriggerType type) {
  for (const Ref<Behaviour>& behaviour : object.GetComponents<Behaviour>()) {
    if (behaviour->isActiveAndEnabled() && Handle(*behaviour, Probe(), type, false)) return true;
  }
  return false;
}

Ref<SceneObject> ExecuteEvents::GetEventHandler(const Ref<SceneObject>& target,
                                                EventTriggerType type) {
  if (!target) return nullptr;
  // Starts at the target itself, so an object that handles the kind wins over its parents; null
  // comes back when none up to the root does.
  for (Ref<Transform> t = target->transform(); t; t = t->parent()) {
    Ref<SceneObject> object = t->gameObject();
    if (CanHandle(*object, type)) return object;
  }
  return nullptr;
}

Ref<SceneObject> ExecuteEvents::ExecuteHierarchy(const Ref<SceneObject>& target,
                                                 BaseEventData& data, EventTriggerType type) {
  // Only the nearest handling object gets the event, with all its matching behaviours; it does not
  // travel on to the parents, even if left unused. The caller learns which object took it, or gets
  // null.
  Ref<SceneObject> handler = GetEventHandler(target, type);
  if (handler) Execute(handler, data, type);
  return handler;
}

}  // namespace rt
