/*
 * Splits one pointer drag between the scroll view and the item's callbacks: the view is fed while
 * startDrag is false, the callbacks once it is true, and the end of the drag clears it.
 */
#include "ui/dragable_in_scroll_rect.h"

#include <cmath>

void DragableInScrollRect::Call(const PointerEventDelegate& callback,
                                rt::PointerEventData& eventData) {
  if (!callback) return;
  // The copy keeps the callable alive if the callback replaces or clears that delegate while it
  // runs.
  PointerEventDelegate held = callback;
  held(rt::PointerEventData::Share(eventData));
}

void DragableInScrollRect::OnBeginDrag(rt::PointerEventData& eventData) {
  if (scroll_rect_) scroll_rect_->OnBeginDrag(eventData);
}

void DragableInScrollRect::OnDrag(rt::PointerEventData& eventData) {
  if (startDrag) {
    Call(onDrag, eventData);
    return;
  }
  // Vertical travel does not count: from a press at x 100, x 130 still scrolls and x 131 switches
  // over.
  if (std::fabs(eventData.position.x - eventData.pressPosition.x) <= kTakeOverDistance) {
    if (scroll_rect_) scroll_rect_->OnDrag(eventData);
    return;
  }
  startDrag = true;
  Call(onBeginDrag, eventData);
}

void DragableInScrollRect::OnEndDrag(rt::PointerEventData& eventData) {
  if (startDrag) {
    startDrag = false;
    Call(onEndDrag, eventData);
    return;
  }
  if (scroll_rect_) scroll_rect_->OnEndDrag(eventData);
}

void DragableInScrollRect::OnPointerDown(rt::PointerEventData& eventData) {
  Call(onPointerDown, eventData);
}

void DragableInScrollRect::OnPointerUp(rt::PointerEventData& eventData) {
  Call(onPointerUp, eventData);
}
