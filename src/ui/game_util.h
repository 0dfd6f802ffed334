#pragma once

#include <string_view>

#include "runtime/core/object.h"
#include "runtime/core/scene_object.h"
#include "runtime/math/vector2.h"
#include "runtime/math/vector3.h"

namespace Quillory {

// Vector conversions and one-call transform edits for the scripts. Each setter takes the scene
// object first and does nothing when it is missing or destroyed; the single-axis forms keep the
// other two components as read just before the write.
class GameUtil {
 public:
  static rt::Vector2 ToV2(const rt::Vector3& v) { return {v.x, v.z}; }
  static rt::Vector3 ToV3(const rt::Vector2& v) { return {v.x, 0.0f, v.y}; }
  // target rotated by angle degrees about axis.
  static rt::Vector3 RotateVector(const rt::Vector3& target, const rt::Vector3& axis, float angle);
  // v rotated by the rotation of those Euler angles (z, then x, then y).
  static rt::Vector3 RotateVector3(const rt::Vector3& v, const rt::Vector3& eulerAngle);

  static void SetLocalPosition(const rt::Ref<rt::SceneObject>& go, float x, float y, float z);
  static void SetPosition(const rt::Ref<rt::SceneObject>& go, float x, float y, float z);
  static void SetLocalPositionZero(const rt::Ref<rt::SceneObject>& go);
  static void SetPositionZero(const rt::Ref<rt::SceneObject>& go);
  static void SetLocalPositionX(const rt::Ref<rt::SceneObject>& go, float value);
  static void SetLocalPositionY(const rt::Ref<rt::SceneObject>& go, float value);
  static void SetLocalPositionZ(const rt::Ref<rt::SceneObject>& go, float value);
  static void SetPositionX(const rt::Ref<rt::SceneObject>& go, float value);
  static void SetPositionY(const rt::Ref<rt::SceneObject>& go, float value);
  static void SetPositionZ(const rt::Ref<rt::SceneObject>& go, float value);
  static void MoveLocalPositionX(const rt::Ref<rt::SceneObject>& go, float delta);
  static void SetLocalRotation(const rt::Ref<rt::SceneObject>& go, float x, float y, float z,
                               float w);
  static void SetRotation(const rt::Ref<rt::SceneObject>& go, float x, float y, float z, float w);
  static void SetEulerAngles(const rt::Ref<rt::SceneObject>& go, float x, float y, float z);
  static void SetLocalEulerAnglesZero(const rt::Ref<rt::SceneObject>& go);
  static void SetLocalEulerAnglesX(const rt::Ref<rt::SceneObject>& go, float value);
  static void SetLocalEulerAnglesY(const rt::Ref<rt::SceneObject>& go, float value);
  static void SetLocalEulerAnglesZ(const rt::Ref<rt::SceneObject>& go, float value);
  static void SetLocalEulerAnglesX_Add(const rt::Ref<rt::SceneObject>& go, float xAdd);
  static void SetLocalEulerAnglesY_Add(const rt::Ref<rt::SceneObject>& go, float yAdd);
  // go may be a scene object or any component (its scene object is used).
  static void SetLocalEulerAnglesZ_Add(const rt::Ref<rt::Object>& go, float zAdd);
  static void SetEulerAnglesX(const rt::Ref<rt::SceneObject>& go, float value);
  static void SetEulerAnglesY(const rt::Ref<rt::SceneObject>& go, float value);
  static void SetEulerAnglesZ(const rt::Ref<rt::SceneObject>& go, float value);
  static void SetEulerAnglesX_Add(const rt::Ref<rt::SceneObject>& go, float amount);
  static void SetEulerAnglesY_Add(const rt::Ref<rt::SceneObject>& go, float amount);
  static void SetEulerAnglesZ_Add(const rt::Ref<rt::SceneObject>& go, float amount);
  static void SetLocalScale(const rt::Ref<rt::SceneObject>& go, float x, float y, float z);
  static void SetLocalScaleOne(const rt::Ref<rt::SceneObject>& go);
  static void SetLocalScaleX(const rt::Ref<rt::SceneObject>& go, float value);
  static void SetLocalScaleY(const rt::Ref<rt::SceneObject>& go, float value);
  static void SetLocalScaleZ(const rt::Ref<rt::SceneObject>& go, float value);
  // go's own layer (not its descendants') becomes the layer of that name; an unknown name is
  // logged and changes nothing.
  static void ModifySceneObjectLayer(const rt::Ref<rt::SceneObject>& go,
                                     std::string_view layerName);

  GameUtil() = delete;
};

}  // namespace Quillory
