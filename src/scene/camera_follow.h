#pragma once

#include "runtime/core/behaviour.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"

namespace Quillory {

// Keeps the city camera on a moving target: every frame while the focus exists, the camera
// jumps onto it at the stored size.
class CameraFollow : public rt::Behaviour {
 public:
  void SetFocusOnSceneObject(const rt::Ref<rt::SceneObject>& o, float cameraSize);
  void SetFocusOnTransform(const rt::Ref<rt::Transform>& t, float cameraSize);
  void StopFocus() { focus = nullptr; }

  rt::Ref<rt::Transform> focus;
  float camSize = 0.0f;

 protected:
  void Update() override;
};

}  // namespace Quillory
