#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/routine.h"

namespace rt {

class RoutineState;

// A component with the engine's lifecycle callbacks and routines. The player calls, in order:
// Awake once when the object is first active (inside AddComponent on an active object); OnEnable
// each time the behaviour becomes enabled on an active object; Start once, before its first
// Update, at the start of the next frame; then every frame FixedUpdate (per fixed step), Update
// and LateUpdate while active and enabled; OnDisable when it stops being so; OnDestroy when it is
// destroyed (after OnDisable), if it ever woke. An exception from any callback is logged and the
// frame goes on.
class Behaviour : public Component {
 public:
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Starts a routine on this behaviour; its first step runs before this returns. Routines go on
  // while the behaviour is disabled, and stop when its object is deactivated or it is destroyed.
  // On an inactive object this logs an error, runs nothing and returns an empty handle.
  Coroutine StartCoroutine(Routine routine);
  // Stops a routine this behaviour started; others are left alone.
  void StopCoroutine(const Coroutine& routine);
  void StopAllCoroutines();

 protected:
  Behaviour() = default;
  // Copies the enabled flag; the copy starts its own lifecycle and has no routines.
  Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  // Each frame after LateUpdate, only when the platform played is the editor.
  virtual void OnDrawGizmos() {}

 private:
  friend class BehaviourRegistry;
  friend class Player;

  static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

  void HandleActivated() override;
  void HandleDeactivated() override;
  void HandleDestroyed() override;
  void DeliverEnable();
  void DeliverDisable();

  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enable_delivered_ = false;
  std::size_t slot_ = kNoSlot;
  std::vector<std::shared_ptr<RoutineState>> routines_;
};

}  // namespace rt
