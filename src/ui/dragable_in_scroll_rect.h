#pragma once

#include "runtime/core/behaviour.h"
#include "runtime/ui/event_handlers.h"
#include "runtime/ui/pointer_delegates.h"
#include "runtime/ui/scroll_rect.h"

// Sits on an item inside a scroll view: drags that stay within kTakeOverDistance pixels
// horizontally of the press scroll the view, a longer one is taken over by the item's callbacks
// (the view then gets no end of that drag).
class DragableInScrollRect : public rt::Behaviour,
                             public rt::IBeginDragHandler,
                             public rt::IDragHandler,
                             public rt::IEndDragHandler,
                             public rt::IPointerDownHandler,
                             public rt::IPointerUpHandler {
 public:
  static constexpr float kTakeOverDistance = 30.0f;

  // The enclosing scroll view, held weakly: it sits above the item and outlives it.
  const rt::Ref<rt::ScrollRect>& scrollRect() const { return scroll_rect_; }
  void SetScrollRect(const rt::Ref<rt::ScrollRect>& view) { scroll_rect_ = view.Weak(); }
  PointerEventDelegate onBeginDrag;
  PointerEventDelegate onDrag;
  PointerEventDelegate onEndDrag;
  PointerEventDelegate onPointerDown;
  PointerEventDelegate onPointerUp;
  // The item has taken the current drag over.
  bool startDrag = false;

  void OnBeginDrag(rt::PointerEventData& eventData) override;
  void OnDrag(rt::PointerEventData& eventData) override;
  void OnEndDrag(rt::PointerEventData& eventData) override;
  void OnPointerDown(rt::PointerEventData& eventData) override;
  void OnPointerUp(rt::PointerEventData& eventData) override;

 private:
  rt::Ref<rt::ScrollRect> scroll_rect_;

  static void Call(const PointerEventDelegate& callback, rt::PointerEventData& eventData);
};
