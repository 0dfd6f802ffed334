/*
 * Turns activation, enabling and destruction into lifecycle callbacks, and keeps the behaviour's
 * registry slot and routines in step with them. awoken_ and enable_delivered_ record what has been
 * sent, so OnDisable answers an earlier OnEnable and OnDestroy an earlier Awake. The flags change
 * before the callback runs, because a callback may enter these methods again.
 */
#include "runtime/core/behaviour.h"

#include <utility>

#include "runtime/core/debug_log.h"
#include "runtime/core/guarded_call.h"
#include "runtime/core/player.h"
#include "runtime/core/routine_scheduler.h"
#include "runtime/core/scene_object.h"

namespace rt {

Behaviour::~Behaviour() {
  Player* player = Player::Current();
  // A slot is still held when no DeliverDisable came first; without the removal the registry would
  // keep a dangling pointer.
  if (player && slot_ != kNoSlot) {
    player->behaviours_.Remove(*this);
  }
  StopAllCoroutines();
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) {
    return;
  }
  enabled_ = enabled;
  if (enabled) {
    // Before Awake, only the flag changes; HandleActivated reads it later and sends OnEnable then.
    if (awoken_ && !enable_delivered_ && !IsDestroying() && owner() &&
        owner()->activeInHierarchy()) {
      DeliverEnable();
    }
  } else if (enable_delivered_) {
    DeliverDisable();
  }
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && !IsDestroyed() && owner() && owner()->activeInHierarchy();
}

void Behaviour::HandleActivated() {
  if (IsDestroying()) {
    return;
  }
  if (!awoken_) {
    awoken_ = true;
    GuardedCall([this] { Awake(); });
  }
  // Tested afresh because Awake may have disabled the behaviour, deactivated or destroyed its
  // object, or already caused OnEnable through SetEnabled.
  if (enabled_ && !enable_delivered_ && !IsDestroying() && owner() &&
      owner()->activeInHierarchy()) {
    DeliverEnable();
  }
}

void Behaviour::HandleDeactivated() {
  if (enable_delivered_) {
    DeliverDisable();
  }
  StopAllCoroutines();
}

void Behaviour::HandleDestroyed() {
  StopAllCoroutines();
  if (enable_delivered_) {
    DeliverDisable();
  }
  if (awoken_) {
    GuardedCall([this] { OnDestroy(); });
  }
}

void Behaviour::DeliverEnable() {
  Player* player = Player::Current();
  // enable_delivered_ stays false here, so no OnDisable follows for an OnEnable that was not sent.
  if (!player) {
    return;
  }
  enable_delivered_ = true;
  // Registered before the callback, so an OnEnable that disables its own behaviour finds a slot to
  // remove. Added afterwards, the behaviour would be listed while disabled.
  player->behaviours_.Add(*this);
  GuardedCall([this] { OnEnable(); });
}

void Behaviour::DeliverDisable() {
  enable_delivered_ = false;
  if (Player* player = Player::Current()) {
    player->behaviours_.Remove(*this);
  }
  GuardedCall([this] { OnDisable(); });
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
  Player* player = Player::Current();
  if (!player || IsDestroying() || !owner() || !owner()->activeInHierarchy()) {
    Debug::LogError("Coroutine couldn't be started because the game object '" + name() +
                    "' is inactive!");
    return {};
  }
  // Drops routines that have ended, so the list does not grow with each start.
  std::erase_if(routines_,
                [](const std::shared_ptr<RoutineState>& state) { return state->ended(); });
  return Coroutine(player->routines_.Start(this, std::move(routine), routines_));
}

void Behaviour::StopCoroutine(const Coroutine& routine) {
  std::shared_ptr<RoutineState> state = routine.state_.lock();
  if (state && state->owner() == this) {
    RoutineScheduler::Stop(*state);
  }
}

void Behaviour::StopAllCoroutines() {
  // Takes the list over first: if stopping a routine leads back to this behaviour, changes to
  // routines_ do not disturb the loop.
  std::vector<std::shared_ptr<RoutineState>> routines = std::move(routines_);
  routines_.clear();
  for (const std::shared_ptr<RoutineState>& state : routines) {
    RoutineScheduler::Stop(*state);
  }
}

}  // namespace rt
