#pragma once

#include <string_view>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/scene_object.h"
#include "runtime/math/vector2.h"
#include "runtime/math/vector3.h"

// Transform accessors and hierarchy helpers on a component, acting on the component's own
// transform and scene object. Those taking a reference need a live component (a destroyed one
// throws rt::MissingReferenceError); those taking a Ref do nothing for a missing one.
class ComponentExtensions {
 public:
  // Four ints at start; read and replaced by the scripts only.
  static std::vector<int> ToleranceTime_ms;

  static void SetActive(const rt::Ref<rt::Component>& self, bool value);
  static void SafeActive(rt::Component& self);
  static void SafeDeactive(rt::Component& self);

  static void SetLocalPosition(rt::Component& self, const rt::Vector2& position);
  static void SetLocalPosition(rt::Component& self, const rt::Vector3& position);
  static void SetLocalPosition(rt::Component& self, float x, float y);
  static void SetLocalPosition(rt::Component& self, float x, float y, float z);
  static void SetLocalScale(rt::Component& self, const rt::Vector2& scale);
  static void SetLocalScale(rt::Component& self, const rt::Vector3& scale);
  static void SetLocalScale(rt::Component& self, float x, float y);
  static void SetLocalScale(rt::Component& self, float x, float y, float z);
  static void SetPosition(rt::Component& self, float x, float y, float z);
  static void SetPositionX(rt::Component& self, float x);
  static void SetPositionY(rt::Component& self, float y);
  static void SetPositionZ(rt::Component& self, float z);
  static void SetEulerAngleX(rt::Component& self, float angle);
  static void SetEulerAngleY(rt::Component& self, float angle);
  static void SetEulerAngleZ(rt::Component& self, float angle);
  static void SetLocalEulerAngleX(rt::Component& self, float angle);
  static void SetLocalEulerAngleZ(rt::Component& self, float angle);
  static rt::Vector3 GetLocalPosition(rt::Component& self);
  static rt::Vector3 GetPosition(rt::Component& self);
  static rt::Vector3 GetLocalScale(rt::Component& self);
  static float GetLocalPositionX(rt::Component& self);
  static float GetLocalPositionY(rt::Component& self);
  static float GetLocalScaleY(rt::Component& self);
  static float GetPositionZ(rt::Component& self);
  // Only when the component's transform is a UI rectangle.
  static void SetAnchoredPosition(rt::Component& self, float x, float y);

  // Path lookup and deep searches from the component's object; none for a missing component.
  static rt::Ref<rt::SceneObject> FindSceneObject(const rt::Ref<rt::Component>& self,
                                                  std::string_view path);
  static rt::Ref<rt::SceneObject> FindDeep(rt::Component& self, std::string_view name,
                                           bool includeInactive);
  static bool HasChild(rt::Component& self);

  ComponentExtensions() = delete;
};
