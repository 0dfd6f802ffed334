#pragma once

#include <memory>

namespace rt {

// The virtual mixer's clock: seconds of sound played since it was first asked for, advanced by
// each frame's unscaled time before anything else of the frame runs. No sound is output; a
// sound's position is read against this clock, so nothing is done per sound per frame. One
// clock per running player. Main thread only.
class AudioMixerClock {
 public:
  // The running player's clock, made and hooked into its frames on first use. Throws
  // std::logic_error when no player runs.
  static std::shared_ptr<const AudioMixerClock> Current();

  double now() const { return now_; }

 private:
  double now_ = 0.0;
};

}  // namespace rt
