#include "ui/scene_object_extensions.h"

#include <set>

#include "runtime/core/scene_manager.h"
#include "ui/hierarchy_search.h"
#include "ui/transform_edit.h"
#include "ui/transform_extensions.h"

namespace {

rt::Transform& TransformOf(rt::SceneObject& object) { return *object.transform(); }

}  // namespace

rt::Vector3 SceneObjectExtensions::GetLocalScale(rt::SceneObject& self) {
  return TransformOf(self).localScale();
}
float SceneObjectExtensions::GetLocalScaleX(rt::SceneObject& self) { return GetLocalScale(self).x; }
float SceneObjectExtensions::GetLocalScaleY(rt::SceneObject& self) { return GetLocalScale(self).y; }
float SceneObjectExtensions::GetLocalScaleZ(rt::SceneObject& self) { return GetLocalScale(self).z; }

void SceneObjectExtensions::SetLocalScale(rt::SceneObject& self, const rt::Vector3& scale) {
  TransformOf(self).SetLocalScale(scale);
}
void SceneObjectExtensions::SetLocalScale(rt::SceneObject& self, float x, float y, float z) {
  TransformOf(self).SetLocalScale({x, y, z});
}

rt::Vector3 SceneObjectExtensions::GetLocalPosition(rt::SceneObject& self) {
  return TransformOf(self).localPosition();
}
rt::Vector3 SceneObjectExtensions::GetPosition(rt::SceneObject& self) {
  return TransformOf(self).position();
}
float SceneObjectExtensions::GetLocalPositionX(rt::SceneObject& self) {
  return GetLocalPosition(self).x;
}
float SceneObjectExtensions::GetLocalPositionY(rt::SceneObject& self) {
  return GetLocalPosition(self).y;
}
float SceneObjectExtensions::GetPositionX(rt::SceneObject& self) { return GetPosition(self).x; }
float SceneObjectExtensions::GetPositionY(rt::SceneObject& self) { return GetPosition(self).y; }
float SceneObjectExtensions::GetPositionZ(rt::SceneObject& self) { return GetPosition(self).z; }

void SceneObjectExtensions::SetLocalPosition(rt::SceneObject& self, const rt::Vector3& position) {
  TransformOf(self).SetLocalPosition(position);
}
void SceneObjectExtensions::SetLocalPosition(rt::SceneObject& self, float x, float y, float z) {
  TransformOf(self).SetLocalPosition({x, y, z});
}
void SceneObjectExtensions::SetLocalPositionX(rt::SceneObject& self, float x) {
  transform_edit::SetLocalPosition(TransformOf(self), transform_edit::kX, x);
}
void SceneObjectExtensions::SetLocalPositionY(rt::SceneObject& self, float y) {
  transform_edit::SetLocalPosition(TransformOf(self), transform_edit::kY, y);
}
void SceneObjectExtensions::SetLocalPositionZ(rt::SceneObject& self, float z) {
  transform_edit::SetLocalPosition(TransformOf(self), transform_edit::kZ, z);
}
void SceneObjectExtensions::SetPosition(rt::SceneObject& self, const rt::Vector3& position) {
  TransformOf(self).SetPosition(position);
}
void SceneObjectExtensions::SetPosition(rt::SceneObject& self, float x, float y, float z) {
  TransformOf(self).SetPosition({x, y, z});
}

void SceneObjectExtensions::SetLocalEulerAngle(rt::SceneObject& self, const rt::Vector3& angles) {
  TransformOf(self).SetLocalEulerAngles(angles);
}
void SceneObjectExtensions::SetEulerAngle(rt::SceneObject& self, float x, float y, float z) {
  TransformOf(self).SetEulerAngles({x, y, z});
}
void SceneObjectExtensions::SetEulerAngle(rt::SceneObject& self, const rt::Vector3& angles) {
  TransformOf(self).SetEulerAngles(angles);
}
void SceneObjectExtensions::SetEulerAngleX(rt::SceneObject& self, float angle) {
  transform_edit::SetEuler(TransformOf(self), transform_edit::kX, angle);
}
void SceneObjectExtensions::SetEulerAngleY(rt::SceneObject& self, float angle) {
  transform_edit::SetEuler(TransformOf(self), transform_edit::kY, angle);
}
void SceneObjectExtensions::SetEulerAngleZ(rt::SceneObject& self, float angle) {
  transform_edit::SetEuler(TransformOf(self), transform_edit::kZ, angle);
}
void SceneObjectExtensions::SetRotation(rt::SceneObject& self, const rt::Quaternion& rotation) {
  TransformOf(self).SetRotation(rotation);
}
void SceneObjectExtensions::LookAt(rt::SceneObject& self, const rt::Vector3& worldPosition,
                                   const rt::Vector3& worldUp) {
  TransformOf(self).LookAt(worldPosition, worldUp);
}

