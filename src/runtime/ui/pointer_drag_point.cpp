/*
 * Turns pointer events into positions inside a rectangle, as dragging needs them. Every conversion
 * goes through the overload that takes a screen point, which picks the camera and leaves the
 * geometry to RectTransformUtility. A missed plane travels up as an empty optional that callers
 * must check.
 */
#include "runtime/ui/pointer_drag_point.h"

#include "runtime/math/mathf.h"
#include "runtime/ui/graphic_raycaster.h"
#include "runtime/ui/rect_transform_utility.h"

namespace rt {

std::optional<Vector2> PointerLocalPoint(const RectTransform& rect,
                                         const PointerEventData& eventData) {
  return PointerLocalPoint(rect, eventData, eventData.position);
}

std::optional<Vector2> PointerLocalPoint(const RectTransform& rect,
                                         const PointerEventData& eventData,
                                         const Vector2& screenPosition) {
  // Taking the camera from the press keeps it the same for the whole drag, wherever the pointer
  // moves.
  const Ref<GraphicRaycaster>& module = eventData.pointerPressRaycast.module;
  Ref<Camera> camera = module ? module->eventCamera() : nullptr;
  return RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screenPosition,
                                                                  camera.get());
}

Ref<RectTransform> HandleArea(const Ref<RectTransform>& handle) {
  if (!handle) return nullptr;
  return Ref<RectTransform>(dynamic_cast<RectTransform*>(handle->parent().get()));
}

std::optional<float> PointerFractionAlong(const RectTransform& rect,
                                          const PointerEventData& eventData, int axis) {
  std::optional<Vector2> local = PointerLocalPoint(rect, eventData);
  Rect area = rect.rect();
  float size = axis == 0 ? area.width : area.height;
  if (!local || size <= 0.0f) return std::nullopt;
  float low = axis == 0 ? area.xMin() : area.yMin();
  // In an area from -50 to 50, a local 25 gives 75 / 100 = 0.75, and a local 80 is clamped to 1.
  return Mathf::Clamp01(((*local)[axis] - low) / size);
}

}  // namespace rt
