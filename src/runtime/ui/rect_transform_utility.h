#pragma once

#include <optional>

#include "runtime/core/camera.h"
#include "runtime/math/ray.h"
#include "runtime/math/vector2.h"
#include "runtime/math/vector3.h"
#include "runtime/ui/rect_transform.h"

namespace rt {

// Screen points against UI rectangles. The camera is the one the rectangle's canvas is seen
// through; none means an overlay canvas, whose world units are screen pixels.
class RectTransformUtility {
 public:
  // The ray through a screen point: the camera's, or for none a ray straight into the screen
  // from in front of it.
  static Ray ScreenPointToRay(const Camera* camera, const Vector2& screenPoint);
  // The world point where the ray through the screen point meets the rectangle's plane; none
  // when it runs parallel to the plane or meets it behind its origin.
  static std::optional<Vector3> ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                                   const Vector2& screenPoint,
                                                                   const Camera* camera);
  // The same point in the rectangle's local space (x, y).
  static std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                   const Vector2& screenPoint,
                                                                   const Camera* camera);
  // Whether the screen point falls inside the rectangle: its left and bottom edges inside, its
  // right and top edges outside.
  static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                           const Camera* camera);
  // The camera's screen point of a world point; for none the world point's x and y.
  static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint);

  RectTransformUtility() = delete;
};

}  // namespace rt
