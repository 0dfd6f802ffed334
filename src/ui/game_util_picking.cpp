#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "runtime/core/screen.h"
#include "runtime/core/transform.h"
#include "runtime/physics/box_collider.h"
#include "runtime/physics/physics.h"
#include "runtime/ui/event_system.h"
#include "ui/game_util.h"
#include "ui/vector_helpers.h"

namespace Quillory {
namespace {

// Height above pos, along the view axis, that CastBounds casts from.
constexpr float kCastHeight = 40.0f;

bool RaycastFromMainCamera(const rt::Vector3& screen, rt::Vector3* point) {
  rt::Ref<rt::Camera> camera = rt::Camera::main();
  if (!camera) return false;
  rt::RaycastHit hit;
  if (!rt::Physics::Raycast(camera->ScreenPointToRay(screen), &hit)) return false;
  *point = hit.point;
  return true;
}

// The UI hits of the last CurrentRaycastObject, made on first use and emptied after each.
std::unique_ptr<std::vector<rt::RaycastResult>> m_RaycastLis;

}  // namespace

rt::Ref<rt::SceneObject> GameUtil::CurrentRaycastObject() {
  if (!m_RaycastLis) m_RaycastLis = std::make_unique<std::vector<rt::RaycastResult>>();
  rt::Ref<rt::EventSystem> events = rt::EventSystem::current();
  if (!events || !events->IsPointerOverGameObject()) return nullptr;
  auto pointer = events->GetPointerEventData(rt::EventSystem::kMousePointerId);
  if (!pointer) return nullptr;
  *m_RaycastLis = events->RaycastAll(pointer->position);
  rt::Ref<rt::SceneObject> top = m_RaycastLis->empty() ? nullptr : m_RaycastLis->front().gameObject;
  m_RaycastLis->clear();
  return top;
}

rt::Vector3 GameUtil::GetHitPosOnGround(const rt::Vector3& screen) {
  constexpr float kMiss = -std::numeric_limits<float>::infinity();
  rt::Vector3 point(kMiss, kMiss, kMiss);
  RaycastFromMainCamera(screen, &point);
  return point;
}

rt::Vector3 GameUtil::GetScreenCenterPositionW() {
  rt::Vector3 point;
  RaycastFromMainCamera({static_cast<float>(rt::Screen::width() / 2),
                         static_cast<float>(rt::Screen::height() / 2), 0.0f},
                        &point);
  return point;
}

bool GameUtil::CastBounds(const rt::Ref<rt::SceneObject>& go, const rt::Vector3& pos, bool) {
  if (!go) return false;
  const auto colliders = go->GetComponents<rt::BoxCollider>();
  if (colliders.empty()) return false;
  rt::Ref<rt::Transform> transform = go->transform();
  rt::Bounds united;
  bool first = true;
  for (const auto& collider : colliders) {
    const rt::Vector3 size = transform->TransformVector(collider->size());
    const rt::Bounds box(transform->TransformPoint(collider->center()),
                         {std::abs(size.x), std::abs(size.y), std::abs(size.z)});
    if (first) {
      united = box;
      first = false;
    } else {
      united.Encapsulate(box);
    }
  }
  // From at or above the cast height the ray towards Flat(pos, 40) would point up or nowhere:
  // start as far above pos instead, so the ray still goes down the view axis through pos.
  const rt::Vector3 origin =
      Vector3Extensions::Flat(pos, pos.y < kCastHeight ? kCastHeight : pos.y + kCastHeight);
  return united.IntersectRay(origin, (pos - origin).normalized());
}

bool GameUtil::CheckInScreen(const rt::Bounds& bounds, const rt::Ref<rt::Camera>& camera) {
  if (!camera) return false;
  return rt::Camera::TestPlanesAABB(camera->CalculateFrustumPlanes(), bounds);
}

}  // namespace Quillory
