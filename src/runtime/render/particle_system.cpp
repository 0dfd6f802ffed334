/*
 * Steps particles on the CPU through a frame hook that exists only between activation and
 * deactivation. Each step ages and moves the live particles, removes the expired ones and then
 * emits new ones through Emit, which also enforces the limit.
 */
#include "runtime/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/time.h"
#include "runtime/core/transform.h"

namespace rt {

// The hook is not copied, since it calls the other object; the copy gets its own when activated.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other), main_(other.main_), emission_(other.emission_), playing_(other.playing_) {}

ParticleSystem::~ParticleSystem() { StopStepping(); }

int ParticleSystem::GetParticles(std::vector<Particle>& buffer) const {
  const std::size_t n = std::min(buffer.size(), particles_.size());
  std::copy_n(particles_.begin(), n, buffer.begin());
  return static_cast<int>(n);
}

void ParticleSystem::SetParticles(const std::vector<Particle>& buffer, int size) {
  // A size of 10 with a buffer of 4 takes 4, and a negative size takes none.
  const int limit = std::min({size, static_cast<int>(buffer.size()), main_.maxParticles});
  particles_.assign(buffer.begin(), buffer.begin() + std::max(0, limit));
}

void ParticleSystem::Emit(int count) {
  auto object = gameObject();
  const auto transform = object ? object->transform() : Ref<Transform>();
  const Vector3 origin = transform ? transform->position() : Vector3();
  const Vector3 velocity = (transform ? transform->forward() : Vector3::forward()) * main_.startSpeed;
  // When the system is full, room is zero or less and the loop adds nothing.
  const int room = main_.maxParticles - particleCount();
  for (int i = 0; i < std::min(count, room); ++i) {
    particles_.push_back({origin, velocity, main_.startLifetime, main_.startLifetime});
  }
}

void ParticleSystem::Simulate(float deltaTime) {
  for (Particle& particle : particles_) {
    particle.remainingLifetime -= deltaTime;
    particle.position += particle.velocity * deltaTime;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
  if (!playing_ || !emission_.enabled || emission_.rateOverTime <= 0.0f) return;
  // At 10 per second and 0.016 s frames the carry grows by 0.16, so the seventh frame emits one
  // particle and keeps about 0.12.
  emission_carry_ += emission_.rateOverTime * deltaTime;
  const float whole = std::floor(emission_carry_);
  emission_carry_ -= whole;
  Emit(static_cast<int>(whole));
}

void ParticleSystem::HandleActivated() {
  Player* player = Player::Current();
  // A nonzero hook means stepping is already set up; a second one would run each frame twice.
  if (!player || hook_ != 0) return;
  hook_ = player->AddFrameHook(FramePhase::Animation, [this] { Simulate(Time::deltaTime()); });
}

void ParticleSystem::HandleDeactivated() { StopStepping(); }

void ParticleSystem::HandleDestroyed() { StopStepping(); }

void ParticleSystem::StopStepping() {
  Player* player = Player::Current();
  if (player && hook_ != 0) player->RemoveFrameHook(hook_);
  // Zeroed so that deactivation, destruction and the destructor can each call this without
  // removing the hook twice.
  hook_ = 0;
}

}  // namespace rt
