/*
 * Keeps the frame clock in one unsynchronised record, mostly doubles, which most getters narrow to
 * float. The time since level load also has an atomic copy, the one value other threads can read.
 * That copy goes stale until it is published again.
 */
#include "runtime/core/time.h"

#include <algorithm>
#include <atomic>

#include "runtime/core/debug_log.h"

namespace rt {
namespace {

std::atomic<float> g_time_since_level_load{0.0f};

}  // namespace

Time::Values& Time::values() {
  static Values values;
  return values;
}

void Time::Reset() {
  values() = Values{};
  // Without this, readers would still see the time from before the reset.
  PublishTimeSinceLevelLoad();
}

void Time::PublishTimeSinceLevelLoad() {
  const Values& v = values();
  // Subtracts in double before narrowing, so a small difference between two large times keeps its
  // precision. Relaxed order is enough because no other data is read on the strength of this
  // value.
  g_time_since_level_load.store(static_cast<float>(v.time - v.level_load_time),
                                std::memory_order_relaxed);
}

float Time::deltaTime() {
  const Values& v = values();
  return static_cast<float>(v.in_fixed_step ? v.fixed_delta : v.delta);
}

float Time::unscaledDeltaTime() { return static_cast<float>(values().unscaled_delta); }
float Time::smoothDeltaTime() { return static_cast<float>(values().smooth_delta); }
float Time::fixedDeltaTime() { return static_cast<float>(values().fixed_delta); }

void Time::SetFixedDeltaTime(float seconds) { values().fixed_delta = std::max(seconds, 0.0001f); }

float Time::timeScale() { return static_cast<float>(values().time_scale); }

void Time::SetTimeScale(float scale) {
  // Written as a negated comparison so that NaN is rejected too; 0 passes.
  if (!(scale >= 0.0f)) {
    Debug::LogError("Time.timeScale is out of range. It must not be negative.");
    return;
  }
  values().time_scale = scale;
}

float Time::maximumDeltaTime() { return static_cast<float>(values().maximum_delta); }

void Time::SetMaximumDeltaTime(float seconds) { values().maximum_delta = std::max(seconds, 0.0f); }

int Time::frameCount() { return values().frame_count; }
float Time::time() { return static_cast<float>(values().time); }
double Time::timeAsDouble() { return values().time; }
float Time::unscaledTime() { return static_cast<float>(values().unscaled_time); }
float Time::realtimeSinceStartup() { return static_cast<float>(values().unscaled_time); }
double Time::realtimeSinceStartupAsDouble() { return values().unscaled_time; }

float Time::timeSinceLevelLoad() { return g_time_since_level_load.load(std::memory_order_relaxed); }

}  // namespace rt
