#pragma once

#include <optional>

#include "runtime/math/vector2.h"
#include "runtime/ui/event_data.h"
#include "runtime/ui/rect_transform.h"

namespace rt {

// The pointer's position in the rectangle's local space, seen through the camera of the canvas
// the press hit (none for an overlay).
std::optional<Vector2> PointerLocalPoint(const RectTransform& rect,
                                         const PointerEventData& eventData);
// The same for another screen point of the pointer (its press position, say).
std::optional<Vector2> PointerLocalPoint(const RectTransform& rect,
                                         const PointerEventData& eventData,
                                         const Vector2& screenPosition);
// The rectangle a handle moves in: its parent's, or none.
Ref<RectTransform> HandleArea(const Ref<RectTransform>& handle);
// Where along the axis (0 x, 1 y) of the rectangle the pointer is, from 0 at its low edge to 1
// at its high edge, clamped; none when the pointer's ray misses the rectangle's plane or the
// rectangle is empty along the axis.
std::optional<float> PointerFractionAlong(const RectTransform& rect,
                                          const PointerEventData& eventData, int axis);

}  // namespace rt
