/*
 * Lets callers pass a scene object, a component or a transform to the same helpers. GetTransform
 * and GetSceneObject resolve the argument by its dynamic type, and the other methods build on one
 * of them. An argument that cannot be resolved usually makes a setter do nothing and a getter
 * return an empty, zero or false result; GetHierachyPath throws instead.
 */
#include "ui/object_extensions.h"

#include <stdexcept>

#include "runtime/render/renderer.h"
#include "runtime/ui/rect_transform.h"
#include "ui/transform_edit.h"
#include "ui/transform_extensions.h"

// A null reference needs no check of its own: dynamic_cast of a null pointer gives null, so every
// branch fails and the empty reference is returned.
rt::Ref<rt::Transform> ObjectExtensions::GetTransform(const rt::Ref<rt::Object>& obj) {
  rt::Object* object = obj.get();
  if (auto* transform = dynamic_cast<rt::Transform*>(object))
    return rt::Ref<rt::Transform>(transform);
  if (auto* component = dynamic_cast<rt::Component*>(object)) return component->transform();
  if (auto* scene_object = dynamic_cast<rt::SceneObject*>(object)) return scene_object->transform();
  return {};
}

rt::Ref<rt::SceneObject> ObjectExtensions::GetSceneObject(const rt::Ref<rt::Object>& obj) {
  rt::Object* object = obj.get();
  if (auto* scene_object = dynamic_cast<rt::SceneObject*>(object))
    return rt::Ref<rt::SceneObject>(scene_object);
  if (auto* component = dynamic_cast<rt::Component*>(object)) return component->gameObject();
  return {};
}

void ObjectExtensions::SetLocalEularAngles(const rt::Ref<rt::Object>& obj,
                                           const rt::Vector3& angles) {
  if (auto transform = GetTransform(obj)) transform->SetLocalEulerAngles(angles);
}

// Works only on objects with a RectTransform; on others the call has no effect.
void ObjectExtensions::SetAnchoredPosition(const rt::Ref<rt::Object>& obj,
                                           const rt::Vector2& position) {
  auto scene_object = GetSceneObject(obj);
  if (!scene_object) return;
  if (auto rect = scene_object->GetComponent<rt::RectTransform>())
    rect->SetAnchoredPosition(position);
}

void ObjectExtensions::SetLocalEulerAngleZ(const rt::Ref<rt::Object>& obj, float angle) {
  if (auto transform = GetTransform(obj))
    transform_edit::SetLocalEuler(*transform, transform_edit::kZ, angle);
}

// The 0 for an unresolved object looks the same as a real angle of 0, so callers that care must
// check the object first.
float ObjectExtensions::GetLocalEulerAngleZ(const rt::Ref<rt::Object>& obj) {
  auto transform = GetTransform(obj);
  return transform ? transform->localEulerAngles().z : 0.0f;
}

// One renderer has to be both enabled and visible. A disabled renderer that reports visible beside
// an enabled one that does not still gives false. Renderers of child objects count too, and the
// first match ends the search.
bool ObjectExtensions::GetVisible(const rt::Ref<rt::Object>& target) {
  auto scene_object = GetSceneObject(target);
  if (!scene_object) return false;
  for (const auto& renderer : scene_object->GetComponentsInChildren<rt::Renderer>()) {
    if (renderer->enabled() && renderer->isVisible()) return true;
  }
  return false;
}

void ObjectExtensions::SetParent(const rt::Ref<rt::Object>& obj, const rt::Ref<rt::Object>& parent,
                                 bool worldPositionStays) {
  auto transform = GetTransform(obj);
  if (!transform) return;
  // A null parent and one that cannot be resolved both become the empty transform, so a wrong
  // argument is treated as a request for no parent.
  auto parent_transform = GetTransform(parent);
  // When the parent is already the requested one, nothing is called and worldPositionStays has no
  // effect.
  if (transform->parent() == parent_transform) return;
  transform->SetParent(parent_transform, worldPositionStays);
}

rt::Ref<rt::Component> ObjectExtensions::FindComponentInChildren(const rt::Ref<rt::Object>& obj,
                                                                 std::string_view path,
                                                                 const rt::ComponentType& type) {
  auto transform = GetTransform(obj);
  return transform ? TransformExtensions::FindComponentInChildren(*transform, path, type)
                   : rt::Ref<rt::Component>();
}

rt::Ref<rt::Transform> ObjectExtensions::GetParent(const rt::Ref<rt::Object>& obj) {
  auto transform = GetTransform(obj);
  return transform ? transform->parent() : rt::Ref<rt::Transform>();
}

// Null also throws here, so callers that may hold an empty reference must test it or catch
// std::invalid_argument.
std::string ObjectExtensions::GetHierachyPath(const rt::Ref<rt::Object>& obj) {
  auto transform = GetTransform(obj);
  if (!transform) {
    throw std::invalid_argument(
        "GetHierachyPath: the argument cannot be converted to a scene object or component");
  }
  return TransformExtensions::GetFullPath(*transform);
}
