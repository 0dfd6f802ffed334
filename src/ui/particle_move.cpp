/*
 * Copies the particles out of the system each frame, moves the strays in viewport space and writes
 * the batch back. Positions go through the camera and back with their viewport depth kept, so a
 * wrapped particle stays as far in front of the camera as it was. The gizmo outlines the same
 * rectangle at this object's depth.
 */
#include "ui/particle_move.h"

#include "runtime/core/runtime_platform.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"
#include "runtime/math/mathf.h"
#include "runtime/render/gizmos.h"
#include "ui/gizmos_helper.h"

namespace {

constexpr float kMargin = 0.01f;

bool Outside(float value, float low, float high) {
  return value > high + kMargin || value < low - kMargin;
}

}  // namespace

void ParticleMove::Start() {
  parSys = gameObject()->GetComponent<rt::ParticleSystem>();
  maxParCount = parSys ? parSys->particleCount() : 0;
  particles.assign(static_cast<std::size_t>(maxParCount), rt::Particle());
}

void ParticleMove::HandleParticles() {
  if (!parSys || !cam || viewRect.width <= 0.0f || viewRect.height <= 0.0f) return;
  const bool editor = rt::PlayedPlatform() == rt::RuntimePlatform::Editor;
  const int n = parSys->GetParticles(particles);
  for (int i = 0; i < n; ++i) {
    rt::Particle& particle = particles[static_cast<std::size_t>(i)];
    const rt::Vector3 p = cam->WorldToViewportPoint(particle.position);
    float x = p.x;
    float y = p.y;
    bool wrapped = false;
    if (Outside(p.x, viewRect.xMin(), viewRect.xMax())) {
      x = rt::Mathf::Repeat(p.x, viewRect.width) + viewRect.xMin();
      wrapped = true;
    }
    if (Outside(p.y, viewRect.yMin(), viewRect.yMax())) {
      y = rt::Mathf::Repeat(p.y, viewRect.height) + viewRect.yMin();
      // The height as a fraction of the rectangle sets the time left: a quarter of the way up with
      // a start lifetime of 4 leaves 1.
      particle.remainingLifetime =
          (y - viewRect.yMin()) / (viewRect.yMax() - viewRect.yMin()) * particle.startLifetime;
      wrapped = true;
    }
    // An unwrapped particle keeps its exact position, without the rounding of a trip through the
    // camera.
    if (!wrapped) continue;
    particle.position = cam->ViewportToWorldPoint(rt::Vector3(x, y, p.z));
    if (editor) rt::Gizmos::DrawLine(transform()->position(), particle.position);
  }
  // Only the first n entries belong to this frame; the reused buffer can hold older ones after
  // them.
  parSys->SetParticles(particles, n);
}

void ParticleMove::OnDrawGizmos() {
  if (!cam) return;
  // Viewport corners need a depth to become world points, and under a perspective camera the
  // rectangle's world size grows with it.
  const float depth = cam->WorldToViewportPoint(transform()->position()).z;
  const rt::Vector3 low =
      cam->ViewportToWorldPoint(rt::Vector3(viewRect.xMin(), viewRect.yMin(), depth));
  const rt::Vector3 high =
      cam->ViewportToWorldPoint(rt::Vector3(viewRect.xMax(), viewRect.yMax(), depth));
  GizmosUtils::GizmosExtension::DrawRect(rt::Rect::MinMaxRect(low.x, low.y, high.x, high.y),
                                         low.z);
}
