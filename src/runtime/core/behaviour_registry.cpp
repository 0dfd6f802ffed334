/*
 * Lists behaviours and runs their frame callbacks in the order they were added. Removal leaves a
 * null hole, so indexes hold while a pass runs; Compact closes the holes and renumbers the slots,
 * and so belongs outside a pass. unstarted_ counts listed behaviours still waiting for Start,
 * which lets RunStarts return early.
 */
#include "runtime/core/behaviour_registry.h"

#include "runtime/core/behaviour.h"
#include "runtime/core/guarded_call.h"

namespace rt {

void BehaviourRegistry::Add(Behaviour& behaviour) {
  if (behaviour.slot_ != Behaviour::kNoSlot) {
    return;
  }
  behaviour.slot_ = list_.size();
  list_.push_back(&behaviour);
  if (!behaviour.started_) {
    ++unstarted_;
  }
}

void BehaviourRegistry::Remove(Behaviour& behaviour) {
  if (behaviour.slot_ == Behaviour::kNoSlot) {
    return;
  }
  list_[behaviour.slot_] = nullptr;
  behaviour.slot_ = Behaviour::kNoSlot;
  ++holes_;
  if (!behaviour.started_) {
    --unstarted_;
  }
}

void BehaviourRegistry::RunStarts() {
  if (unstarted_ == 0) {
    return;
  }
  // The count is fixed up front, so behaviours added by a Start wait for the next call. Access is
  // by index because such an addition may reallocate the list.
  const std::size_t count = list_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* behaviour = list_[i];
    if (behaviour && !behaviour->started_) {
      // Flag and count change before the call: if Start disables its behaviour, Remove sees it as
      // started and does not lower the count twice.
      behaviour->started_ = true;
      --unstarted_;
      GuardedCall([behaviour] { behaviour->Start(); });
    }
  }
}

template <class Callback>
void BehaviourRegistry::RunStarted(Callback callback) {
  const std::size_t count = list_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* behaviour = list_[i];
    // Skips holes, including those made earlier in this pass, and behaviours whose Start has not
    // yet run.
    if (behaviour && behaviour->started_) {
      GuardedCall([behaviour, callback] { (behaviour->*callback)(); });
    }
  }
}

void BehaviourRegistry::RunFixedUpdate() { RunStarted(&Behaviour::FixedUpdate); }
void BehaviourRegistry::RunUpdate() { RunStarted(&Behaviour::Update); }
void BehaviourRegistry::RunLateUpdate() { RunStarted(&Behaviour::LateUpdate); }

void BehaviourRegistry::Compact() {
  if (holes_ == 0) {
    return;
  }
  std::size_t kept = 0;
  for (Behaviour* behaviour : list_) {
    if (behaviour) {
      // Moves entries down in place; kept never passes the entry being read. With a hole in the
      // middle of three, the last goes from slot 2 to 1 and the list shrinks to 2.
      behaviour->slot_ = kept;
      list_[kept++] = behaviour;
    }
  }
  list_.resize(kept);
  holes_ = 0;
}

void BehaviourRegistry::Clear() {
  for (Behaviour* behaviour : list_) {
    if (behaviour) {
      // Without this reset, a later Remove would index into the emptied list and a later Add would
      // be ignored.
      behaviour->slot_ = Behaviour::kNoSlot;
    }
  }
  list_.clear();
  holes_ = 0;
  unstarted_ = 0;
}

}  // namespace rt
