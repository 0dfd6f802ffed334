/*
 * Moves and zooms the main camera over the map, by drag, edge roaming, focus moves and paths. Each
 * move first calls StopMoveCamera, so one movement runs at a time. SetCameraSize is the hub for
 * size changes: it updates both cameras, measures the view again and clamps the position. Movement
 * needs _cameraTransform, which SetCamera stores along with the camera.
 */
#include "scene/camera_move_logic_manager.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <string>
#include <utility>

#include "runtime/core/debug_log.h"
#include "runtime/core/object.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/screen.h"
#include "runtime/core/time.h"
#include "runtime/math/mathf.h"
#include "runtime/tween/path_tween.h"
#include "runtime/tween/tweens.h"
#include "ui/vector_helpers.h"

namespace {

constexpr float kGlideFactor = 0.3f;
constexpr float kLongestFocusMove = 2.5f;
constexpr float kFocusSecondsPerUnit = 0.18f;
constexpr float kFocusBaseSeconds = 0.7f;
constexpr float kFocusSizeSeconds = 1.8f;
constexpr float kClampFactor = 0.25f * 1.4142135f;
constexpr int kPathResolution = 10;
constexpr const char* kMainCameraName = "MainCamera";
constexpr const char* kSceneCameraName = "SceneCamera";

// The shortest text that reads back as the value.
std::string Text(float value) {
  // The shortest form of a float fits well within 32 characters, so the error code needs no check.
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof(buffer), value).ptr;
  return std::string(buffer, end);
}

}  // namespace

rt::Vector3 CameraMoveLogicManager::CalcCameraPos(const rt::Vector3& p) const {
  return Vector3Extensions::Flat(p, initHeight);
}

rt::Ref<rt::Camera> CameraMoveLogicManager::camera() {
  // The found camera is kept while it exists. The lookup fills only _camera and leaves
  // _cameraTransform as it was.
  if (_camera) return _camera;
  _camera = rt::Camera::main();
  if (_camera) return _camera;
  for (const auto& candidate : rt::Object::FindObjectsOfType<rt::Camera>()) {
    if (candidate->gameObject()->name() == kMainCameraName) {
      _camera = candidate;
      break;
    }
  }
  return _camera;
}

void CameraMoveLogicManager::SetCamera(const rt::Ref<rt::Camera>& value) {
  _camera = value;
  _cameraTransform = value ? value->transform() : nullptr;
}

rt::Ref<rt::Camera> CameraMoveLogicManager::SceneCamera() {
  rt::Ref<rt::Camera> main = camera();
  if (!sceneCamera && main) {
    rt::Ref<rt::Transform> child = main->transform()->Find(kSceneCameraName);
    if (child) sceneCamera = child->gameObject()->GetComponent<rt::Camera>();
    if (!sceneCamera) {
      rt::Debug::LogWarning(kNoSceneCameraWarning);
      sceneCamera = main;
    }
  }
  return sceneCamera;
}

rt::Vector3 CameraMoveLogicManager::GroundUnder(const rt::Vector3& screenPoint) {
  rt::Ref<rt::Camera> eye = camera();
  if (!eye) return {};
  // Takes the origin of the pixel's ray and flattens it to height 0; the ray is not followed to
  // where it would meet the ground.
  return Vector3Extensions::Flat(eye->ScreenPointToRay(screenPoint).origin, 0.0f);
}

rt::Vector3 CameraMoveLogicManager::ScreenToWorldDelta(const rt::Vector2& deltaPos) {
  // Subtracting the point under pixel (0, 0) cancels the camera's own position and leaves a pure
  // displacement.
  return GroundUnder({deltaPos.x, deltaPos.y, 0.0f}) - GroundUnder({0.0f, 0.0f, 0.0f});
}

rt::Vector3 CameraMoveLogicManager::GetRayCastPoint(const rt::Ray& ray) const {
  return Vector3Extensions::Flat(ray.origin, 0.0f);
}

