#pragma once

#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/camera.h"
#include "runtime/math/rect.h"
#include "runtime/math/vector2.h"
#include "runtime/render/particle_system.h"

// Keeps the particles of its object's particle system inside a rectangle of a camera's
// viewport: a particle that leaves it by more than 0.01 re-enters from the other side, and one
// wrapped vertically lives on in proportion to its new height in the rectangle.
class ParticleMove : public rt::Behaviour {
 public:
  // Each frame; nothing without a particle system, a camera or a rectangle of some area.
  void HandleParticles();

  rt::Ref<rt::ParticleSystem> parSys;
  // Made at start with room for the particles alive then, and reused every frame.
  std::vector<rt::Particle> particles;
  int maxParCount = 0;
  // Kept for the scripts; the mover does not read it.
  rt::Vector2 boarder;
  rt::Ref<rt::Camera> cam;
  // In cam's viewport coordinates (0 to 1).
  rt::Rect viewRect;

 protected:
  void Start() override;
  void Update() override { HandleParticles(); }
  void OnDrawGizmos() override;
};
