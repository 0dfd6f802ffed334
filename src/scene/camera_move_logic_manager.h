#pragma once

#include <memory>
#include <vector>

#include "engine/plain_singleton.h"
#include "runtime/core/actions.h"
#include "runtime/core/camera.h"
#include "runtime/core/transform.h"
#include "runtime/math/quaternion.h"
#include "runtime/math/ray.h"
#include "runtime/math/vector2.h"
#include "runtime/math/vector3.h"
#include "runtime/tween/tween.h"

// The city camera rig the scripts steer: an orthographic camera looking down the view axis from
// height initHeight. Pans (with an optional one-second glide), edge scrolling while something is
// dragged, zooms within [minSize, maxSize], focus moves and path moves; after every pan step and
// size change the camera is held inside the map rectangle. Every move first completes the moves
// still running. The child camera "SceneCamera" always gets the main camera's size. Main thread
// only; the glides and moves run as tweens.
class CameraMoveLogicManager : public PlainSingleton<CameraMoveLogicManager> {
 public:
  static constexpr const char* kNoSceneCameraWarning =
      "NO SceneCamera Found!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!";

  void InitializeMoveCameraVariable(const rt::Ref<rt::Camera>& camera,
                                    const rt::Vector3& position, const rt::Vector3& minMapPoint,
                                    const rt::Vector3& maxMapPoint);
  void SetCameraMinMaxSize(float min, float max);
  void SetCameraSizeChangeCallback(ACTION_FLOAT callback) {
    onCameraSizeChange = std::move(callback);
  }

  // The ground delta between the ground points under screen point deltaPos and under (0, 0).
  rt::Vector3 ScreenToWorldDelta(const rt::Vector2& deltaPos);
  // The ground point under the ray.
  rt::Vector3 GetRayCastPoint(const rt::Ray& ray) const;

  // Pans so that the map follows a finger that moved by deltaPos pixels; with damping the camera
  // glides on for one second.
  void MoveCamera(const rt::Vector2& deltaPos, bool damping);
  // Completes every running camera move and camera tween.
  void StopMoveCamera();
  // Scrolls while the dragged point w is near the screen edge; returns the ground point now
  // under w's screen position.
  rt::Vector3 RoamCamera(const rt::Vector3& input_position);
  // Focus moves: onto targetPoint at cameraSize, over a duration computed from the distance and
  // the size change (MoveCameraToLook, whose duration argument is unused), or the given one.
  void MoveCameraToLook(const rt::Vector3& targetPoint, bool isUpdate, float duration,
                        float cameraSize, ACTION callback);
  void MoveCameraToLook2(const rt::Vector3& targetPoint, float duration, float cameraSize,
                         ACTION callback, bool liner);
  // Moves along a curve through the ground points, each replaced in the list by its camera
  // position.
  void MoveCameraAlongPath(std::vector<rt::Vector3>& wayPoints, float duration, ACTION callback);
  void SetCameraSize(float size, bool clamp);
  void ZoomCamera(float scale);

  // The camera given while it exists; else the main camera, else the first camera named
  // "MainCamera" (remembered).
  rt::Ref<rt::Camera> camera();
  void SetCamera(const rt::Ref<rt::Camera>& value);
  // The child "SceneCamera" of the main camera, or the main camera itself (with a warning).
  rt::Ref<rt::Camera> SceneCamera();
  rt::Vector3 Min() const { return _minMapPoint + clamp_offset + height_offset; }
  rt::Vector3 Max() const { return _maxMapPoint - clamp_offset + height_offset; }

  rt::Vector3 clamp_offset;
  rt::Vector3 height_offset;
  rt::Vector3 _minMapPoint;
  rt::Vector3 _maxMapPoint;
  rt::Quaternion _rotateQua = rt::Quaternion::identity();
  float initHeight = 40.0f;
  float _moveBoundarySpeed = 10.0f;
  float _screenOffset = 150.0f;
  rt::Vector3 _targetPoint;
  float minSize = 2.0f;
  float maxSize = 6.0f;
  std::shared_ptr<rt::Tween> tweenRoam;
  std::shared_ptr<rt::Tween> tweenMove;
  ACTION_FLOAT onCameraSizeChange;

 private:
  // The camera position from which p is seen in the screen centre.
  rt::Vector3 CalcCameraPos(const rt::Vector3& p) const;
  rt::Vector3 GroundUnder(const rt::Vector3& screenPoint);
  void MoveWorld(const rt::Vector3& delta, bool damping);
  void PlaceCamera(const rt::Vector3& position);
  void FocusMove(float duration, float size, ACTION callback, rt::Ease ease);
  void ComputeClampData();
  void ClampCamera();
  float CurrentSize();

  rt::Ref<rt::Camera> _camera;
  rt::Ref<rt::Camera> sceneCamera;
  rt::Ref<rt::Transform> _cameraTransform;
};
