/*
 * Forwards calls on a component to its transform and scene object, keeping nothing per component.
 * Setters given only x and y read the present z and write it back, while those given three numbers
 * replace the whole vector. Single-axis setters hand an axis constant and the value to
 * transform_edit, and lookups go on to TransformExtensions and SceneObjectExtensions.
 */
#include "ui/component_extensions.h"

#include "runtime/core/transform.h"
#include "runtime/ui/rect_transform.h"
#include "ui/scene_object_extensions.h"
#include "ui/transform_edit.h"
#include "ui/transform_extensions.h"

std::vector<int> ComponentExtensions::ToleranceTime_ms = {64, 128, 256, 512};

namespace {

// Gives the component's own transform, not a copy, so writes through the reference move the
// object. There is no null test here.
rt::Transform& TransformOf(rt::Component& component) { return *component.transform(); }

}  // namespace

// An empty Ref and a component without an object both end quietly, with no log.
void ComponentExtensions::SetActive(const rt::Ref<rt::Component>& self, bool value) {
  if (!self) return;
  if (auto object = self->gameObject()) object->SetActive(value);
}

// Dereferences gameObject() untested, as SafeDeactive does; use SetActive with a Ref where the
// component may be missing.
void ComponentExtensions::SafeActive(rt::Component& self) { self.gameObject()->SetActive(true); }

void ComponentExtensions::SafeDeactive(rt::Component& self) { self.gameObject()->SetActive(false); }

// Keeps z, unlike the Vector3 overload, so the argument's type matters: from (1, 2, 5), a Vector2
// (7, 8) gives (7, 8, 5), while a Vector3 (7, 8, 0) gives (7, 8, 0).
void ComponentExtensions::SetLocalPosition(rt::Component& self, const rt::Vector2& position) {
  SetLocalPosition(self, position.x, position.y);
}

void ComponentExtensions::SetLocalPosition(rt::Component& self, const rt::Vector3& position) {
  TransformOf(self).SetLocalPosition(position);
}

void ComponentExtensions::SetLocalPosition(rt::Component& self, float x, float y) {
  rt::Transform& transform = TransformOf(self);
  // z is read from the local position because the result is written back in local space; the world
  // z would shift the object under a moved parent.
  transform.SetLocalPosition({x, y, transform.localPosition().z});
}

void ComponentExtensions::SetLocalPosition(rt::Component& self, float x, float y, float z) {
  TransformOf(self).SetLocalPosition({x, y, z});
}

void ComponentExtensions::SetLocalScale(rt::Component& self, const rt::Vector2& scale) {
  SetLocalScale(self, scale.x, scale.y);
}

void ComponentExtensions::SetLocalScale(rt::Component& self, const rt::Vector3& scale) {
  TransformOf(self).SetLocalScale(scale);
}

void ComponentExtensions::SetLocalScale(rt::Component& self, float x, float y) {
  rt::Transform& transform = TransformOf(self);
  // The depth scale is kept: (2, 2) on a scale of (1, 1, 3) gives (2, 2, 3).
  transform.SetLocalScale({x, y, transform.localScale().z});
}

void ComponentExtensions::SetLocalScale(rt::Component& self, float x, float y, float z) {
  TransformOf(self).SetLocalScale({x, y, z});
}

// World space, where the SetLocalPosition overloads are relative to the parent.
void ComponentExtensions::SetPosition(rt::Component& self, float x, float y, float z) {
  TransformOf(self).SetPosition({x, y, z});
}

void ComponentExtensions::SetPositionX(rt::Component& self, float x) {
  transform_edit::SetPosition(TransformOf(self), transform_edit::kX, x);
}

void ComponentExtensions::SetPositionY(rt::Component& self, float y) {
  transform_edit::SetPosition(TransformOf(self), transform_edit::kY, y);
}

void ComponentExtensions::SetPositionZ(rt::Component& self, float z) {
  transform_edit::SetPosition(TransformOf(self), transform_edit::kZ, z);
}

void ComponentExtensions::SetEulerAngleX(rt::Component& self, float angle) {
  transform_edit::SetEuler(TransformOf(self), transform_edit::kX, angle);
}

void ComponentExtensions::SetEulerAngleY(rt::Component& self, float angle) {
  transform_edit::SetEuler(TransformOf(self), transform_edit::kY, angle);
}

void ComponentExtensions::SetEulerAngleZ(rt::Component& self, float angle) {
  transform_edit::SetEuler(TransformOf(self), transform_edit::kZ, angle);
}

// Uses the local angles, so the result differs from SetEulerAngleX as soon as the parent is
// rotated.
void ComponentExtensions::SetLocalEulerAngleX(rt::Component& self, float angle) {
  transform_edit::SetLocalEuler(TransformOf(self), transform_edit::kX, angle);
}

void ComponentExtensions::SetLocalEulerAngleZ(rt::Component& self, float angle) {
  transform_edit::SetLocalEuler(TransformOf(self), transform_edit::kZ, angle);
}

rt::Vector3 ComponentExtensions::GetLocalPosition(rt::Component& self) {
  return TransformOf(self).localPosition();
}

rt::Vector3 ComponentExtensions::GetPosition(rt::Component& self) {
  return TransformOf(self).position();
}

rt::Vector3 ComponentExtensions::GetLocalScale(rt::Component& self) {
  return TransformOf(self).localScale();
}

float ComponentExtensions::GetLocalPositionX(rt::Component& self) {
  return TransformOf(self).localPosition().x;
}

float ComponentExtensions::GetLocalPositionY(rt::Component& self) {
  return TransformOf(self).localPosition().y;
}

float ComponentExtensions::GetLocalScaleY(rt::Component& self) {
  return TransformOf(self).localScale().y;
}

// Reads the world position, while GetLocalPositionX and GetLocalPositionY read the local one; do
// not mix them into one point.
float ComponentExtensions::GetPositionZ(rt::Component& self) {
  return TransformOf(self).position().z;
}

void ComponentExtensions::SetAnchoredPosition(rt::Component& self, float x, float y) {
  // The pointer form of the cast gives null for a plain transform, so the call is then silently
  // ignored instead of throwing.
  if (auto* rect = dynamic_cast<rt::RectTransform*>(&TransformOf(self)))
    rect->SetAnchoredPosition({x, y});
}

rt::Ref<rt::SceneObject> ComponentExtensions::FindSceneObject(const rt::Ref<rt::Component>& self,
                                                              std::string_view path) {
  // The Ref is tested before it is used to reach the object; either one missing gives an empty
  // result.
  if (!self || !self->gameObject()) return {};
  return TransformExtensions::FindSceneObject(*self->transform(), path);
}

// Takes a reference and so needs a live component, unlike FindSceneObject, which accepts an empty
// Ref.
rt::Ref<rt::SceneObject> ComponentExtensions::FindDeep(rt::Component& self, std::string_view name,
                                                       bool includeInactive) {
  return SceneObjectExtensions::FindDeep(*self.gameObject(), name, includeInactive);
}

// The direct children settle it, since no deeper descendant exists without one.
bool ComponentExtensions::HasChild(rt::Component& self) {
  return TransformOf(self).childCount() > 0;
}
