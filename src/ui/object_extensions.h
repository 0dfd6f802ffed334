#pragma once

#include <string>
#include <string_view>

#include "runtime/core/object.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"
#include "runtime/math/vector2.h"
#include "runtime/math/vector3.h"
#include "runtime/types/component_type.h"

// Helpers on any engine object: a scene object, a transform or any other component reach their
// transform and scene object; anything else (an asset) counts as no object, and the helpers do
// nothing or give their neutral value for it.
class ObjectExtensions {
 public:
  // The object itself when it is a transform, the transform of a scene object or component.
  static rt::Ref<rt::Transform> GetTransform(const rt::Ref<rt::Object>& obj);
  // The object itself when it is a scene object, the scene object of a component.
  static rt::Ref<rt::SceneObject> GetSceneObject(const rt::Ref<rt::Object>& obj);

  static void SetLocalEularAngles(const rt::Ref<rt::Object>& obj, const rt::Vector3& angles);
  // The UI rectangle on the object's scene object, when it has one, gets the position.
  static void SetAnchoredPosition(const rt::Ref<rt::Object>& obj, const rt::Vector2& position);
  static void SetLocalEulerAngleZ(const rt::Ref<rt::Object>& obj, float angle);
  static float GetLocalEulerAngleZ(const rt::Ref<rt::Object>& obj);
  // Whether an enabled renderer on the object or its active descendants is seen by a camera.
  static bool GetVisible(const rt::Ref<rt::Object>& target);
  // Reparents obj under parent's transform (the scene root when parent has none), unless it is
  // already there.
  static void SetParent(const rt::Ref<rt::Object>& obj, const rt::Ref<rt::Object>& parent,
                        bool worldPositionStays);

  // The object at path below obj's transform, then its component of the type.
  static rt::Ref<rt::Component> FindComponentInChildren(const rt::Ref<rt::Object>& obj,
                                                        std::string_view path,
                                                        const rt::ComponentType& type);
  // The parent transform of a scene object or component.
  static rt::Ref<rt::Transform> GetParent(const rt::Ref<rt::Object>& obj);
  // The names from the scene root down to the object, joined by "/". Throws
  // std::invalid_argument for a value that is no scene object or component.
  static std::string GetHierachyPath(const rt::Ref<rt::Object>& obj);

  ObjectExtensions() = delete;
};
