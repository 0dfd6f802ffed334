#pragma once

#include <cstdint>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/math/color.h"
#include "runtime/math/vector3.h"

namespace rt {

// One live particle: where it is (world space), how it moves, and its life in seconds.
struct Particle {
  Vector3 position;
  Vector3 velocity;
  float startLifetime = 0.0f;
  float remainingLifetime = 0.0f;
};

// Emits particles while it plays and moves its live ones each frame (the Animation phase,
// while its object is active): every particle ages by the frame time and moves by its velocity,
// those whose remaining lifetime ran out go, then the emission adds rateOverTime particles per
// second (fractions carried to the next frame) at the object's position, moving along its
// forward axis at startSpeed, up to maxParticles. Stopping ends the emission; the live
// particles still age.
class ParticleSystem : public Component {
 public:
  struct MainModule {
    Color startColor = Color::white();
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    int maxParticles = 1000;
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;
  };

  ParticleSystem() = default;
  // The copy has the same modules and no live particles.
  ParticleSystem(const ParticleSystem& other);
  ~ParticleSystem() override;

  MainModule& main() { return main_; }
  const MainModule& main() const { return main_; }
  EmissionModule& emission() { return emission_; }
  const EmissionModule& emission() const { return emission_; }

  bool isPlaying() const { return playing_; }
  void Play() { playing_ = true; }
  void Stop() { playing_ = false; }

  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Copies the live particles into buffer, as many as it holds; returns how many it copied.
  int GetParticles(std::vector<Particle>& buffer) const;
  // The first size particles of buffer (at most its length and maxParticles) become the live
  // particles.
  void SetParticles(const std::vector<Particle>& buffer, int size);
  // Adds count particles now, as the emission makes them.
  void Emit(int count);
  // One frame of deltaTime seconds, as described above.
  void Simulate(float deltaTime);

 protected:
  void HandleActivated() override;
  void HandleDeactivated() override;
  void HandleDestroyed() override;

 private:
  void StopStepping();

  MainModule main_;
  EmissionModule emission_;
  bool playing_ = false;
  float emission_carry_ = 0.0f;
  std::vector<Particle> particles_;
  std::uint64_t hook_ = 0;
};

}  // namespace rt
