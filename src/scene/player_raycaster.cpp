/*
 * Sweeps the actor's bounding box toward the camera each frame and hands every collider it meets
 * to the BuildingTransparentManager. Update does its own setup on the first frame that has a main
 * camera; the collider, direction and layer mask found then serve the later sweeps.
 */
#include "scene/player_raycaster.h"

#include <span>

#include "runtime/core/camera.h"
#include "runtime/core/layer_mask.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"
#include "runtime/physics/physics.h"
#include "runtime/render/gizmos.h"
#include "scene/building_transparent_manager.h"

namespace Quillory {

// The sweep writes into this buffer, so its size caps the hits reported per frame at kHitCapacity.
void PlayerRaycaster::Start() { hits_.resize(kHitCapacity); }

void PlayerRaycaster::Update() {
  if (!inited) {
    const rt::Ref<rt::Camera> cam = rt::Camera::main();
    // inited stays false, so the setup is tried again next frame.
    if (!cam) return;
    m_collider = gameObject()->GetComponentInChildren<rt::Collider>().Weak();
    direction = -cam->transform()->forward();
    layermask = rt::LayerMask::GetMask({"build", "Default"});
    inited = true;
    return;
  }
  // The reference is weak: it is null when no collider was found and once the collider is
  // destroyed.
  if (!m_collider) return;
  const rt::Bounds bounds = m_collider->bounds();
  const int count = rt::Physics::BoxCastNonAlloc(bounds.center, bounds.extents, direction,
                                                 std::span(hits_), rt::Quaternion::identity(),
                                                 distance, layermask);
  const rt::Ref<BuildingTransparentManager> manager = BuildingTransparentManager::Instance();
  if (!manager) return;
  for (int i = 0; i < count; ++i) manager->SetHitCollider(hits_[static_cast<std::size_t>(i)].collider);
}

void PlayerRaycaster::OnDrawGizmos() {
  if (!m_collider) return;
  const rt::Vector3 center = m_collider->bounds().center;
  rt::Gizmos::DrawLine(center, center + direction * distance);
}

}  // namespace Quillory
