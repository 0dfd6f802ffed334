#include "ui/rotation_controller.h"

#include "runtime/core/time.h"

namespace Quillory {

void RotationController::Update() {
  if (!tr) return;
  const float dt = rt::Time::deltaTime();
  tr->Rotate(rt::Vector3(speedX * dt, speedY * dt, speedZ * dt));
}

}  // namespace Quillory