void CameraMoveLogicManager::InitializeMoveCameraVariable(const rt::Ref<rt::Camera>& camera,
                                                          const rt::Vector3& position,
                                                          const rt::Vector3& minMapPoint,
                                                          const rt::Vector3& maxMapPoint) {
  SetCamera(camera);
  // Needs SetCamera first, since the conversion goes through camera(). ComputeClampData replaces
  // this value at the next size change.
  clamp_offset = ScreenToWorldDelta({static_cast<float>(rt::Screen::width()) / 2.0f,
                                     static_cast<float>(rt::Screen::height()) / 2.0f});
  _minMapPoint = minMapPoint;
  _maxMapPoint = maxMapPoint;
  if (!_cameraTransform) return;
  _cameraTransform->SetPosition(CalcCameraPos(position));
  // Only the yaw is kept, so RoamCamera can turn its steps to the camera's heading without tilting
  // them off the horizontal.
  _rotateQua = rt::Quaternion::Euler(0.0f, _cameraTransform->eulerAngles().y, 0.0f);
}

void CameraMoveLogicManager::SetCameraMinMaxSize(float min, float max) {
  minSize = min;
  maxSize = max;
}

void CameraMoveLogicManager::StopMoveCamera() {
  // Completing a move may run a callback that starts another: take each tween out first.
  if (auto glide = std::exchange(tweenRoam, nullptr)) glide->Kill(true);
  if (auto move = std::exchange(tweenMove, nullptr)) move->Kill(true);
  // Tweens not held in a field, such as the path started by MoveCameraAlongPath, are reached
  // through their target.
  if (_cameraTransform) rt::Tweens::Kill(_cameraTransform.get(), true);
  if (sceneCamera) rt::Tweens::Kill(sceneCamera.get(), true);
  if (_camera) rt::Tweens::Kill(_camera.get(), true);
}

void CameraMoveLogicManager::PlaceCamera(const rt::Vector3& position) {
  if (!_cameraTransform) return;
  _cameraTransform->SetPosition(CalcCameraPos(position));
  ClampCamera();
}

void CameraMoveLogicManager::MoveCamera(const rt::Vector2& deltaPos, bool damping) {
  rt::Vector3 delta = ScreenToWorldDelta(deltaPos);
  delta.y = 0.0f;
  MoveWorld(delta, damping);
}

void CameraMoveLogicManager::MoveWorld(const rt::Vector3& delta, bool damping) {
  StopMoveCamera();
  if (!_cameraTransform) return;
  if (!damping) {
    // Subtracting moves the camera against the drag, so the ground appears to follow the pointer.
    PlaceCamera(_cameraTransform->position() - delta);
    return;
  }
  const float distance = delta.magnitude();
  const float frameTime = rt::Time::deltaTime();
  // Without a distance or a frame time there is no velocity to glide on.
  if (distance == 0.0f || frameTime <= 0.0f) return;
  // A drag of 2 units in a 0.02 s frame starts the glide at 100 units per second. The value is
  // shared because the tween's getter and setter outlive this call and must work on the same
  // velocity.
  auto velocity = std::make_shared<rt::Vector3>(delta / frameTime);
  auto glide = rt::Tweens::To<rt::Vector3>(
      [velocity] { return *velocity; },
      [this, velocity](const rt::Vector3& v) {
        *velocity = v;
        // Velocity times this frame's time gives the step, and PlaceCamera clamps it, so a glide
        // cannot carry the camera past the map limits.
        if (_cameraTransform) PlaceCamera(_cameraTransform->position() - rt::Time::deltaTime() * v);
      },
      rt::Vector3::zero(), kGlideFactor * distance);
  glide->SetTimeScale(kGlideFactor * distance);
  glide->Guard(_cameraTransform);
  tweenRoam = glide;
}

