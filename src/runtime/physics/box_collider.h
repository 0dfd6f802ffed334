#pragma once

#include "runtime/math/quaternion.h"
#include "runtime/math/vector3.h"
#include "runtime/physics/collider.h"

namespace rt {

// A box in its object's local space: its centre and full size, scaled, turned and moved with
// the object.
class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  BoxCollider(const BoxCollider& other) = default;

  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
  }
  const Vector3& size() const { return size_; }
  void SetSize(const Vector3& size) {
    size_ = size;
    ShapeChanged();
  }

  // The box in world space: centre, rotation and half extents along its own axes (the object's
  // world scale applied to the size, made non-negative).
  struct WorldBox {
    Vector3 center;
    Quaternion rotation;
    Vector3 halfExtents;
  };
  WorldBox worldBox() const;
  Bounds bounds() const override;

 private:
  Vector3 center_;
  Vector3 size_ = Vector3::one();
};

}  // namespace rt
