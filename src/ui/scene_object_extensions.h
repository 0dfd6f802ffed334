#pragma once

#include <string>
#include <string_view>

#include "runtime/core/scene_object.h"
#include "runtime/math/quaternion.h"
#include "runtime/math/vector3.h"
#include "runtime/types/component_type.h"

// Transform accessors, component look-ups and hierarchy searches on a scene object. Every member
// needs a live object: a destroyed one throws rt::MissingReferenceError.
class SceneObjectExtensions {
 public:
  static rt::Vector3 GetLocalScale(rt::SceneObject& self);
  static float GetLocalScaleX(rt::SceneObject& self);
  static float GetLocalScaleY(rt::SceneObject& self);
  static float GetLocalScaleZ(rt::SceneObject& self);
  static void SetLocalScale(rt::SceneObject& self, const rt::Vector3& scale);
  static void SetLocalScale(rt::SceneObject& self, float x, float y, float z);
  static rt::Vector3 GetLocalPosition(rt::SceneObject& self);
  static rt::Vector3 GetPosition(rt::SceneObject& self);
  static float GetLocalPositionX(rt::SceneObject& self);
  static float GetLocalPositionY(rt::SceneObject& self);
  static float GetPositionX(rt::SceneObject& self);
  static float GetPositionY(rt::SceneObject& self);
  static float GetPositionZ(rt::SceneObject& self);
  static void SetLocalPosition(rt::SceneObject& self, const rt::Vector3& position);
  static void SetLocalPosition(rt::SceneObject& self, float x, float y, float z);
  static void SetLocalPositionX(rt::SceneObject& self, float x);
  static void SetLocalPositionY(rt::SceneObject& self, float y);
  static void SetLocalPositionZ(rt::SceneObject& self, float z);
  static void SetPosition(rt::SceneObject& self, const rt::Vector3& position);
  static void SetPosition(rt::SceneObject& self, float x, float y, float z);
  static void SetLocalEulerAngle(rt::SceneObject& self, const rt::Vector3& angles);
  static void SetEulerAngle(rt::SceneObject& self, float x, float y, float z);
  static void SetEulerAngle(rt::SceneObject& self, const rt::Vector3& angles);
  static void SetEulerAngleX(rt::SceneObject& self, float angle);
  static void SetEulerAngleY(rt::SceneObject& self, float angle);
  static void SetEulerAngleZ(rt::SceneObject& self, float angle);
  static void SetRotation(rt::SceneObject& self, const rt::Quaternion& rotation);
  static void LookAt(rt::SceneObject& self, const rt::Vector3& worldPosition,
                     const rt::Vector3& worldUp);

  // The object's component of the type, else a new one added to it.
  static rt::Ref<rt::Component> SafeGetComponent(rt::SceneObject& self,
                                                 const rt::ComponentType& type);
  template <class T>
  static rt::Ref<T> SafeGetComponent(rt::SceneObject& self) {
    return self.GetOrAddComponent<T>();
  }
  template <class T>
  static rt::Ref<T> GetComponentWithLog(rt::SceneObject& self) {
    return self.GetComponent<T>();
  }
  template <class T>
  static rt::Ref<T> GetComponentInChildrenWithLog(rt::SceneObject& self) {
    return self.GetComponentInChildren<T>();
  }

  // The object at the path of child names below this one.
  static rt::Ref<rt::SceneObject> FindSceneObject(rt::SceneObject& self, std::string_view path);
  // Deep searches in depth-first pre-order, this object first: the exact name with inactive
  // objects included (FindInDeep); the exact name, the name ignoring case, or the first name
  // containing the text ignoring case, inactive objects only when includeInactive.
  static rt::Ref<rt::Transform> FindInDeep(rt::SceneObject& self, std::string_view name);
  static rt::Ref<rt::SceneObject> FindDeep(rt::SceneObject& self, std::string_view name,
                                           bool includeInactive);
  static rt::Ref<rt::SceneObject> FindDeepNoCase(rt::SceneObject& self, std::string_view name,
                                                 bool includeInactive);
  static rt::Ref<rt::SceneObject> FindDeepNoCaseContain(rt::SceneObject& self,
                                                        std::string_view name,
                                                        bool includeInactive);
  // Among the root objects of the loaded scene of that name, in order, the first with that name
  // that is active in the hierarchy (any when includeInactive); none without such a scene.
  static rt::Ref<rt::SceneObject> FindInScene(std::string_view sceneName, std::string_view name,
                                              bool includeInactive);
  static rt::Ref<rt::Component> FindComponentInChildren(rt::SceneObject& self,
                                                        std::string_view childName,
                                                        const rt::ComponentType& type);
  static rt::Ref<rt::Component> FindComponentInParentChild(rt::SceneObject& self,
                                                           std::string_view childName,
                                                           const rt::ComponentType& type,
                                                           int findTimes);

  static bool HasChild(rt::SceneObject& self);
  // Local position and Euler angles zero and local scale one, each compared approximately.
  static bool IsIdentity(rt::SceneObject& self);
  // No two direct children share a name.
  static bool IsChildNameUnique(rt::SceneObject& self);

  SceneObjectExtensions() = delete;
};