rt::Vector3 CameraMoveLogicManager::RoamCamera(const rt::Vector3& input_position) {
  rt::Ref<rt::Camera> eye = camera();
  if (!eye) return {};
  const rt::Vector3 s = eye->WorldToScreenPoint(input_position);
  const float step = _moveBoundarySpeed * rt::Time::deltaTime();
  const float width = static_cast<float>(rt::Screen::width());
  const float height = static_cast<float>(rt::Screen::height());
  float x = 0.0f;
  float z = 0.0f;
  // The step is positive at the left edge because MoveWorld subtracts it, which sends the camera
  // left. The other three edges follow the same rule.
  if (s.x < _screenOffset) {
    x = step;
  } else if (s.x > width - _screenOffset) {
    x = -step;
  }
  if (s.y < _screenOffset) {
    z = step;
  } else if (s.y > height - _screenOffset) {
    z = -step;
  }
  // Away from the edges the delta is zero, yet the call still stops running moves and clamps the
  // position.
  MoveWorld(_rotateQua * rt::Vector3(x, 0.0f, z), false);
  // s was taken before the move, so this is the point now under the same pixel, not input_position
  // again.
  return Vector3Extensions::Flat(eye->ScreenPointToRay(s).origin, 0.0f);
}

float CameraMoveLogicManager::CurrentSize() {
  rt::Ref<rt::Camera> eye = camera();
  return eye ? eye->orthographicSize() : 0.0f;
}

void CameraMoveLogicManager::MoveCameraToLook(const rt::Vector3& targetPoint, bool isUpdate,
                                              float, float cameraSize, ACTION callback) {
  StopMoveCamera();
  _targetPoint = CalcCameraPos(targetPoint);
  // Zero selects minSize here, whereas MoveCameraToLook2 reads zero as keeping the current size.
  const float size = std::clamp(cameraSize == 0.0f ? minSize : cameraSize, minSize, maxSize);
  if (!isUpdate || !_cameraTransform) {
    FocusMove(0.0f, size, std::move(callback), rt::Ease::InOutCubic);
    return;
  }
  const float distance = (_targetPoint - _cameraTransform->position()).magnitude();
  const float range = maxSize - minSize;
  // An empty size range gives the size change no weight rather than a division by zero.
  const float sizeSeconds =
      range > 0.0f ? std::abs(size - CurrentSize()) / range * kFocusSizeSeconds + kFocusBaseSeconds
                   : kFocusBaseSeconds;
  // Travelling 5 units asks for 0.18 * 5 + 0.7 = 1.6 s, and 20 units would ask for 4.3 s but is
  // capped at 2.5 s. A size change across half the range asks for 0.5 * 1.8 + 0.7 = 1.6 s. The
  // longer of the two wins, so neither the travel nor the zoom is rushed.
  const float duration = std::max(
      std::min(kLongestFocusMove, kFocusSecondsPerUnit * distance + kFocusBaseSeconds),
      sizeSeconds);
  rt::Debug::Log("#### newDuration is " + Text(duration) + ", distance " + Text(distance) +
                 ", position " + targetPoint.ToString());
  FocusMove(duration, size, std::move(callback), rt::Ease::InOutCubic);
}

void CameraMoveLogicManager::MoveCameraToLook2(const rt::Vector3& targetPoint, float duration,
                                               float cameraSize, ACTION callback, bool liner) {
  StopMoveCamera();
  _targetPoint = CalcCameraPos(targetPoint);
  const float size =
      cameraSize == 0.0f ? CurrentSize() : std::clamp(cameraSize, minSize, maxSize);
  FocusMove(duration, size, std::move(callback), liner ? rt::Ease::Linear : rt::Ease::InOutCubic);
}

