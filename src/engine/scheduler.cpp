#include "engine/scheduler.h"

#include <exception>
#include <iterator>
#include <utility>

#include "engine/x_debug.h"
#include "runtime/core/time.h"

namespace Quillory {

int Scheduler::AddTimeout(ACTION_FLOAT callback, float delay, std::string traceBack) {
  Schedule schedule;
  schedule.finishCallback = std::move(callback);
  schedule.interval = delay;
  schedule.startDelayPassed = true;
  schedule.traceBack = std::move(traceBack);
  return Add(std::move(schedule));
}

int Scheduler::AddRepeat(ACTION_FLOAT callback, float startDelay, float interval,
                         std::string traceBack) {
  Schedule schedule;
  schedule.finishCallback = std::move(callback);
  schedule.isRepeat = true;
  schedule.startDelay = startDelay;
  schedule.interval = interval;
  schedule.traceBack = std::move(traceBack);
  return Add(std::move(schedule));
}

int Scheduler::Add(Schedule schedule) {
  schedule.id = ++id;
  schedules.push_back(std::move(schedule));
  return id;
}

void Scheduler::CancelTimeout(int timeoutId, const std::string& stackTrace) {
  for (Schedule& schedule : schedules) {
    if (schedule.id == timeoutId) {
      schedule.canceled = true;
      return;
    }
  }
  XDebug::LogWarning(
      "the timeoutId does not exist! " + std::to_string(timeoutId) + "\n" + stackTrace,
      XDebug::CHANNEL_LUA, true);
}

void Scheduler::Clear() {
  if (!walking_) {
    schedules.clear();
    return;
  }
  ++clears_;
  cleared_.splice(cleared_.end(), schedules);
}

bool Scheduler::Call(Schedule& schedule, float elapsed) {
  try {
    if (!schedule.finishCallback) {
      throw std::bad_function_call();
    }
    schedule.finishCallback(elapsed);
    return true;
  } catch (const std::exception& e) {
    schedule.canceled = true;
    XDebug::LogException(e.what(), XDebug::CHANNEL_COMMON, true);
  } catch (...) {
    schedule.canceled = true;
    XDebug::LogException("an exception of a non-standard type was thrown", XDebug::CHANNEL_COMMON,
                         true);
  }
  return false;
}

void Scheduler::Update() {
  if (schedules.empty()) return;
  const float dt = rt::Time::deltaTime();
  const unsigned clears = clears_;
  walking_ = true;
  auto node = schedules.begin();
  while (node != schedules.end()) {
    const auto next = std::next(node);
    Schedule& schedule = *node;
    if (schedule.canceled) {
      schedules.erase(node);
      node = next;
      continue;
    }
    schedule.passedTime += dt;
    if (!schedule.startDelayPassed && schedule.startDelay > 0.0f) {
      if (schedule.passedTime >= schedule.startDelay) {
        schedule.startDelayPassed = true;
        schedule.passedTime = 0.0f;
        Call(schedule, 0.0f);
        if (clears_ != clears) break;
      }
    } else if (schedule.passedTime >= schedule.interval) {
      Call(schedule, schedule.passedTime);
      if (clears_ != clears) break;
      schedule.passedTime -= schedule.interval;
      if (!schedule.isRepeat) schedules.erase(node);
    }
    node = next;
  }
  walking_ = false;
  cleared_.clear();
}

}  // namespace Quillory
