#pragma once

#include <memory>

#include "runtime/core/actions.h"
#include "runtime/core/behaviour.h"
#include "runtime/ui/event_handlers.h"
#include "runtime/ui/pointer_delegates.h"

namespace Quillory {

// The scripts' pointer hub on one UI object: each pointer and drag event of the object goes to
// the script callback set for it. Clicks are dropped while it is not enabled for them or while
// a drag runs; down, up, enter and exit always pass.
class UIEventListener : public rt::Behaviour,
                        public rt::IPointerClickHandler,
                        public rt::IPointerDownHandler,
                        public rt::IPointerUpHandler,
                        public rt::IPointerEnterHandler,
                        public rt::IPointerExitHandler,
                        public rt::IBeginDragHandler,
                        public rt::IDragHandler,
                        public rt::IEndDragHandler,
                        public rt::IMoveHandler {
 public:
  // The event of the last pointer or drag callback of any listener.
  static std::shared_ptr<rt::PointerEventData> pointEventData;

  // The listener of a live scene object, or of a component's object, added when missing; with
  // takeBtn, every button on the object and under it (inactive ones too) gets a new click event
  // that calls this listener's onClick with the listener's object. Anything else logs
  // "Invalid argument!!!!!" and gives none.
  static rt::Ref<UIEventListener> Get(const rt::Ref<rt::Object>& obj, bool takeBtn);
  // The object's own button calls `callback` on a click, in place of its earlier listeners;
  // without a button, the object's listener's onClick calls it.
  static void GetButton(const rt::Ref<rt::Object>& obj, ACTION callback);

  void OnPointerClick(rt::PointerEventData& eventData) override;
  void OnPointerDown(rt::PointerEventData& eventData) override;
  void OnPointerUp(rt::PointerEventData& eventData) override;
  void OnPointerEnter(rt::PointerEventData& eventData) override;
  void OnPointerExit(rt::PointerEventData& eventData) override;
  void OnBeginDrag(rt::PointerEventData& eventData) override;
  void OnDrag(rt::PointerEventData& eventData) override;
  void OnEndDrag(rt::PointerEventData& eventData) override;
  // Keyboard or pad navigation: nothing to do.
  void OnMove(rt::BaseEventData& eventData) override;

  ACTION_SCENEOBJECT onClick;
  ACTION_SCENEOBJECT onDown;
  ACTION_SCENEOBJECT onUp;
  ACTION_SCENEOBJECT onEnter;
  ACTION_SCENEOBJECT onExit;
  ACTION_POINTER_EVENTDATA onBeginDrag;
  ACTION_POINTER_EVENTDATA onDrag;
  ACTION_POINTER_EVENTDATA onEndDrag;
  // A free slot for the scripts. They set it weakly: the object there is often the listener's
  // own, which must not keep itself in memory.
  rt::Ref<rt::Object> parameter;
  bool isEnabled = true;
  bool isDraging = false;

 protected:
  void OnEnable() override { isDraging = false; }
  void OnDisable() override { isDraging = false; }

 private:
  // Calls the object callback with the own object, then clears the event's used mark.
  void Notify(rt::PointerEventData& eventData, const ACTION_SCENEOBJECT& callback);
  void NotifyDrag(rt::PointerEventData& eventData, const ACTION_POINTER_EVENTDATA& callback,
                  bool resetAfter);
};

}  // namespace Quillory
