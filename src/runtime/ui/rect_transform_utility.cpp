/*
 * Relates screen points to UI rectangles by casting a ray at the rectangle's plane. The functions
 * build on one another: screen point to ray, ray to world point, world point to local point, and
 * local point to a containment test. A ray that misses the plane ends the chain with an empty
 * result, or false for containment.
 */
#include "runtime/ui/rect_transform_utility.h"

#include "runtime/math/plane.h"

namespace rt {
namespace {

// How far in front of the screen an overlay ray starts, so elements at small negative depths are
// still met.
constexpr float kOverlayRayStart = -100.0f;

}  // namespace

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, const Vector2& screenPoint) {
  if (camera) return camera->ScreenPointToRay(Vector3(screenPoint));
  // The ray only meets planes in front of its start, so an overlay element at depth -150 is
  // missed.
  return {Vector3(screenPoint, kOverlayRayStart), Vector3::forward()};
}

std::optional<Vector3> RectTransformUtility::ScreenPointToWorldPointInRectangle(
    const RectTransform& rect, const Vector2& screenPoint, const Camera* camera) {
  Ray ray = ScreenPointToRay(camera, screenPoint);
  // The plane passes through the pivot and tilts with the element. It has no edges, so a hit may
  // lie well outside the rectangle, which lets a drag continue there.
  Plane plane(rect.rotation() * Vector3::back(), rect.position());
  float enter = 0.0f;
  if (!plane.Raycast(ray, enter)) return std::nullopt;
  return ray.GetPoint(enter);
}

std::optional<Vector2> RectTransformUtility::ScreenPointToLocalPointInRectangle(
    const RectTransform& rect, const Vector2& screenPoint, const Camera* camera) {
  std::optional<Vector3> world = ScreenPointToWorldPointInRectangle(rect, screenPoint, camera);
  if (!world) return std::nullopt;
  return static_cast<Vector2>(rect.InverseTransformPoint(*world));
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect,
                                                        const Vector2& screenPoint,
                                                        const Camera* camera) {
  std::optional<Vector2> local = ScreenPointToLocalPointInRectangle(rect, screenPoint, camera);
  // Both sides are in local space with the pivot at the origin, so rotation and scale are already
  // accounted for.
  return local && rect.rect().Contains(*local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint) {
  if (!camera) return static_cast<Vector2>(worldPoint);
  return static_cast<Vector2>(camera->WorldToScreenPoint(worldPoint));
}

}  // namespace rt
