/*
 * Samples the pointer for one frame and turns it into a ground offset and a picked hit. Reset has
 * to run before Check, which reads the mousePosition and screenDelta that Reset stores. Reset
 * leaves the previous pick in place, so IsHitGround and the hit getters describe the last Check,
 * not the last Reset.
 */
#include "scene/custom_input.h"

#include <algorithm>
#include <span>
#include <vector>

#include "runtime/core/layer_mask.h"
#include "runtime/core/object.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/touch_input.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/physics.h"
#include "ui/vector_helpers.h"

namespace {

// Screen coordinates handed to the camera stay within what a 16-bit screen can hold.
float ClampScreen(float value) { return std::clamp(value, -32768.0f, 32767.0f); }

}  // namespace

CustomInput::CustomInput() : GROUND_LAYER(rt::LayerMask::NameToLayer("ground")) {}

void CustomInput::Reset(const rt::Vector2& orgScreenPos) {
  progress = 0.0f;
  press = false;
  drag = false;
  down = rt::TouchInput::GetMouseButtonDown();
  // True in each frame in which the button is not held, not only in the one where it is let go.
  up = !rt::TouchInput::GetMouseButton();
  const rt::Vector3& pointer = rt::TouchInput::mousePosition();
  mousePosition = {pointer.x, pointer.y};
  screenDelta = mousePosition - orgScreenPos;
  scale = 0.0f;
}

rt::Ref<rt::Camera> CustomInput::GetCamera() {
  if (camera) return camera;
  camera = rt::Camera::main();
  if (camera) return camera;
  const auto cameras = rt::Object::FindObjectsOfType<rt::Camera>();
  if (!cameras.empty()) camera = cameras.front();
  return camera;
}

void CustomInput::Check() {
  rt::Ref<rt::Camera> eye = GetCamera();
  if (!eye) {
    worldDelta = {};
    hitCount = 0;
    hit = emptyHitInfo;
    return;
  }
  if (screenDelta.x == 0.0f && screenDelta.y == 0.0f) {
    worldDelta = {};
  } else {
    const rt::Vector3 w0 = eye->ScreenToWorldPoint({0.0f, 0.0f, 0.0f});
    const rt::Vector3 w1 =
        eye->ScreenToWorldPoint({ClampScreen(screenDelta.x), ClampScreen(screenDelta.y), 0.0f});
    worldDelta = Vector3Extensions::Flat(w1, 0.0f) - Vector3Extensions::Flat(w0, 0.0f);
  }
  // Gives back the orgScreenPos passed to Reset: pointer (120, 80) with origin (100, 50) has the
  // delta (20, 30), so the ray goes through (100, 50) and not through the pointer.
  const rt::Vector2 anchor = mousePosition - screenDelta;
  ray = eye->ScreenPointToRay({ClampScreen(anchor.x), ClampScreen(anchor.y), 0.0f});
  hitCount = rt::Physics::RaycastNonAlloc(ray, std::span<rt::RaycastHit>(hits), maxDistance);
  if (hitCount == 0) {
    hit = emptyHitInfo;
    return;
  }
  // Entries from hitCount on may be left from an earlier cast, so they stay out of the sort.
  std::sort(hits.begin(), hits.begin() + hitCount, sortStratagy);
  // Ground in first place yields to the hit sorted after it; ground that is the sole hit is kept.
  hit = hitCount > 1 && sortStratagy.IsGround(hits[0]) ? hits[1] : hits[0];
}

bool CustomInput::IsHitGround() const {
  return hit.collider && hit.collider->gameObject()->layer() == GROUND_LAYER;
}
