#pragma once

#include <cstdint>
#include <string>

#include "runtime/core/object.h"

namespace rt {

// What the video players need to know of a video: frames, frame rate, picture size and audio
// tracks.
class VideoClip final : public Object {
 public:
  struct Description {
    std::uint64_t frameCount = 0;
    double frameRate = 0.0;
    int width = 0;
    int height = 0;
    int audioTrackCount = 0;
  };

  VideoClip(std::string name, const Description& description)
      : Object(std::move(name)), description_(description) {}

  // Seconds; 0 without a frame rate.
  double length() const {
    return description_.frameRate > 0.0
               ? static_cast<double>(description_.frameCount) / description_.frameRate
               : 0.0;
  }
  std::uint64_t frameCount() const { return description_.frameCount; }
  double frameRate() const { return description_.frameRate; }
  int width() const { return description_.width; }
  int height() const { return description_.height; }
  int audioTrackCount() const { return description_.audioTrackCount; }

 private:
  Description description_;
};

}  // namespace rt
