#include "ui/ui_event_listener.h"

#include "runtime/core/debug_log.h"
#include "runtime/core/scene_object.h"
#include "runtime/ui/button.h"

namespace Quillory {
namespace {

rt::Ref<rt::SceneObject> SceneObjectOf(const rt::Ref<rt::Object>& obj) {
  if (auto* object = dynamic_cast<rt::SceneObject*>(obj.get())) return rt::Ref<rt::SceneObject>(object);
  if (auto* component = dynamic_cast<rt::Component*>(obj.get())) return component->gameObject();
  return nullptr;
}

rt::Ref<rt::SceneObject> CheckedSceneObject(const rt::Ref<rt::Object>& obj) {
  rt::Ref<rt::SceneObject> object = SceneObjectOf(obj);
  if (!object) {
    rt::Debug::LogError("Invalid argument!!!!!" +
                        (obj ? std::string(" (") + obj->ToString() + ")" : std::string()));
  }
  return object;
}

}  // namespace

std::shared_ptr<rt::PointerEventData> UIEventListener::pointEventData;

rt::Ref<UIEventListener> UIEventListener::Get(const rt::Ref<rt::Object>& obj, bool takeBtn) {
  rt::Ref<rt::SceneObject> object = CheckedSceneObject(obj);
  if (!object) return nullptr;
  rt::Ref<UIEventListener> listener = object->GetOrAddComponent<UIEventListener>();
  if (takeBtn && listener) {
    rt::Ref<UIEventListener> weak = listener.Weak();
    for (const rt::Ref<rt::Button>& button : object->GetComponentsInChildren<rt::Button>(true)) {
      rt::Event<> click;
      click.AddListener([weak] {
        if (weak && weak->onClick) weak->onClick(weak->gameObject());
      });
      button->SetOnClick(std::move(click));
    }
  }
  return listener;
}

void UIEventListener::GetButton(const rt::Ref<rt::Object>& obj, ACTION callback) {
  rt::Ref<rt::SceneObject> object = CheckedSceneObject(obj);
  if (!object) return;
  if (rt::Ref<rt::Button> button = object->GetComponent<rt::Button>()) {
    rt::Event<> click;
    click.AddListener([callback = std::move(callback)] {
      if (callback) callback();
    });
    button->SetOnClick(std::move(click));
    return;
  }
  rt::Ref<UIEventListener> listener = Get(obj, false);
  if (!listener) return;
  listener->onClick = [callback = std::move(callback)](const rt::Ref<rt::SceneObject>&) {
    if (callback) callback();
  };
}

void UIEventListener::Notify(rt::PointerEventData& eventData, const ACTION_SCENEOBJECT& callback) {
  pointEventData = rt::PointerEventData::Share(eventData);
  if (callback) callback(gameObject());
  eventData.Reset();
}

void UIEventListener::NotifyDrag(rt::PointerEventData& eventData,
                                 const ACTION_POINTER_EVENTDATA& callback, bool resetAfter) {
  pointEventData = rt::PointerEventData::Share(eventData);
  if (callback) callback(pointEventData);
  if (resetAfter) eventData.Reset();
}

void UIEventListener::OnPointerClick(rt::PointerEventData& eventData) {
  if (!isEnabled || isDraging) return;
  ACTION_SCENEOBJECT callback = onClick;
  Notify(eventData, callback);
}

void UIEventListener::OnPointerDown(rt::PointerEventData& eventData) {
  ACTION_SCENEOBJECT callback = onDown;
  Notify(eventData, callback);
}

void UIEventListener::OnPointerUp(rt::PointerEventData& eventData) {
  ACTION_SCENEOBJECT callback = onUp;
  Notify(eventData, callback);
}

void UIEventListener::OnPointerEnter(rt::PointerEventData& eventData) {
  ACTION_SCENEOBJECT callback = onEnter;
  Notify(eventData, callback);
}

void UIEventListener::OnPointerExit(rt::PointerEventData& eventData) {
  ACTION_SCENEOBJECT callback = onExit;
  Notify(eventData, callback);
}

void UIEventListener::OnBeginDrag(rt::PointerEventData& eventData) {
  isDraging = true;
  ACTION_POINTER_EVENTDATA callback = onBeginDrag;
  NotifyDrag(eventData, callback, false);
}

void UIEventListener::OnDrag(rt::PointerEventData& eventData) {
  ACTION_POINTER_EVENTDATA callback = onDrag;
  NotifyDrag(eventData, callback, true);
}

void UIEventListener::OnEndDrag(rt::PointerEventData& eventData) {
  isDraging = false;
  ACTION_POINTER_EVENTDATA callback = onEndDrag;
  NotifyDrag(eventData, callback, true);
}

void UIEventListener::OnMove(rt::BaseEventData& /*eventData*/) {}

}  // namespace Quillory
