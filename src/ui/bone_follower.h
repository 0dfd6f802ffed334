#pragma once

#include <string>

#include "runtime/core/behaviour.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"
#include "runtime/math/vector3.h"

namespace Quillory {

// Keeps its object at a bone of a 3D model, distance units toward the city camera along the
// view axis (1, 1, −1), then offset.
class BoneFollower : public rt::Behaviour {
 public:
  // The object holding the model; at start, when none, the parent's child "render".
  rt::Ref<rt::SceneObject> target;
  // The bone's path below the target; empty follows the target itself.
  std::string bone = "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1";
  // Found at start; none when the path finds nothing.
  rt::Ref<rt::Transform> trans_bone;
  float distance = 1.0f;
  rt::Vector3 offset;

 protected:
  void Start() override;
  void Update() override { Place(); }

 private:
  void Place();
};

}  // namespace Quillory
