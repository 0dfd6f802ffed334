/*
 * Drives the frame loop and owns the scenes, behaviours, routines and hooks it runs. Step advances
 * the clock first, so everything later in the frame reads the new times, and leaves queued
 * destroys to the end. The in_frame_ flag rejects nested steps and makes Quit wait for the running
 * frame. Run wraps Step with real-time pacing and feeds it the measured time between frame starts.
 */
#include "runtime/core/player.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <utility>

#include "runtime/core/behaviour.h"
#include "runtime/core/guarded_call.h"
#include "runtime/core/input.h"
#include "runtime/core/object.h"
#include "runtime/core/runtime_platform.h"
#include "runtime/core/scene_manager.h"
#include "runtime/core/time.h"
#include "runtime/core/touch_input.h"

namespace rt {
namespace {

Player* g_current = nullptr;

constexpr double kDisplayRefreshRate = 60.0;
constexpr double kDefaultFrameRate = 60.0;
constexpr double kSmoothing = 0.2;

}  // namespace

Player::Player() {
  if (g_current) {
    throw std::logic_error("another rt::Player is already running");
  }
  // These resets touch static state, so they come after the check above: a rejected second player
  // leaves the running one's clock and input alone.
  Time::Reset();
  Input::Reset();
  TouchInput::Reset();
  scenes_.reset(new SceneManager());
  g_current = this;
}

Player::~Player() {
  routines_.Clear();
  behaviours_.Clear();
  scenes_->DestroyAll(false);
  destroy_queue_.clear();
  graveyard_.clear();
  scenes_.reset();
  // Cleared last, so Player::Current still finds this player while its objects are torn down.
  g_current = nullptr;
}

Player* Player::Current() { return g_current; }

double Player::frameInterval() const {
  if (vsync_count_ > 0) {
    // A count of 2 gives 2 / 60, about 0.033 seconds per frame, whatever the target frame rate.
    return vsync_count_ / kDisplayRefreshRate;
  }
  return 1.0 / (target_frame_rate_ > 0 ? target_frame_rate_ : kDefaultFrameRate);
}

void Player::Step(float unscaledDeltaTime) {
  if (in_frame_) {
    throw std::logic_error("Player::Step called inside a frame");
  }
  if (quitting_) {
    return;
  }
  in_frame_ = true;
  AdvanceTime(unscaledDeltaTime);
  scenes_->ProcessRequests();
  RunHooks(FramePhase::Input);
  Input::NextFrame();
  behaviours_.RunStarts();
  RunFixedSteps();
  behaviours_.RunUpdate();
  RunHooks(FramePhase::Update);
  routines_.ResumeFrameWaits();
  RunHooks(FramePhase::Animation);
  behaviours_.RunLateUpdate();
  RunHooks(FramePhase::LateUpdate);
  // Gizmos are an editor aid. The machine itself never plays the editor, so the setting decides.
  if (PlayedPlatform() == RuntimePlatform::Editor) {
    behaviours_.ForEach([](Behaviour& behaviour) {
      GuardedCall([&behaviour] { behaviour.OnDrawGizmos(); });
    });
  }
  RunHooks(FramePhase::Render);
  routines_.ResumeEndOfFrame();
  RunHooks(FramePhase::EndOfFrame);
  ProcessDestroys();
  behaviours_.Compact();
  // Emptied after the destroy pass, since the callbacks there may still be running on objects that
  // were buried during it.
  graveyard_.clear();
  in_frame_ = false;
  if (quit_requested_) {
    FinishQuit();
  }
}

void Player::AdvanceTime(float unscaled_delta) {
  Time::Values& time = Time::values();
  const double unscaled = std::max(0.0, static_cast<double>(unscaled_delta));
  // The cap applies before the scale. With a maximum of 0.25 and a scale of 2, a 1 second frame
  // advances scaled time by 0.5, while unscaled time still gets the full second.
  const double scaled = std::min(unscaled, time.maximum_delta) * time.time_scale;
  ++time.frame_count;
  time.unscaled_delta = unscaled;
  time.delta = scaled;
  // The first frame seeds the average; later ones move it a fifth of the way to the new delta, so
  // 0.020 followed by 0.030 gives 0.022.
  time.smooth_delta = time.frame_count == 1
                          ? scaled
                          : time.smooth_delta + (scaled - time.smooth_delta) * kSmoothing;
  time.time += scaled;
  time.unscaled_time += unscaled;
  Time::PublishTimeSinceLevelLoad();
  fixed_accumulator_ += scaled;
}

void Player::RunFixedSteps() {
  Time::Values& time = Time::values();
  // The remainder carries over to later frames. With a fixed step of 0.02, a 0.05 frame runs two
  // steps and keeps 0.01. The loop needs a fixed step above zero to end.
  while (fixed_accumulator_ >= time.fixed_delta) {
    fixed_accumulator_ -= time.fixed_delta;
    time.in_fixed_step = true;
    behaviours_.RunFixedUpdate();
    RunHooks(FramePhase::FixedUpdate);
    routines_.ResumeFixedUpdate();
    time.in_fixed_step = false;
  }
}

void Player::RunHooks(FramePhase phase) {
  auto& hooks = hooks_[static_cast<std::size_t>(phase)];
  if (hooks.empty()) {
    return;
  }
  // Hooks may add or remove hooks while running. The snapshot keeps the loop valid, a hook added
  // to this phase waits for its next run, and the removed flag skips one taken out meanwhile.
  const std::vector<std::shared_ptr<Hook>> snapshot = hooks;
  for (const std::shared_ptr<Hook>& hook : snapshot) {
    if (!hook->removed) {
      GuardedCall(hook->fn);
    }
  }
}

std::uint64_t Player::AddFrameHook(FramePhase phase, std::function<void()> fn, int order) {
  auto& hooks = hooks_[static_cast<std::size_t>(phase)];
  auto hook = std::make_shared<Hook>(Hook{next_hook_id_++, order, std::move(fn)});
  // Finds the first entry of a higher order, which puts the new hook behind its equals: adding
  // order 0 to 0, 0, 5 inserts at index 2.
  auto position = std::upper_bound(
      hooks.begin(), hooks.end(), order,
      [](int value, const std::shared_ptr<Hook>& entry) { return value < entry->order; });
  hooks.insert(position, hook);
  return hook->id;
}

void Player::RemoveFrameHook(std::uint64_t id) {
  for (auto& hooks : hooks_) {
    for (auto it = hooks.begin(); it != hooks.end(); ++it) {
      // Erasing alone would not reach a snapshot that RunHooks is still walking, so the hook is
      // flagged as well.
      if ((*it)->id == id) {
        (*it)->removed = true;
        hooks.erase(it);
        return;
      }
    }
  }
}

void Player::QueueDestroy(std::shared_ptr<Object> object) {
  destroy_queue_.push_back(std::move(object));
}

void Player::Bury(std::shared_ptr<Object> object) { graveyard_.push_back(std::move(object)); }

void Player::ProcessDestroys() {
  // Destroy callbacks may request more destroys; those run in this pass too.
  for (std::size_t i = 0; i < destroy_queue_.size(); ++i) {
    // Copied out of the queue and reached by index, because a callback that queues another object
    // can reallocate the vector.
    std::shared_ptr<Object> object = destroy_queue_[i];
    object->destroy_queued_ = false;
    // DestroyImmediate may have got to this object after it was queued.
    if (!object->IsDestroying()) {
      object->DestroyNow();
    }
  }
  destroy_queue_.clear();
}

void Player::Quit() {
  if (quitting_) {
    return;
  }
  quit_requested_ = true;
  if (!in_frame_) {
    FinishQuit();
  }
}

void Player::FinishQuit() {
  quitting_ = true;
  // Marks the shutdown as a frame, so a Step from a quit or destroy callback throws. A repeated
  // Quit returns early because quitting_ is already set.
  in_frame_ = true;
  behaviours_.ForEach(
      [](Behaviour& behaviour) { GuardedCall([&behaviour] { behaviour.OnApplicationQuit(); }); });
  scenes_->DestroyAll(true);
  // Picks up objects that the quit and destroy callbacks queued, as no later frame will.
  ProcessDestroys();
  routines_.Clear();
  behaviours_.Compact();
  graveyard_.clear();
  in_frame_ = false;
}

void Player::SetApplicationPaused(bool paused) {
  behaviours_.ForEach([paused](Behaviour& behaviour) {
    GuardedCall([&behaviour, paused] { behaviour.OnApplicationPause(paused); });
  });
}

void Player::SetApplicationFocused(bool focused) {
  behaviours_.ForEach([focused](Behaviour& behaviour) {
    GuardedCall([&behaviour, focused] { behaviour.OnApplicationFocus(focused); });
  });
}

long Player::Run(long maxFrames) {
  using Clock = std::chrono::steady_clock;
  long frames = 0;
  Clock::time_point last = Clock::now();
  Clock::time_point deadline = last;
  // No frame has been measured yet, so the first one uses the nominal interval.
  double delta = frameInterval();
  while ((maxFrames < 0 || frames < maxFrames) && !quitting_) {
    Step(static_cast<float>(delta));
    ++frames;
    if (quitting_ || (maxFrames >= 0 && frames >= maxFrames)) {
      break;
    }
    // Counting from the previous deadline and not from the wake-up time keeps small oversleeps
    // from adding up.
    deadline +=
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frameInterval()));
    const Clock::time_point now = Clock::now();
    if (deadline < now) {
      deadline = now;  // late: run the next frame at once instead of catching up
    }
    std::this_thread::sleep_until(deadline);
    const Clock::time_point start = Clock::now();
    delta = std::chrono::duration<double>(start - last).count();
    last = start;
  }
  return frames;
}

}  // namespace rt
