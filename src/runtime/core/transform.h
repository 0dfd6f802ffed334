#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/math/matrix4x4.h"
#include "runtime/math/quaternion.h"
#include "runtime/math/vector3.h"

namespace rt {

class SceneObject;

// The space a translation or rotation is given in.
enum class Space { World, Self };

// The pose of a scene object and its place in the hierarchy: position, rotation and scale
// relative to the parent, the parent, and the children in sibling order. Every scene object has
// exactly one. A derived transform (the UI's) replaces the plain one through AddComponent and
// copies its own settings in its copy constructor.
class Transform : public Component {
 public:
  Transform() = default;
  // Copies the local pose; the copy has no parent and no children (what Instantiate uses).
  Transform(const Transform& other);
  ~Transform() override;

  Vector3 localPosition() const { return local_position_; }
  void SetLocalPosition(const Vector3& position) {
    local_position_ = position;
    Touch();
  }
  Quaternion localRotation() const { return local_rotation_; }
  void SetLocalRotation(const Quaternion& rotation) {
    local_rotation_ = rotation;
    Touch();
  }
  Vector3 localScale() const { return local_scale_; }
  void SetLocalScale(const Vector3& scale) {
    local_scale_ = scale;
    Touch();
  }
  // Euler angles of the local rotation, each read back in [0, 360).
  Vector3 localEulerAngles() const { return local_rotation_.eulerAngles(); }
  void SetLocalEulerAngles(const Vector3& angles) { SetLocalRotation(Quaternion::Euler(angles)); }

  Vector3 position() const;
  void SetPosition(const Vector3& position);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& rotation);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(const Vector3& angles) { SetRotation(Quaternion::Euler(angles)); }
  // The world scale, read from the world matrix with the world rotation taken out; exact
  // unless a rotated child sits under a non-uniformly scaled parent (skew).
  Vector3 lossyScale() const;

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 forward() const { return rotation() * Vector3::forward(); }

  Ref<Transform> parent() const;
  // Moves this object under parent (to the root of its scene for none), as the last child. With
  // worldPositionStays the world position, rotation and scale stay as they were; otherwise the
  // local ones do. Making an object its own ancestor logs an error and changes nothing.
  void SetParent(const Ref<Transform>& parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  // Throws std::out_of_range for an index outside 0..childCount-1.
  Ref<Transform> GetChild(int index) const;
  // The position among the parent's children, or among the scene's root objects.
  int GetSiblingIndex() const;
  // Moves to the index, clamped to the sibling range.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // The descendant named by a path of child names separated by "/" ("a/b": the child b of the
  // child a), inactive ones included; none when a step is missing.
  Ref<Transform> Find(std::string_view path) const;

  Vector3 TransformPoint(const Vector3& point) const;
  // A direction: rotation only.
  Vector3 TransformDirection(const Vector3& direction) const;
  // A vector: rotation and scale, no translation.
  Vector3 TransformVector(const Vector3& vector) const;
  Vector3 InverseTransformPoint(const Vector3& point) const;
  Vector3 InverseTransformDirection(const Vector3& direction) const;
  Vector3 InverseTransformVector(const Vector3& vector) const;

  // Moves by translation, given along this transform's axes (Self) or the world's.
  void Translate(const Vector3& translation, Space relativeTo = Space::Self);
  // Rotates by Euler angles (z, then x, then y), about this transform's axes or the world's.
  void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
  void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
  // Turns forward towards the target, up as close to worldUp as possible. A target at this
  // transform's own position leaves the rotation alone.
  void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
  void LookAt(const Ref<Transform>& target, const Vector3& worldUp = Vector3::up());

  // Moves on whenever any transform's pose or parent changes, so caches of world poses (the
  // physics world's) know when to look again. Main thread only.
  static std::uint64_t changeCount() { return change_count_; }

 protected:
  bool Destroyable() const override { return false; }

 private:
  friend class SceneObject;

  bool IsSelfOrAncestorOf(const Transform* other) const;
  static void Touch() { ++change_count_; }

  static inline std::uint64_t change_count_ = 0;

  Transform* parent_ = nullptr;
  std::vector<std::shared_ptr<SceneObject>> children_;
  Vector3 local_position_;
  Quaternion local_rotation_ = Quaternion::identity();
  Vector3 local_scale_ = Vector3::one();
};

}  // namespace rt
