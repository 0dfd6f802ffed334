#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "runtime/core/actions.h"
#include "runtime/core/object.h"
#include "runtime/tween/ease.h"

namespace rt {

class Sequence;

// One animation over time: a tweener moving one value, or a sequence of them. A tween is made
// active and playing (unless told not to autoplay), waits its delay, then runs its loops; it is
// killed once complete. Settings return the tween so they chain. Callbacks may create, complete
// or kill any tween, this one included. A tween guards the objects it writes: once one of them is
// destroyed the tween is killed silently, with no further write and no callback. Main thread
// only; stepped once per frame by Tweens::Update.
class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  Tween& SetEase(Ease ease);
  // loops < 0 loops forever; 0 counts as 1.
  Tween& SetLoops(int loops, LoopType loopType = LoopType::Restart);
  Tween& SetDelay(float seconds);
  // Reads the duration as a speed in units per second (a tweener's distance decides the time);
  // a speed of 0 or less completes at once.
  Tween& SetSpeedBased(bool speedBased = true);
  // With ignoreTimeScale the tween follows unscaled frame time.
  Tween& SetUpdate(bool ignoreTimeScale);
  // This tween's own speed factor on top of the frame time; negative counts as 0.
  Tween& SetTimeScale(float scale);
  // The object Tweens::Kill(target) finds this tween by; it is also guarded.
  Tween& SetTarget(const Ref<Object>& target);
  // Another object whose destruction kills this tween silently.
  Tween& Guard(const Ref<Object>& object);

  // After every step that moved the tween.
  Tween& OnUpdate(ACTION callback);
  // Replaces the completion callbacks with this one; AddOnComplete keeps the earlier ones.
  Tween& OnComplete(ACTION callback);
  Tween& AddOnComplete(ACTION callback);
  // When the tween is killed, after completion or not.
  Tween& OnKill(ACTION callback);

  // Starts a tween made without autoplay or paused; no effect on a killed tween.
  Tween& Play();
  Tween& Pause();
  // Stops the tween for good; with complete it first jumps to its end and completes.
  void Kill(bool complete = false);
  // Jumps to the end (the end of the first pass for an endless tween) and completes.
  void Complete();

  bool IsActive() const { return !killed_; }
  bool IsPlaying() const { return !killed_ && playing_; }
  bool IsComplete() const { return complete_; }
  // Seconds of one pass (once started, for a speed-based tween).
  float Duration() const { return duration_; }
  float Delay() const { return delay_; }
  int Loops() const { return loops_; }
  LoopType loopType() const { return loop_type_; }
  Ease ease() const { return ease_; }
  int CompletedLoops() const { return completed_loops_; }
  // Seconds run since the delay ended, over all passes.
  float Elapsed() const { return elapsed_; }
  bool ignoresTimeScale() const { return ignore_time_scale_; }
  bool IsTargeting(const Object* object) const;
  bool InSequence() const { return in_sequence_; }
  // How many tweens have been killed or moved into a sequence so far: the active list sweeps
  // only when this has changed.
  static std::uint64_t LeftCount() { return left_; }

 protected:
  explicit Tween(float duration) : duration_(duration) {}

  // Reads start values once the delay is over; a speed-based tweener sets its duration here.
  virtual void Startup() {}
  // Writes the state at progress (eased 0..1 within the pass) of pass number pass.
  virtual void Apply(float easedProgress, float linearProgress, int pass) = 0;
  // Distance the tween covers in one pass, for speed-based durations.
  virtual float Distance() const { return 0.0f; }

  void SetDuration(float seconds) { duration_ = seconds; }
  bool speedBased() const { return speed_based_; }

 private:
  friend class Sequence;
  friend class Tweens;

  // Advances by the frame's seconds; returns false once the tween is over.
  bool Step(float deltaTime, float unscaledDeltaTime);
  // Moves to time seconds after the delay; fires update and, on reaching the end, completion.
  void MoveTo(float time);
  // Moves inside a sequence to time seconds from the tween's own start (delay included).
  void MoveInSequence(float time);
  void EnsureStarted() {
    if (!started_) Start();
  }
  void Start();
  bool GuardsAlive() const { return guards_.empty() || EveryGuardAlive(); }
  bool EveryGuardAlive() const;
  float FullDuration() const {
    if (duration_ <= 0.0f) return 0.0f;
    if (loops_ < 0) return std::numeric_limits<float>::infinity();
    return duration_ * static_cast<float>(loops_);
  }
  void Finish();
  void Invoke(const ACTION& callback) {
    if (callback) InvokeCopy(callback);
  }
  static void InvokeCopy(const ACTION& callback);
  // Marks the tween killed, without callbacks; the active list drops it at its next sweep.
  void KillSilently() {
    killed_ = true;
    ++left_;
  }

  static inline std::uint64_t left_ = 0;

  float duration_;
  float delay_ = 0.0f;
  float delay_elapsed_ = 0.0f;
  float elapsed_ = 0.0f;
  float time_scale_ = 1.0f;
  int loops_ = 1;
  int completed_loops_ = 0;
  LoopType loop_type_ = LoopType::Restart;
  Ease ease_ = kDefaultEase;
  bool ignore_time_scale_ = false;
  bool speed_based_ = false;
  bool playing_ = true;
  bool started_ = false;
  bool complete_ = false;
  bool killed_ = false;
  bool in_sequence_ = false;
  // What each step reads comes first, to keep a step on few cache lines.
  std::vector<Ref<Object>> guards_;
  ACTION on_update_;
  Ref<Object> target_;
  const Object* target_identity_ = nullptr;
  std::vector<ACTION> on_complete_;
  ACTION on_kill_;
};

}  // namespace rt
