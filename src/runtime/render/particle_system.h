#pragma once

#include "runtime/core/component.h"
#include "runtime/math/color.h"

namespace rt {

// Emits particles while it plays. Holds the modules the host sets: the main module's start
// colour and the emission rate over time (particles per second).
class ParticleSystem : public Component {
 public:
  struct MainModule {
    Color startColor = Color::white();
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;
  };

  MainModule& main() { return main_; }
  const MainModule& main() const { return main_; }
  EmissionModule& emission() { return emission_; }
  const EmissionModule& emission() const { return emission_; }

  bool isPlaying() const { return playing_; }
  void Play() { playing_ = true; }
  void Stop() { playing_ = false; }

 private:
  MainModule main_;
  EmissionModule emission_;
  bool playing_ = false;
};

}  // namespace rt
