/*
 * Turns elapsed time into eased progress for a tween. Step, run per frame, and MoveInSequence, run
 * for a parent sequence, both start the tween when needed and hand a time to MoveTo, which finds
 * the pass, calls Apply, then the update callback and, at the end, Finish. Killing only marks the
 * tween and raises the left count. Callbacks may kill the tween, so killed_ is read again after
 * them.
 */
#include "runtime/tween/tween.h"

#include <cmath>
#include <limits>

namespace rt {

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease == Ease::Unset ? kDefaultEase : ease;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType loopType) {
  loops_ = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
  loop_type_ = loopType;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  delay_ = seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
  speed_based_ = speedBased;
  return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
  ignore_time_scale_ = ignoreTimeScale;
  return *this;
}

Tween& Tween::SetTimeScale(float scale) {
  time_scale_ = scale > 0.0f ? scale : 0.0f;
  return *this;
}

Tween& Tween::SetTarget(const Ref<Object>& target) {
  target_ = target.Weak();
  target_identity_ = target.get();
  if (target) guards_.push_back(target.Weak());
  return *this;
}

Tween& Tween::Guard(const Ref<Object>& object) {
  if (object) guards_.push_back(object.Weak());
  return *this;
}

Tween& Tween::OnUpdate(ACTION callback) {
  on_update_ = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(ACTION callback) {
  on_complete_.clear();
  if (callback) on_complete_.push_back(std::move(callback));
  return *this;
}

Tween& Tween::AddOnComplete(ACTION callback) {
  if (callback) on_complete_.push_back(std::move(callback));
  return *this;
}

Tween& Tween::OnKill(ACTION callback) {
  on_kill_ = std::move(callback);
  return *this;
}

Tween& Tween::Play() {
  if (!killed_) playing_ = true;
  return *this;
}

Tween& Tween::Pause() {
  playing_ = false;
  return *this;
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  if (complete && !complete_) {
    Complete();
    // Outside a sequence, Complete ends in Finish, which already kills and fires on_kill_; going
    // on would fire it twice.
    if (killed_) return;
  }
  KillSilently();
  Invoke(on_kill_);
}

void Tween::Complete() {
  if (killed_ || complete_) return;
  if (!GuardsAlive()) {
    KillSilently();
    return;
  }
  EnsureStarted();
  // Gives an endless tween a finite end, that of the pass under way: with 2 passes done, loops_
  // becomes 3.
  if (loops_ < 0) loops_ = completed_loops_ + 1;
  delay_elapsed_ = delay_;
  auto keep = shared_from_this();
  MoveTo(FullDuration());
}

bool Tween::IsTargeting(const Object* object) const {
  // The address alone could match a new object at a reused address, so the weak reference must
  // still yield it too.
  return object && target_identity_ == object && target_.get() == object;
}

bool Tween::Step(float deltaTime, float unscaledDeltaTime) {
  if (killed_) return false;
  if (!playing_) return true;
  if (!GuardsAlive()) {
    KillSilently();
    return false;
  }
  float step = (ignore_time_scale_ ? unscaledDeltaTime : deltaTime) * time_scale_;
  if (step < 0.0f) step = 0.0f;
  if (delay_elapsed_ < delay_) {
    delay_elapsed_ += step;
    if (delay_elapsed_ < delay_) return true;
    // Only time beyond the delay moves the tween: delay 0.5, 0.4 waited and a step of 0.25 leave
    // 0.15.
    step = delay_elapsed_ - delay_;
    delay_elapsed_ = delay_;
  }
  EnsureStarted();
  if (killed_) return false;
  MoveTo(elapsed_ + step);
  return !killed_;
}

void Tween::Start() {
  started_ = true;
  Startup();
}

void Tween::MoveTo(float time) {
  elapsed_ = time;
  const int last_pass = loops_ < 0 ? 0 : loops_ - 1;
  bool done = duration_ <= 0.0f || (loops_ >= 0 && elapsed_ >= FullDuration());
  int pass = last_pass;
  float linear = 1.0f;
  if (!done) {
    // With passes of 2 seconds, 2.5 is pass 1 at 0.25; Yoyo mirrors odd passes, giving t = 0.75.
    pass = elapsed_ < duration_ ? 0 : static_cast<int>(std::floor(elapsed_ / duration_));
    linear = (elapsed_ - static_cast<float>(pass) * duration_) / duration_;
    // Rounding in the division can reach the pass after the last just before the end.
    if (loops_ >= 0 && pass > last_pass) {
      pass = last_pass;
      linear = 1.0f;
    }
  }
  completed_loops_ = done ? (loops_ < 0 ? 1 : loops_) : pass;
  const float t = loop_type_ == LoopType::Yoyo && pass % 2 == 1 ? 1.0f - linear : linear;
  // The default ease skips the curve switch: most tweens take it, every frame.
  Apply(ease_ == kDefaultEase ? OutQuadValue(t) : EaseValue(ease_, t), t, pass);
  if (killed_) return;
  Invoke(on_update_);
  if (done && !killed_ && !complete_) Finish();
}

void Tween::MoveInSequence(float time) {
  if (killed_) return;
  const float local = time - delay_;
  // Before its own start the tween writes nothing; once started, an earlier time rewinds it to 0.
  if (local < 0.0f && !started_) return;
  if (!GuardsAlive()) {
    KillSilently();
    return;
  }
  EnsureStarted();
  const float full = FullDuration();
  MoveTo(local < 0.0f ? 0.0f : (local > full ? full : local));
}

bool Tween::EveryGuardAlive() const {
  for (const Ref<Object>& guard : guards_) {
    if (!guard) return false;
  }
  return true;
}

void Tween::Finish() {
  complete_ = true;
  auto keep = shared_from_this();
  // A copy, since a callback may change on_complete_ during the loop. In a sequence the tween then
  // stays unkilled, so it can be moved again.
  const std::vector<ACTION> callbacks = on_complete_;
  for (const ACTION& callback : callbacks) Invoke(callback);
  if (in_sequence_ || killed_) return;
  KillSilently();
  Invoke(on_kill_);
}

void Tween::InvokeCopy(const ACTION& callback) {
  // The callback may replace itself through a setter while running; the copy keeps it alive until
  // it returns.
  const ACTION copy = callback;
  copy();
}

}  // namespace rt
