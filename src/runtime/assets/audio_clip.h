#pragma once

#include <string>

#include "runtime/core/object.h"

namespace rt {

// What the audio players need to know of a sound: samples per channel, sample rate and
// channels.
class AudioClip final : public Object {
 public:
  AudioClip(std::string name, long samples, int frequency, int channels)
      : Object(std::move(name)), samples_(samples), frequency_(frequency), channels_(channels) {}

  // Seconds; 0 without a sample rate.
  float length() const {
    return frequency_ > 0 ? static_cast<float>(static_cast<double>(samples_) / frequency_) : 0.0f;
  }
  long samples() const { return samples_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }

 private:
  long samples_;
  int frequency_;
  int channels_;
};

}  // namespace rt
