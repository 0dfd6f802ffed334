#pragma once

#include <cstdint>
#include <memory>

#include "runtime/core/behaviour.h"
#include "runtime/core/routine.h"
#include "runtime/ui/event_handlers.h"
#include "runtime/ui/pointer_delegates.h"

// Press and hold: after startTime seconds held, onLongPress, then again every internalTime
// seconds while still held; the release after a long press calls onLongPressEnd and the click
// that follows it is swallowed; a click without a long press goes to onPointerClick.
// Each press's timer acts for that press only, so a timer left from an earlier, released press
// never fires into a later one; and a new press forgets a long press whose click never came.
class UILongPress : public rt::Behaviour,
                    public rt::IPointerDownHandler,
                    public rt::IPointerUpHandler,
                    public rt::IPointerClickHandler {
 public:
  void OnPointerDown(rt::PointerEventData& eventData) override;
  void OnPointerUp(rt::PointerEventData& eventData) override;
  void OnPointerClick(rt::PointerEventData& eventData) override;

  float startTime = 1.0f;
  float internalTime = 0.5f;
  PointerEventDelegate onLongPress;
  VoidDelegate onLongPressEnd;
  PointerEventDelegate onPointerClick;
  bool isDown = false;
  bool isLongPress = false;

 private:
  rt::Routine Hold(std::shared_ptr<rt::PointerEventData> press, std::uint64_t pressNumber);

  std::uint64_t press_number_ = 0;
};
