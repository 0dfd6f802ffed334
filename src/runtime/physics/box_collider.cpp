/*
 * Works out the box's world pose from the transform on each call, caching nothing, and encloses
 * that turned box in an axis-aligned one for bounds().
 */
#include "runtime/physics/box_collider.h"

#include <cmath>

#include "runtime/core/transform.h"

namespace rt {

BoxCollider::WorldBox BoxCollider::worldBox() const {
  Ref<Transform> t = transform();
  if (!t) {
    return {center_, Quaternion::identity(), Vector3::Scale(size_, Vector3(0.5f, 0.5f, 0.5f))};
  }
  const Vector3 scale = t->lossyScale();
  // A mirrored object must not yield negative extents: size 2 under scale -3 gives |2 * -3| * 0.5
  // = 3.
  return {t->TransformPoint(center_), t->rotation(),
          Vector3(std::abs(size_.x * scale.x), std::abs(size_.y * scale.y),
                  std::abs(size_.z * scale.z)) *
              0.5f};
}

Bounds BoxCollider::bounds() const {
  const WorldBox box = worldBox();
  // Summing the turned half axes' absolute components gives the reach along each world axis: half
  // extents (1, 1, 1) turned 45 degrees about z reach 0.707 + 0.707 = 1.414 in x and y.
  const Vector3 ax = box.rotation * Vector3(box.halfExtents.x, 0.0f, 0.0f);
  const Vector3 ay = box.rotation * Vector3(0.0f, box.halfExtents.y, 0.0f);
  const Vector3 az = box.rotation * Vector3(0.0f, 0.0f, box.halfExtents.z);
  const Vector3 extents(std::abs(ax.x) + std::abs(ay.x) + std::abs(az.x),
                        std::abs(ax.y) + std::abs(ay.y) + std::abs(az.y),
                        std::abs(ax.z) + std::abs(ay.z) + std::abs(az.z));
  Bounds result;
  result.center = box.center;
  result.extents = extents;
  return result;
}

}  // namespace rt
