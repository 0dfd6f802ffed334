/*
 * Computes and changes poses in a tree of transforms. Only the local position, rotation and scale
 * are stored: world values are worked out afresh by walking up the parent chain, and world setters
 * convert into the parent's space before they write. The parent link is a raw pointer while
 * children are held by shared pointers, so a move has to update both sides through SceneObject.
 * Pose changes end in Touch, which moves the counter that caches compare.
 */
#include "runtime/core/transform.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "runtime/core/debug_log.h"
#include "runtime/core/scene_object.h"

namespace rt {
namespace {

Vector3 Column(const Matrix4x4& m, int index) {
  Vector4 column = m.GetColumn(index);
  return {column.x, column.y, column.z};
}

// The scale of a rotation-and-scale matrix once the rotation is taken out.
Vector3 ScaleWithout(const Matrix4x4& m, const Quaternion& rotation) {
  // Each column is a rotated axis times its scale, so the dot product with that axis gives the
  // scale with its sign. If the rotation takes right to up, a column 0 of (0, 2, 0) gives x scale
  // 2.
  return {Vector3::Dot(rotation * Vector3::right(), Column(m, 0)),
          Vector3::Dot(rotation * Vector3::up(), Column(m, 1)),
          Vector3::Dot(rotation * Vector3::forward(), Column(m, 2))};
}

}  // namespace

Transform::Transform(const Transform& other)
    : Component(other),
      local_position_(other.local_position_),
      local_rotation_(other.local_rotation_),
      local_scale_(other.local_scale_) {}

// A child can outlive this transform when someone else shares it, so its raw parent pointer is
// cleared. The check leaves alone a child whose transform already points to another parent.
Transform::~Transform() {
  for (const std::shared_ptr<SceneObject>& child : children_) {
    if (child->transform_ && child->transform_->parent_ == this) {
      child->transform_->parent_ = nullptr;
    }
  }
}

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(local_position_, local_rotation_, local_scale_);
  // The parent's matrix stands on the left, so the local pose applies first; the recursion ends at
  // the root.
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
  // Each ancestor's scale, rotation and translation in turn: the world matrix applied to the
  // point, without building the matrices.
  Vector3 point = local_position_;
  // For example, local position (1, 0, 0) under an unrotated parent at (5, 0, 0) with scale 2
  // gives (7, 0, 0).
  for (const Transform* t = parent_; t != nullptr; t = t->parent_) {
    point = t->local_rotation_ * Vector3::Scale(t->local_scale_, point) + t->local_position_;
  }
  return point;
}

void Transform::SetPosition(const Vector3& position) {
  local_position_ = parent_ ? parent_->worldToLocalMatrix().MultiplyPoint3x4(position) : position;
  Touch();
}

Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * local_rotation_ : local_rotation_;
}

void Transform::SetRotation(const Quaternion& rotation) {
  // Solves parent rotation * local = rotation for the local part.
  local_rotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * rotation : rotation;
  Touch();
}

Vector3 Transform::lossyScale() const { return ScaleWithout(localToWorldMatrix(), rotation()); }

Ref<Transform> Transform::parent() const { return parent_ ? Ref<Transform>(parent_) : nullptr; }

// The walk starts at other itself, so parenting an object to itself is caught too. A null other
// gives false, which lets a move to the root through.
bool Transform::IsSelfOrAncestorOf(const Transform* other) const {
  for (const Transform* t = other; t; t = t->parent_) {
    if (t == this) {
      return true;
    }
  }
  return false;
}

void Transform::SetParent(const Ref<Transform>& parent, bool worldPositionStays) {
  SceneObject* self = owner();
  Transform* new_parent = parent.get();
  // Setting the same parent again stops here, so it does not move the object to the end of its
  // siblings.
  if (!self || self->IsDestroying() || new_parent == parent_) {
    return;
  }
  if (parent && !new_parent->owner()) {
    return;
  }
  if (IsSelfOrAncestorOf(new_parent)) {
    Debug::LogError("Setting the parent of '" + name() + "' to '" + new_parent->name() +
                    "' would make it its own ancestor.");
    return;
  }
  // The world pose is read before the move, because it depends on the parent chain that the move
  // replaces.
  const Vector3 world_position = position();
  const Quaternion world_rotation = rotation();
  const Matrix4x4 world = localToWorldMatrix();

  // This shared pointer keeps the object alive while it is in neither the old sibling list nor the
  // new one.
  std::shared_ptr<SceneObject> owned = self->DetachFromSiblings();
  if (!owned) {
    return;
  }
  owned->AttachTo(new_parent);

  // Rotation has to be set before scale, since ScaleWithout takes the new local rotation out of
  // the matrix. For example, a world scale of 2 under an unrotated parent of scale 4 becomes a
  // local scale of 0.5.
  if (worldPositionStays) {
    SetPosition(world_position);
    SetRotation(world_rotation);
    Matrix4x4 local = parent_ ? parent_->worldToLocalMatrix() * world : world;
    local_scale_ = ScaleWithout(local, local_rotation_);
  }
  // Needed even when the local pose is kept, because a new parent changes the world pose, and the
  // scale above was written directly.
  Touch();
  self->RefreshActive();
}

