#pragma once

#include "runtime/core/behaviour.h"
#include "runtime/core/transform.h"

namespace Quillory {

// Spins its object about its own axes at a constant rate.
class RotationController : public rt::Behaviour {
 public:
  // Degrees per second about the object's x, y and z axes.
  float speedX = 20.0f;
  float speedY = 30.0f;
  float speedZ = 40.0f;
  rt::Ref<rt::Transform> tr;

 protected:
  void Awake() override { tr = transform(); }
  void Update() override;
};

}  // namespace Quillory
