/*
 * Stores a focus transform and, each frame it exists, sends its position to the camera manager.
 */
#include "scene/camera_follow.h"

#include "scene/camera_move_logic_manager.h"

namespace Quillory {

void CameraFollow::SetFocusOnSceneObject(const rt::Ref<rt::SceneObject>& o, float cameraSize) {
  focus = o ? o->transform() : nullptr;
  camSize = cameraSize;
}

void CameraFollow::SetFocusOnTransform(const rt::Ref<rt::Transform>& t, float cameraSize) {
  focus = t;
  camSize = cameraSize;
}

void CameraFollow::Update() {
  if (!focus) return;
  // Passing false makes the camera jump. A camSize of 0 ends up as the manager's minimum size.
  CameraMoveLogicManager::Instance().MoveCameraToLook(focus->position(), false, 0.0f, camSize,
                                                      nullptr);
}

}  // namespace Quillory
