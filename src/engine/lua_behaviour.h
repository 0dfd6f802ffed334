#pragma once

#include "runtime/core/actions.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/routine.h"

namespace Quillory {

// A behaviour that hands its lifecycle to script functions, each called only when set:
// startCallback before the first update, updateCallback every frame, fixedUpdateCallback every
// fixed step, onDestroyCallback when the behaviour is destroyed. It also runs delayed script
// callbacks as its own routines. Main thread only.
class LuaBehaviour : public rt::Behaviour {
 public:
  LuaBehaviour() = default;
  // A copy made by Object::Instantiate starts without callbacks: they belong to the script that
  // set them on the original.
  LuaBehaviour(const LuaBehaviour& other) : rt::Behaviour(other) {}

  ACTION startCallback;
  ACTION updateCallback;
  ACTION fixedUpdateCallback;
  ACTION onDestroyCallback;

  // Waits delay seconds of scaled time, then calls callback with no scene object. The wait ends
  // without a call when this behaviour's object is deactivated or the behaviour is destroyed; on
  // an inactive object nothing starts (the engine logs its error).
  void StartDelayCallback(float delay, ACTION_SCENEOBJECT callback);

 protected:
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  // Calls onDestroyCallback, and lets go of every callback: none can run again.
  void OnDestroy() override;

 private:
  static rt::Routine DelayCallback(float delay, ACTION_SCENEOBJECT callback);
};

// Registers Quillory.LuaBehaviour with the type registry and makes it addable by scene-object
// templates. Safe to call more than once.
void RegisterLuaBehaviourType();

}  // namespace Quillory
