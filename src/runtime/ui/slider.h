#pragma once

#include "runtime/core/event.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/selectable.h"

namespace rt {

// A value between a minimum and a maximum, set by code or by pressing and dragging along the
// slider's rectangle (the handle's area when it has a handle). The fill rectangle's far anchor
// and the handle's anchors follow the value.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Slider() = default;
  // A copy starts without listeners.
  Slider(const Slider& other);

  float minValue() const { return min_value_; }
  void SetMinValue(float value);
  float maxValue() const { return max_value_; }
  void SetMaxValue(float value);
  bool wholeNumbers() const { return whole_numbers_; }
  void SetWholeNumbers(bool value);
  Direction direction() const { return direction_; }
  void SetDirection(Direction direction);

  float value() const { return value_; }
  // Clamped to the range (rounded with whole numbers); a change calls onValueChanged.
  void SetValue(float value);
  // The same without calling onValueChanged.
  void SetValueWithoutNotify(float value);
  // The value as a fraction of the range; 0 for an empty range.
  float normalizedValue() const;
  void SetNormalizedValue(float value);
  Event<float>& onValueChanged() { return on_value_changed_; }

  const Ref<RectTransform>& fillRect() const { return fill_rect_; }
  void SetFillRect(const Ref<RectTransform>& rect);
  const Ref<RectTransform>& handleRect() const { return handle_rect_; }
  void SetHandleRect(const Ref<RectTransform>& rect);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  // A slider follows the pointer from the first pixel: no drag threshold.
  void OnInitializePotentialDrag(PointerEventData& eventData) override;

 private:
  void Set(float value, bool notify);
  float ClampValue(float value) const;
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& eventData);
  bool vertical() const {
    return direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
  }
  bool reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  }

  float min_value_ = 0.0f;
  float max_value_ = 1.0f;
  bool whole_numbers_ = false;
  Direction direction_ = Direction::LeftToRight;
  float value_ = 0.0f;
  Event<float> on_value_changed_;
  Ref<RectTransform> fill_rect_;
  Ref<RectTransform> handle_rect_;
};

}  // namespace rt