void CameraMoveLogicManager::FocusMove(float duration, float size, ACTION callback,
                                       rt::Ease ease) {
  if (!_cameraTransform) {
    // The callback runs even without a camera, so a caller waiting on the move still continues.
    if (callback) callback();
    return;
  }
  if (duration <= 0.0f) {
    // Position comes before size because SetCameraSize ends by clamping the position against the
    // limits for the new size.
    _cameraTransform->SetPosition(_targetPoint);
    SetCameraSize(size, false);
    if (callback) callback();
    return;
  }
  // Start and target are copied because the tween runs on after this call, while _targetPoint is
  // overwritten by the next focus move.
  const rt::Vector3 start = _cameraTransform->position();
  const rt::Vector3 target = _targetPoint;
  const float startSize = CurrentSize();
  auto progress = std::make_shared<float>(0.0f);
  // One progress value from 0 to 1 drives position and size together, so both share the easing and
  // finish at the same time.
  auto move = rt::Tweens::To<float>(
      [progress] { return *progress; },
      [this, progress, start, target, startSize, size](float t) {
        *progress = t;
        if (!_cameraTransform) return;
        _cameraTransform->SetPosition(rt::Vector3::LerpUnclamped(start, target, t));
        SetCameraSize(rt::Mathf::LerpUnclamped(startSize, size, t), false);
      },
      1.0f, duration);
  move->SetEase(ease);
  move->Guard(_cameraTransform);
  if (callback) move->OnComplete(std::move(callback));
  tweenMove = move;
}

void CameraMoveLogicManager::MoveCameraAlongPath(std::vector<rt::Vector3>& wayPoints,
                                                 float duration, ACTION callback) {
  StopMoveCamera();
  // Rewrites the caller's own points to camera positions, even when there is no camera transform
  // to move.
  for (rt::Vector3& point : wayPoints) point = CalcCameraPos(point);
  if (!_cameraTransform) return;
  auto path = rt::PathTween::Start(_cameraTransform, wayPoints, duration,
                                   rt::PathType::CatmullRom, kPathResolution);
  path->SetEase(rt::Ease::Linear);
  if (callback) path->OnComplete(std::move(callback));
}

void CameraMoveLogicManager::SetCameraSize(float size, bool clamp) {
  if (clamp) size = std::clamp(size, minSize, maxSize);
  rt::Ref<rt::Camera> main = camera();
  if (!main) return;
  main->SetOrthographicSize(size);
  // Both cameras must have the new size before ComputeClampData measures the view, and ClampCamera
  // must come after that to use the fresh margins.
  if (rt::Ref<rt::Camera> scene = SceneCamera()) scene->SetOrthographicSize(size);
  ComputeClampData();
  ClampCamera();
  // Listeners are told last, with the size read back from the camera and the position already
  // clamped.
  if (onCameraSizeChange) onCameraSizeChange(main->orthographicSize());
}

void CameraMoveLogicManager::ZoomCamera(float scale) {
  // scale is added, not multiplied: size 5 with scale -1 becomes 4, if the limits allow it.
  SetCameraSize(std::clamp(CurrentSize() + scale, minSize, maxSize), false);
}

void CameraMoveLogicManager::ComputeClampData() {
  rt::Ref<rt::Camera> eye = camera();
  if (!eye) return;
  const float w = eye->pixelWidth();
  const float h = eye->pixelHeight();
  const rt::Vector3 g0 = GroundUnder({0.0f, 0.0f, 0.0f});
  const rt::Vector3 g1 = GroundUnder({w, h, 0.0f});
  const rt::Vector3 g2 = GroundUnder({0.0f, h, 0.0f});
  // Adds the ground lengths of the view's left and top edges and takes about 0.354 of the sum;
  // lengths of 10 and 20 give a margin near 10.6 on both x and z.
  const float k = ((g0 - g2).magnitude() + (g2 - g1).magnitude()) * kClampFactor;
  clamp_offset = {k, 0.0f, k};
  const float y = eye->transform()->position().y;
  height_offset = {y, 0.0f, -y};
}

void CameraMoveLogicManager::ClampCamera() {
  if (!_cameraTransform) return;
  const rt::Vector3 min = Min();
  const rt::Vector3 max = Max();
  rt::Vector3 position = _cameraTransform->position();
  // std::clamp requires the low bound not to exceed the high one. When the margins leave no room,
  // the camera is centred instead: min 8 and max 4 give 6.
  position.x = min.x < max.x ? std::clamp(position.x, min.x, max.x) : (min.x + max.x) / 2.0f;
  position.z = min.z < max.z ? std::clamp(position.z, min.z, max.z) : (min.z + max.z) / 2.0f;
  _cameraTransform->SetPosition(position);
}
