/*
 * Tells a long press from a click by a timer coroutine started on each pointer down. The handlers
 * and the coroutine meet in isDown, isLongPress and the press number.
 */
#include "ui/ui_long_press.h"

void UILongPress::OnPointerDown(rt::PointerEventData& eventData) {
  isDown = true;
  isLongPress = false;
  // A quick second press sets isDown again while the first timer still waits; the changed number
  // ends that first one.
  ++press_number_;
  StartCoroutine(Hold(rt::PointerEventData::Share(eventData), press_number_));
}

void UILongPress::OnPointerUp(rt::PointerEventData& /*eventData*/) {
  isDown = false;
  if (isLongPress) {
    VoidDelegate callback = onLongPressEnd;
    if (callback) callback();
  }
}

void UILongPress::OnPointerClick(rt::PointerEventData& eventData) {
  if (isLongPress) {
    isLongPress = false;
    return;
  }
  PointerEventDelegate callback = onPointerClick;
  if (callback) callback(rt::PointerEventData::Share(eventData));
}

rt::Routine UILongPress::Hold(std::shared_ptr<rt::PointerEventData> press,
                              std::uint64_t pressNumber) {
  co_yield rt::WaitForSeconds{startTime};
  // Held for 2.2 seconds with the default times, onLongPress comes at about 1.0, 1.5 and 2.0.
  while (isDown && press_number_ == pressNumber) {
    isLongPress = true;
    PointerEventDelegate callback = onLongPress;
    if (callback) callback(press);
    co_yield rt::WaitForSeconds{internalTime};
  }
}
