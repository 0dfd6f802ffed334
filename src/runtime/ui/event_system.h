#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/ui/event_data.h"
#include "runtime/ui/event_handlers.h"

namespace rt {

// Turns pointer input into UI events. The pointer is synthetic: the touch input of the host, or
// a test, presses, moves and releases pointers by id, and every call dispatches at once:
//   press: enter/exit for the object under the pointer, pointer down (or, failing a down
//     handler, the click handler takes the press), and initialise-potential-drag on the drag
//     handler above the hit;
//   move: enter/exit; while pressed, begin drag once the pointer has left the press position by
//     pixelDragThreshold (a drag handler must exist), then drag on every move; a drag on another
//     object than the pressed one sends pointer up to the pressed one and makes the press no
//     longer a click;
//   release: pointer up on the pressed object, then a click when the release is over the object
//     that took the press and the press is still eligible, else a drop on the object under the
//     pointer when dragging; then end drag.
// Pointer id -1 is the mouse (its hover stays after a release); ids from 0 up are touches, which
// leave every object they entered when released. The mouse is the one pointer that moves without
// a press. One event system is current: the last enabled.
class EventSystem : public Behaviour {
 public:
  static constexpr int kMousePointerId = -1;
  // Two clicks closer than this make a double click (clickCount 2).
  static constexpr float kDoubleClickTime = 0.3f;

  // The current event system, or none.
  static Ref<EventSystem> current();

  int pixelDragThreshold() const { return pixel_drag_threshold_; }
  void SetPixelDragThreshold(int pixels) { pixel_drag_threshold_ = pixels < 0 ? 0 : pixels; }

  // The synthetic pointer.
  void Press(int pointerId, const Vector2& screenPosition);
  void Move(int pointerId, const Vector2& screenPosition);
  void Release(int pointerId, const Vector2& screenPosition);
  void Scroll(int pointerId, const Vector2& screenPosition, const Vector2& scrollDelta);
  // Whether the pointer is pressed.
  bool IsPressed(int pointerId) const;
  // Whether the primary pointer (the mouse or the first touch) went down for this frame: pressed
  // since the start of the previous frame's input, as keys go down; and where it went down.
  bool primaryPointerWentDown() const { return primary_down_this_frame_; }
  const Vector2& primaryPointerDownPosition() const { return primary_down_position_; }

  // Every UI hit at the point over all enabled raycasters, topmost first: higher sorting layer,
  // then higher sorting order, then later draw order.
  std::vector<RaycastResult> RaycastAll(const Vector2& screenPosition) const;
  // Whether the pointer is over a UI object (it entered one and has not left it).
  bool IsPointerOverGameObject(int pointerId = kMousePointerId) const;
  // Whether a UI ray cast at the point hits anything.
  bool IsScreenPointOverUI(const Vector2& screenPosition) const;
  // The pointer's data, none for a pointer that is not down and has no hover.
  std::shared_ptr<PointerEventData> GetPointerEventData(int pointerId) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Held by the caller for the whole dispatch: a handler may release or press the pointer again.
  std::shared_ptr<PointerEventData> DataFor(int pointerId);
  // The top hit at the position becomes the pointer's current ray cast.
  void UpdatePosition(PointerEventData& data, const Vector2& screenPosition);
  void EnterAndExit(PointerEventData& data, const Ref<SceneObject>& newEnter);
  void ProcessDrag(PointerEventData& data);

  int pixel_drag_threshold_ = 10;
  std::uint64_t frame_hook_ = 0;
  bool primary_down_pending_ = false;
  bool primary_down_this_frame_ = false;
  Vector2 primary_down_position_;
  std::map<int, std::shared_ptr<PointerEventData>> pointers_;
  std::map<int, bool> pressed_;
};

}  // namespace rt
