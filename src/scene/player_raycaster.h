#pragma once

#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/math/vector3.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/raycast_hit.h"

namespace Quillory {

// The occlusion probe on an actor: each frame it sweeps the actor's bounds toward the camera and
// reports the buildings it meets to BuildingTransparentManager, which fades them.
class PlayerRaycaster : public rt::Behaviour {
 public:
  static constexpr int kHitCapacity = 5;

  rt::Ref<rt::Collider> m_collider;
  // Toward the camera.
  rt::Vector3 direction;
  float distance = 5.0f;
  bool inited = false;
  int layermask = 0;

 protected:
  void Start() override;
  // Sets up once a main camera exists (and does nothing else that frame), then probes.
  void Update() override;
  void OnDrawGizmos() override;

 private:
  std::vector<rt::RaycastHit> hits_;
};

}  // namespace Quillory
