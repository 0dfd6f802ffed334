#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "runtime/skeleton/animation_state.h"

namespace Quillory {

// One listener on the completions of an animation state, moved to a new state when the
// skeleton component was initialized again, and removed when its owner goes. A copy listens
// to nothing.
class SkeletonCompletionListener {
 public:
  SkeletonCompletionListener() = default;
  SkeletonCompletionListener(const SkeletonCompletionListener&) {}
  SkeletonCompletionListener& operator=(const SkeletonCompletionListener&) = delete;
  ~SkeletonCompletionListener() { Stop(); }

  // Listens to state with handler unless it already listens to that state.
  void Listen(const std::shared_ptr<rt::AnimationState>& state, std::function<void()> handler) {
    if (!state || state == state_.lock()) return;
    Stop();
    state_ = state;
    id_ = state->Complete.AddListener([handler = std::move(handler)](rt::TrackEntry&) {
      if (handler) handler();
    });
  }
  void Stop() {
    if (auto state = state_.lock()) state->Complete.RemoveListener(id_);
    state_.reset();
  }

 private:
  std::weak_ptr<rt::AnimationState> state_;
  std::uint64_t id_ = 0;
};

}  // namespace Quillory
