#pragma once

#include <string>

#include "runtime/anim/animator.h"
#include "runtime/core/actions.h"
#include "runtime/core/object.h"
#include "runtime/core/scene_object.h"

namespace Tessary {

// Safe ways to drive animators from the scripts and native code: fire a trigger and be called
// back once the state tagged with the trigger's name has finished (with off-screen culling off
// meanwhile), read clip lengths, set parameters. A target is a scene object or any component
// (its scene object). Main thread only.
class AnimatorExtension {
 public:
  // Seconds a trigger wait lasts without a frame in a tagged state.
  static constexpr float kTriggerTimeLimit = 5.0f;
  // Seconds SetTrigger keeps an animator culled completely animating always.
  static constexpr float kCullingReturnDelay = 10.0f;

  static void SetTrigger(const rt::Ref<rt::Object>& target, const std::string& name,
                         const std::string& resetTrigger);
  static void CallbackTrigger(const rt::Ref<rt::Object>& target, const std::string& name,
                              ACTION callback, bool recursively, const std::string& stackTrace);
  // Fires the trigger on the one animator and calls back when its tagged state has finished,
  // was left, or after the time limit; at once when the controller has no such trigger; never
  // when the animator is destroyed while waiting.
  static void Trigger(const rt::Ref<rt::Animator>& animator, const std::string& name,
                      ACTION callback);
  static float GetClipLength(const rt::Ref<rt::Object>& target, const std::string& clip);
  static void SetInt(const rt::Ref<rt::Object>& target, const std::string& name, int value);
  static void SetFloat(const rt::Ref<rt::Object>& target, const std::string& name, float value);
  static void SetBoolean(const rt::Ref<rt::Object>& target, const std::string& name, bool value);
  static void EnableApplyRootMotion(const rt::Ref<rt::Object>& target, bool enable);
  static void Stop(const rt::Ref<rt::SceneObject>& go);

  // The target's scene object: itself, or a component's object; none otherwise.
  static rt::Ref<rt::SceneObject> SceneObjectOf(const rt::Ref<rt::Object>& target);
  // Whether the object or something below it has a UI graphic.
  static bool IsUiObject(const rt::Ref<rt::SceneObject>& go);
};

}  // namespace Tessary