rt::Ref<rt::Component> SceneObjectExtensions::SafeGetComponent(rt::SceneObject& self,
                                                               const rt::ComponentType& type) {
  return type.GetOrAddTo(self);
}

rt::Ref<rt::SceneObject> SceneObjectExtensions::FindSceneObject(rt::SceneObject& self,
                                                                std::string_view path) {
  return TransformExtensions::FindSceneObject(TransformOf(self), path);
}

rt::Ref<rt::Transform> SceneObjectExtensions::FindInDeep(rt::SceneObject& self,
                                                         std::string_view name) {
  return TransformExtensions::FindInDeep(TransformOf(self), name);
}

rt::Ref<rt::SceneObject> SceneObjectExtensions::FindDeep(rt::SceneObject& self,
                                                         std::string_view name,
                                                         bool includeInactive) {
  return FindFirstInHierarchy(self, includeInactive,
                              [name](const std::string& own) { return own == name; });
}

rt::Ref<rt::SceneObject> SceneObjectExtensions::FindDeepNoCase(rt::SceneObject& self,
                                                               std::string_view name,
                                                               bool includeInactive) {
  const std::string wanted = ToLowerAscii(name);
  return FindFirstInHierarchy(self, includeInactive, [&wanted](const std::string& own) {
    return ToLowerAscii(own) == wanted;
  });
}

rt::Ref<rt::SceneObject> SceneObjectExtensions::FindDeepNoCaseContain(rt::SceneObject& self,
                                                                      std::string_view name,
                                                                      bool includeInactive) {
  const std::string wanted = ToLowerAscii(name);
  return FindFirstInHierarchy(self, includeInactive, [&wanted](const std::string& own) {
    return ToLowerAscii(own).find(wanted) != std::string::npos;
  });
}

rt::Ref<rt::SceneObject> SceneObjectExtensions::FindInScene(std::string_view sceneName,
                                                            std::string_view name,
                                                            bool includeInactive) {
  const rt::Scene scene = rt::SceneManager::GetSceneByName(sceneName);
  if (!scene.isLoaded()) return {};
  for (const auto& root : scene.GetRootGameObjects()) {
    if (root->name() == name && (includeInactive || root->activeInHierarchy())) return root;
  }
  return {};
}

rt::Ref<rt::Component> SceneObjectExtensions::FindComponentInChildren(
    rt::SceneObject& self, std::string_view childName, const rt::ComponentType& type) {
  return TransformExtensions::FindComponentInChildren(TransformOf(self), childName, type);
}

rt::Ref<rt::Component> SceneObjectExtensions::FindComponentInParentChild(
    rt::SceneObject& self, std::string_view childName, const rt::ComponentType& type,
    int findTimes) {
  return TransformExtension::FindComponentInParentChild(TransformOf(self), childName, type,
                                                        findTimes);
}

bool SceneObjectExtensions::HasChild(rt::SceneObject& self) {
  return TransformOf(self).childCount() > 0;
}

bool SceneObjectExtensions::IsIdentity(rt::SceneObject& self) {
  const rt::Transform& t = TransformOf(self);
  return t.localPosition() == rt::Vector3::zero() && t.localEulerAngles() == rt::Vector3::zero() &&
         t.localScale() == rt::Vector3::one();
}

bool SceneObjectExtensions::IsChildNameUnique(rt::SceneObject& self) {
  const rt::Transform& t = TransformOf(self);
  std::set<std::string, std::less<>> names;
  for (int i = 0; i < t.childCount(); ++i) {
    if (!names.insert(t.GetChild(i)->name()).second) return false;
  }
  return true;
}
