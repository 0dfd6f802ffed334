#pragma once

#include <string>
#include <string_view>

#include "runtime/core/scene_object.h"
#include "runtime/math/vector3.h"

namespace Quillory {

// 2D-oriented moves and rotations of a scene object, conversions between its local and world
// space, and the reset and child clean-up done before an object goes back to a pool. Every
// member does nothing (or hands its input back) for a missing or destroyed object.
class GOUtil {
 public:
  // World position (x, y, current world z).
  static void SetPos(const rt::Ref<rt::SceneObject>& go, float x, float y);
  static void SetPosWithTarget(const rt::Ref<rt::SceneObject>& go,
                               const rt::Ref<rt::SceneObject>& target);
  static void SetRotationWithTarget(const rt::Ref<rt::SceneObject>& go,
                                    const rt::Ref<rt::SceneObject>& target);
  // World rotation Euler (0, 0, zAngle - 90): the up direction turns to the angle measured
  // from the x axis.
  static void SetRotate(const rt::Ref<rt::SceneObject>& go, float zAngle);
  // Moves by (x, y, 0) * speed along the object's own axes.
  static void Translate(const rt::Ref<rt::SceneObject>& go, float x, float y, float speed);
  // Moves speed units towards the world point (x, y) in the xy plane, along its own axes.
  static void TranslateTo(const rt::Ref<rt::SceneObject>& go, float x, float y, float speed);
  // World rotation = current rotation x the rotation that turns the world up direction into
  // (x, y, 0).
  static void RotateToDirection(const rt::Ref<rt::SceneObject>& go, float x, float y);
  // Rotates by zAngle degrees about the object's own z axis.
  static void RotateAngle(const rt::Ref<rt::SceneObject>& go, float zAngle);
  static void SetLocalRotation2D(const rt::Ref<rt::SceneObject>& go, float zAngle);
  static void ResetLocalTransform(const rt::Ref<rt::SceneObject>& go);
  // worldPos in the object's own space, multiplied component-wise by its local scale.
  static rt::Vector3 WorldPositionToLocal(const rt::Ref<rt::SceneObject>& go,
                                          const rt::Vector3& worldPos);
  static rt::Vector3 LocalPositionToWorld(const rt::Ref<rt::SceneObject>& go,
                                          const rt::Vector3& localPos);
  // Destroys (at the end of the frame) every direct child whose name does not begin with
  // skipPrefixName.
  static void ClearChildren(const rt::Ref<rt::SceneObject>& go, std::string_view skipPrefixName);
  // The object and all its descendants, inactive ones included, get the layer of that name; an
  // unknown name is logged and changes nothing.
  static void SetLayer(const rt::Ref<rt::SceneObject>& go, std::string_view layerName);
  static void SetLocalPostion(const rt::Ref<rt::SceneObject>& go, float x, float y, float z);
  static void SetScale(const rt::Ref<rt::SceneObject>& go, float x, float y, float z);
  // ResetLocalTransform, ClearChildren with skipPrefixName, then the object is renamed.
  static void BeforeRecyle(const rt::Ref<rt::SceneObject>& go, const std::string& name,
                           std::string_view skipPrefixName);

  GOUtil() = delete;
};

}  // namespace Quillory
