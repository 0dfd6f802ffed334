/*
 * Runs child tweens on one timeline. The building methods all place children through Add, which
 * also extends the duration; Apply then turns the eased progress into a time and gives each child
 * its own offset, in insertion order.
 */
#include "runtime/tween/sequence.h"

#include <algorithm>
#include <stdexcept>

namespace rt {
namespace {

// A zero-length step of a sequence that only runs its completion callback.
class CallbackStep final : public Tween {
 public:
  CallbackStep() : Tween(0.0f) {}

 protected:
  void Apply(float, float, int) override {}
};

}  // namespace

Sequence& Sequence::Append(const std::shared_ptr<Tween>& tween) {
  Add(Duration(), tween);
  return *this;
}

Sequence& Sequence::Join(const std::shared_ptr<Tween>& tween) {
  Add(last_start_, tween);
  return *this;
}

Sequence& Sequence::Insert(float atTime, const std::shared_ptr<Tween>& tween) {
  Add(atTime > 0.0f ? atTime : 0.0f, tween);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // Only the duration grows; last_start_ stays, so a following Join still lines up with the
  // previous tween.
  if (seconds > 0.0f) SetDuration(Duration() + seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(ACTION callback) {
  auto step = std::make_shared<CallbackStep>();
  step->OnComplete(std::move(callback));
  Add(Duration(), step);
  return *this;
}

void Sequence::Add(float start, const std::shared_ptr<Tween>& tween) {
  if (!tween || tween.get() == this || tween->in_sequence_ || tween->killed_)
    throw std::invalid_argument("Sequence: a tween joins one sequence, once, while active");
  tween->in_sequence_ = true;
  ++left_;
  if (tween->loops_ < 0) tween->loops_ = 1;
  last_start_ = start;
  entries_.push_back({start, tween});
  // A child at 1 with delay 0.5 and length 2 extends the sequence to at least 3.5.
  SetDuration(std::max(Duration(), start + tween->delay_ + tween->FullDuration()));
}

void Sequence::Apply(float easedProgress, float, int pass) {
  if (pass != current_pass_) {
    current_pass_ = pass;
    // Lets the children run again in the new pass.
    for (Entry& entry : entries_) entry.tween->complete_ = false;
  }
  const float time = easedProgress * Duration();
  // Keeps the sequence alive if a child's callback drops the last other reference.
  auto keep = shared_from_this();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const std::shared_ptr<Tween> child = entries_[i].tween;
    child->MoveInSequence(time - entries_[i].start);
    if (child->killed_) {
      KillSilently();
      return;
    }
    if (!IsActive()) return;
  }
}

}  // namespace rt