Ref<Transform> Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    throw std::out_of_range("Transform child out of bounds");
  }
  return children_[static_cast<std::size_t>(index)]->transform();
}

// Falls back to 0 when there is no owner or sibling list, so 0 does not prove that the object is
// first in a list.
int Transform::GetSiblingIndex() const {
  SceneObject* self = owner();
  const auto* siblings = self ? self->SiblingList() : nullptr;
  if (!siblings) {
    return 0;
  }
  for (std::size_t i = 0; i < siblings->size(); ++i) {
    if ((*siblings)[i].get() == self) {
      return static_cast<int>(i);
    }
  }
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  SceneObject* self = owner();
  auto* siblings = self ? self->SiblingList() : nullptr;
  if (!siblings || siblings->empty()) {
    return;
  }
  const int from = GetSiblingIndex();
  // The empty list was ruled out above, since std::clamp needs an upper bound that is not below
  // the lower one. In a list of four, index 10 becomes 3.
  const int to = std::clamp(index, 0, static_cast<int>(siblings->size()) - 1);
  auto begin = siblings->begin();
  if (from < to) {
    // Moves one entry later and shifts those between one place forward: in A B C D, moving A from
    // 0 to 2 gives B C A D.
    std::rotate(begin + from, begin + from + 1, begin + to + 1);
  } else if (to < from) {
    // The mirror case: moving D from 3 to 1 gives A D B C.
    std::rotate(begin + to, begin + from, begin + from + 1);
  }
}

void Transform::SetAsLastSibling() {
  SceneObject* self = owner();
  if (auto* siblings = self ? self->SiblingList() : nullptr) {
    SetSiblingIndex(static_cast<int>(siblings->size()) - 1);
  }
}

// Takes one step per path part: "a/b" looks for "a" among the children, then for "b" among the
// children of that match. With duplicate names the first sibling wins and the search never goes
// back to try the second. An empty part, as after a trailing slash, matches only a child with an
// empty name.
Ref<Transform> Transform::Find(std::string_view path) const {
  const Transform* current = this;
  std::size_t start = 0;
  while (current) {
    std::size_t end = path.find('/', start);
    std::string_view step = path.substr(start, end == std::string_view::npos ? end : end - start);
    const Transform* next = nullptr;
    for (const std::shared_ptr<SceneObject>& child : current->children_) {
      if (child->name() == step) {
        next = child->transform_;
        break;
      }
    }
    current = next;
    if (end == std::string_view::npos) {
      break;
    }
    start = end + 1;
  }
  return current ? Ref<Transform>(const_cast<Transform*>(current)) : nullptr;
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
  return localToWorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::TransformDirection(const Vector3& direction) const {
  return rotation() * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
  return localToWorldMatrix().MultiplyVector(vector);
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
  return worldToLocalMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
  return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
  return worldToLocalMatrix().MultiplyVector(vector);
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
  // A Self translation is rotated but not scaled, so its length stays in world units whatever the
  // scale.
  SetPosition(position() +
              (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
  const Quaternion turn = Quaternion::Euler(eulers);
  // Multiplying on the right turns about the transform's own axes; multiplying the world rotation
  // on the left turns about the world's axes.
  if (relativeTo == Space::Self) {
    SetLocalRotation(local_rotation_ * turn);
  } else {
    SetRotation(turn * rotation());
  }
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
  if (relativeTo == Space::Self) {
    SetLocalRotation(local_rotation_ * Quaternion::AngleAxis(angle, axis));
  } else {
    SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
  }
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  const Vector3 direction = worldPosition - position();
  // Compares squared lengths, which needs no square root, and keeps a near-zero direction away
  // from LookRotation.
  if (direction.sqrMagnitude() < Vector3::kEpsilon * Vector3::kEpsilon) {
    return;
  }
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Ref<Transform>& target, const Vector3& worldUp) {
  if (const Transform* t = target.get()) {
    LookAt(t->position(), worldUp);
  }
}

}  // namespace rt
