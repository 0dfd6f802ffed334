#pragma once

#include "runtime/core/event.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/selectable.h"

namespace rt {

// A position between 0 and 1 shown by a handle that takes `size` of the bar, set by code or by
// dragging the handle; with steps, the value snaps to numberOfSteps evenly spaced positions.
class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler,
                  public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Scrollbar() = default;
  // A copy starts without listeners.
  Scrollbar(const Scrollbar& other);

  float value() const;
  // Clamped to [0, 1] and snapped to the steps; a change calls onValueChanged.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // The handle's share of the bar, clamped to [0, 1].
  float size() const { return size_; }
  void SetSize(float size);
  // 0 or 1 mean no steps.
  int numberOfSteps() const { return number_of_steps_; }
  void SetNumberOfSteps(int steps);
  Direction direction() const { return direction_; }
  void SetDirection(Direction direction);
  Event<float>& onValueChanged() { return on_value_changed_; }
  const Ref<RectTransform>& handleRect() const { return handle_rect_; }
  void SetHandleRect(const Ref<RectTransform>& rect);

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;

 private:
  void Set(float value, bool notify);
  void UpdateVisuals();
  bool vertical() const {
    return direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
  }
  bool reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  }

  float value_ = 0.0f;
  float size_ = 0.2f;
  int number_of_steps_ = 0;
  Direction direction_ = Direction::LeftToRight;
  Event<float> on_value_changed_;
  Ref<RectTransform> handle_rect_;
  // Where in the handle the drag took it, so the handle does not jump to the pointer.
  Vector2 drag_offset_;
};

}  // namespace rt
