/*
 * Holds a value within a range and mirrors it in the anchors of the fill and handle rectangles.
 * Changes from code, range edits and pointer input meet in Set, which clamps, stores, redraws and
 * then notifies. Pointer input reaches it as a fraction of the drag area, through UpdateDrag and
 * SetNormalizedValue.
 */
#include "runtime/ui/slider.h"

#include <cmath>

#include "runtime/core/scene_object.h"
#include "runtime/math/mathf.h"
#include "runtime/ui/pointer_drag_point.h"

namespace rt {

Slider::Slider(const Slider& other)
    : Selectable(other),
      min_value_(other.min_value_),
      max_value_(other.max_value_),
      whole_numbers_(other.whole_numbers_),
      direction_(other.direction_),
      value_(other.value_),
      fill_rect_(other.fill_rect_),
      handle_rect_(other.handle_rect_) {}

void Slider::SetMinValue(float value) {
  min_value_ = value;
  // Fits the current value to the new range: raising the minimum from 0 to 3 moves a value of 2 to
  // 3 and tells the listeners.
  Set(value_, true);
}

void Slider::SetMaxValue(float value) {
  max_value_ = value;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool value) {
  whole_numbers_ = value;
  Set(value_, true);
}

void Slider::SetDirection(Direction direction) {
  direction_ = direction;
  UpdateVisuals();
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::ClampValue(float value) const {
  // The bounds are sorted first, so a minimum above the maximum still gives a valid clamp.
  float low = Mathf::Min(min_value_, max_value_);
  float high = Mathf::Max(min_value_, max_value_);
  float clamped = Mathf::Clamp(value, low, high);
  return whole_numbers_ ? std::round(clamped) : clamped;
}

void Slider::Set(float value, bool notify) {
  float clamped = ClampValue(value);
  if (clamped == value_) {
    // Redrawn even when the value stays, because the range may have changed: 5 lies at 0.5 of 0 to
    // 10 but at 0.25 of 0 to 20.
    UpdateVisuals();
    return;
  }
  // Stored before the call, so listeners read the new value and one that sets it again ends in the
  // branch above.
  value_ = clamped;
  UpdateVisuals();
  if (notify) on_value_changed_.Invoke(value_);
}

float Slider::normalizedValue() const {
  // An empty range has no length to divide by.
  if (Mathf::Approximately(min_value_, max_value_)) return 0.0f;
  return Mathf::InverseLerp(min_value_, max_value_, value_);
}

void Slider::SetNormalizedValue(float value) {
  // In a range of 0 to 10, 0.25 gives 2.5, which whole numbers round to 3.
  SetValue(Mathf::Lerp(min_value_, max_value_, Mathf::Clamp01(value)));
}

void Slider::SetFillRect(const Ref<RectTransform>& rect) {
  fill_rect_ = rect;
  UpdateVisuals();
}

void Slider::SetHandleRect(const Ref<RectTransform>& rect) {
  handle_rect_ = rect;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  int axis = vertical() ? 1 : 0;
  float fraction = normalizedValue();
  if (fill_rect_) {
    Vector2 anchorMin = Vector2::zero();
    Vector2 anchorMax = Vector2::one();
    if (reversed()) {
      // The fill grows from the end where the value is lowest: a fraction of 0.25 spans 0 to 0.25,
      // or 0.75 to 1 when reversed.
      anchorMin[axis] = 1.0f - fraction;
    } else {
      anchorMax[axis] = fraction;
    }
    fill_rect_->SetAnchorMin(anchorMin);
    fill_rect_->SetAnchorMax(anchorMax);
  }
  if (handle_rect_) {
    Vector2 anchorMin = Vector2::zero();
    Vector2 anchorMax = Vector2::one();
    // Both anchors meet at one point, so the handle moves along the axis without being stretched.
    anchorMin[axis] = anchorMax[axis] = reversed() ? 1.0f - fraction : fraction;
    handle_rect_->SetAnchorMin(anchorMin);
    handle_rect_->SetAnchorMax(anchorMax);
  }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
  Ref<RectTransform> area = HandleArea(handle_rect_);
  if (!area && gameObject()) area = gameObject()->GetComponent<RectTransform>();
  if (!area) return;
  std::optional<float> fraction = PointerFractionAlong(*area, eventData, vertical() ? 1 : 0);
  if (!fraction) return;
  SetNormalizedValue(reversed() ? 1.0f - *fraction : *fraction);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  // The base records the press first; the checks are repeated here because it returns nothing to
  // say whether it accepted the press.
  Selectable::OnPointerDown(eventData);
  if (eventData.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
  UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
  // Checked on each move, so a slider disabled during a drag stops following the pointer.
  if (eventData.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
  UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
  eventData.useDragThreshold = false;
}

}  // namespace rt
