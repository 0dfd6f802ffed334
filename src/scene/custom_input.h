#pragma once

#include <array>

#include "runtime/core/camera.h"
#include "runtime/math/ray.h"
#include "runtime/math/vector2.h"
#include "runtime/math/vector3.h"
#include "runtime/physics/raycast_hit.h"
#include "scene/raycast_hit_sorter.h"

// The pointer sample of one frame that the gesture recogniser hands to every listener: the press
// flags, the pointer position and its offset from the gesture's anchor, the pinch amount, and
// what the pick ray through the anchor met.
class CustomInput {
 public:
  static constexpr float maxDistance = 200.0f;
  static constexpr int kHitCapacity = 10;

  CustomInput();

  // Starts a frame: flags cleared, the primary button's state and the pointer position read,
  // screenDelta measured from orgScreenPos.
  void Reset(const rt::Vector2& orgScreenPos);
  // Converts screenDelta to a ground delta and picks along the ray through the anchor.
  void Check();

  bool IsHitGround() const;
  int GetHitCount() const { return hitCount; }
  // The sorted hit at index, 0 <= index < GetHitCount().
  const rt::RaycastHit& GetHitInfo(int index) const { return hits.at(index); }

  // The camera set while it exists; else the main camera, else the first camera (remembered).
  rt::Ref<rt::Camera> GetCamera();
  void SetCamera(const rt::Ref<rt::Camera>& value) { camera = value; }

  int GROUND_LAYER;
  bool up = false;
  bool down = false;
  bool press = false;
  bool drag = false;
  float progress = 0.0f;
  float scale = 0.0f;
  rt::Vector3 worldDelta;
  rt::Vector2 screenDelta;
  rt::Ray ray;
  std::array<rt::RaycastHit, kHitCapacity> hits;
  int hitCount = 0;
  rt::RaycastHit hit;
  rt::Vector2 mousePosition;
  rt::Ref<rt::Camera> camera;
  rt::RaycastHit emptyHitInfo;
  RaycastHitSorter sortStratagy;
};
