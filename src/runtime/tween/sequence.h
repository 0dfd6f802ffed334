#pragma once

#include <memory>
#include <vector>

#include "runtime/tween/tween.h"

namespace rt {

// Tweens laid out on one timeline and run as one tween. A tween put in a sequence leaves the
// active list and runs only through the sequence (an endless one runs one pass); each starts
// (reads its start value) when the timeline first reaches it. The timeline is linear unless an
// ease is set. A child whose guarded object is destroyed kills the whole sequence silently.
class Sequence final : public Tween {
 public:
  Sequence() : Tween(0.0f) { SetEase(Ease::Linear); }

  // After everything already in the sequence.
  Sequence& Append(const std::shared_ptr<Tween>& tween);
  // At the same time as the tween appended (or joined) last.
  Sequence& Join(const std::shared_ptr<Tween>& tween);
  Sequence& Insert(float atTime, const std::shared_ptr<Tween>& tween);
  Sequence& AppendInterval(float seconds);
  // Runs callback when the timeline reaches the end of what is in the sequence so far.
  Sequence& AppendCallback(ACTION callback);

 protected:
  void Apply(float easedProgress, float linearProgress, int pass) override;

 private:
  struct Entry {
    float start;
    std::shared_ptr<Tween> tween;
  };
  void Add(float start, const std::shared_ptr<Tween>& tween);

  std::vector<Entry> entries_;
  float last_start_ = 0.0f;
  int current_pass_ = 0;
};

}  // namespace rt
