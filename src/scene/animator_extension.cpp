/*
 * Drives animators by firing triggers and watching their states once per frame until the wait is
 * over. Public calls first reduce their target to a scene object, then look for an animator on it
 * or, for triggers and clip lengths, below it too. Triggered waits run as coroutines on a shared
 * helper behaviour, hold the animator weakly, and keep it animating while they last. Animators of
 * UI objects are treated apart: they are neither disabled nor returned to complete culling
 * afterwards.
 */
#include "scene/animator_extension.h"

#include <functional>
#include <memory>
#include <utility>

#include "engine/delay_to_invoke.h"
#include "engine/engine_system.h"
#include "engine/log.h"
#include "runtime/core/component.h"
#include "runtime/core/routine.h"
#include "runtime/core/time.h"
#include "runtime/ui/ui_components.h"

namespace Tessary {
namespace {

using rt::Animator;
using rt::AnimatorCullingMode;
using rt::Ref;

// The behaviour delayed actions run on: the engine system's, else the delayed-call helper.
Ref<rt::Behaviour> DelayBehaviour() {
  if (EngineSystem* system = EngineSystem::Instance()) {
    if (Ref<rt::Behaviour> behaviour = system->Delay()) return behaviour;
  }
  return Ref<rt::Behaviour>(DelayToInvoke::Instance());
}

// Looks on the target's own object only, so the parameter setters never reach an animator further
// down. Empty when there is no target or no animator, which makes those setters do nothing.
Ref<Animator> OwnAnimator(const Ref<rt::Object>& target) {
  Ref<rt::SceneObject> go = AnimatorExtension::SceneObjectOf(target);
  return go ? go->GetComponent<Animator>() : Ref<Animator>();
}

// Tests over once per frame, from the next frame on, then runs then.
rt::Routine WaitThenCall(std::function<bool()> over, ACTION then) {
  // Yields before the first test, so the state that was current when the trigger was fired is not
  // judged in the same call.
  do {
    co_yield nullptr;
  } while (!over());
  then();
}

// Both type and name must match: a bool parameter with the same name does not count.
bool HasTrigger(const Animator& animator, const std::string& name) {
  for (int i = 0; i < animator.parameterCount(); ++i) {
    const rt::AnimatorControllerParameter parameter = animator.GetParameter(i);
    if (parameter.type == rt::AnimatorControllerParameterType::Trigger && parameter.name == name) {
      return true;
    }
  }
  return false;
}

}  // namespace

Ref<rt::SceneObject> AnimatorExtension::SceneObjectOf(const Ref<rt::Object>& target) {
  rt::Object* object = target.get();
  if (!object) return {};
  if (auto* go = dynamic_cast<rt::SceneObject*>(object)) return Ref<rt::SceneObject>(go);
  if (auto* component = dynamic_cast<rt::Component*>(object)) return component->gameObject();
  return {};
}

bool AnimatorExtension::IsUiObject(const Ref<rt::SceneObject>& go) {
  return go && static_cast<bool>(go->GetComponentInChildren<rt::Graphic>(true));
}

void AnimatorExtension::SetTrigger(const Ref<rt::Object>& target, const std::string& name,
                                   const std::string& resetTrigger) {
  Ref<rt::SceneObject> go = SceneObjectOf(target);
  if (!go) return;
  Ref<Animator> animator = go->GetComponentInChildren<Animator>();
  if (!animator) {
    Log::LogWarning("AnimatorExtension.SetTrigger: no Animator on '" + go->name() + "'");
    return;
  }
  // The animator may have been disabled by an earlier Trigger wait or by Stop.
  animator->SetEnabled(true);
  // Reset comes first, so the trigger still ends up set when both names are the same.
  if (!resetTrigger.empty()) animator->ResetTrigger(resetTrigger);
  animator->SetTrigger(name);
  // Only an animator culled completely needs the temporary change; other modes stay as they are.
  if (animator->cullingMode() != AnimatorCullingMode::CullCompletely) return;
  animator->SetCullingMode(AnimatorCullingMode::AlwaysAnimate);
  // The delayed action must not keep the animator alive, so it holds it weakly and tests it before
  // use.
  Ref<Animator> watched = animator.Weak();
  Ref<rt::Behaviour> delay = DelayBehaviour();
  if (!delay) return;
  delay->StartCoroutine(DelayToInvoke::DelayToInvokeDo(
      [watched] {
        // Whether it is a UI object is decided when the delay ends, not when the trigger is fired.
        if (watched && !IsUiObject(watched->gameObject())) {
          watched->SetCullingMode(AnimatorCullingMode::CullCompletely);
        }
      },
      kCullingReturnDelay));
}

void AnimatorExtension::Trigger(const Ref<Animator>& animator, const std::string& name,
                                ACTION callback) {
  if (!animator) {
    if (callback) callback();
    return;
  }
  const bool ui = IsUiObject(animator->gameObject());
  // Without the trigger there is nothing to wait for, so this returns before the enabled state or
  // the culling mode is touched.
  if (!HasTrigger(*animator, name)) {
    if (callback) callback();
    return;
  }
  animator->SetEnabled(true);
  // The wait reads the state's progress, which has to advance off screen as well.
  animator->SetCullingMode(AnimatorCullingMode::AlwaysAnimate);
  animator->SetTrigger(name);

  struct Wait {
    float limit = kTriggerTimeLimit;
    bool entered = false;
  };
  // Shared, because the test is copied into a std::function and its captures are const; the limit
  // and the entered flag must last from one frame to the next.
  auto wait = std::make_shared<Wait>();
  Ref<Animator> watched = animator.Weak();
  auto over = [watched, wait, name, ui] {
    // Counts game time since the last frame in a tagged state. With steps of 0.5 s and no tagged
    // state, ten tests bring 5 down to 0 and the eleventh ends the wait. An 8 s tagged state does
    // not time out, as each frame in it restores the full limit.
    wait->limit -= rt::Time::deltaTime();
    if (wait->limit < 0.0f || !watched) return true;
    bool in_tagged = false;
    for (int layer = 0; layer < watched->layerCount(); ++layer) {
      const rt::AnimatorStateInfo info = watched->GetCurrentAnimatorStateInfo(layer);
      if (!info.IsTag(name)) continue;
      wait->entered = true;
      wait->limit = kTriggerTimeLimit;
      // One full pass counts as finished, for a looping state too, but only a non-looping one
      // outside the UI has its animator disabled. The first layer found finished ends the wait for
      // all layers.
      if (info.normalizedTime >= 1.0f) {
        if (!ui && !info.loop) watched->SetEnabled(false);
        return true;
      }
      in_tagged = true;
    }
    // Leaving the tagged state early also ends the wait. Until some layer has entered it, this
    // stays false and only the time limit can end it.
    return !in_tagged && wait->entered;
  };
  auto finish = [watched, ui, callback = std::move(callback)] {
    if (!watched) return;
    // Sets complete culling whatever the mode was before the trigger. It comes before the
    // callback, so a trigger fired from there can turn culling off again.
    if (!ui) watched->SetCullingMode(AnimatorCullingMode::CullCompletely);
    if (callback) callback();
  };
  DelayToInvoke::Instance()->StartCoroutine(WaitThenCall(std::move(over), std::move(finish)));
}

// Input that cannot be animated is logged with the caller's stack trace and still calls back at
// once, so a sequence waiting on the callback goes on.
void AnimatorExtension::CallbackTrigger(const Ref<rt::Object>& target, const std::string& name,
                                        ACTION callback, bool recursively,
                                        const std::string& stackTrace) {
  Ref<rt::SceneObject> go = SceneObjectOf(target);
  if (!go) {
    Log::LogError("Target is NULL!\n" + stackTrace);
    if (callback) callback();
    return;
  }
  if (name.empty()) {
    Log::LogError("CallbackTrigger: empty trigger name on '" + go->name() + "'\n" + stackTrace);
    if (callback) callback();
    return;
  }
  if (recursively) {
    std::vector<Ref<Animator>> animators = go->GetComponentsInChildren<Animator>();
    if (animators.empty()) {
      Log::LogError("CallbackTrigger: no Animator on '" + go->name() + "' or below it\n" +
                    stackTrace);
      if (callback) callback();
      return;
    }
    // Holds the full count before the loop starts, because Trigger may call back at once. With
    // three animators, one of them lacking the trigger, it drops to 2 during the loop and reaches
    // 0 when the other two have finished.
    auto remaining = std::make_shared<std::size_t>(animators.size());
    auto shared = std::make_shared<ACTION>(std::move(callback));
    for (const Ref<Animator>& animator : animators) {
      Trigger(animator, name, [remaining, shared] {
        // The count is unsigned, so going below 0 would wrap round to a huge value.
        if (*remaining == 0) return;
        if (--*remaining == 0 && *shared) (*shared)();
      });
    }
    return;
  }
  Ref<Animator> animator = go->GetComponentInChildren<Animator>();
  if (!animator) {
    Log::LogError("CallbackTrigger: no Animator on '" + go->name() + "'\n" + stackTrace);
    if (callback) callback();
    return;
  }
  Trigger(animator, name, std::move(callback));
}

// Prefers the object's own animator to one below it. Gives 0 when the target, animator, controller
// or clip is missing, and the first clip when several share the name.
float AnimatorExtension::GetClipLength(const Ref<rt::Object>& target, const std::string& clip) {
  Ref<rt::SceneObject> go = SceneObjectOf(target);
  if (!go || clip.empty()) return 0.0f;
  Ref<Animator> animator = go->GetComponent<Animator>();
  if (!animator) animator = go->GetComponentInChildren<Animator>();
  if (!animator || !animator->runtimeAnimatorController()) return 0.0f;
  for (const Ref<rt::AnimationClip>& candidate :
       animator->runtimeAnimatorController()->animationClips()) {
    if (candidate && candidate->name() == clip) return candidate->length();
  }
  return 0.0f;
}

void AnimatorExtension::SetInt(const Ref<rt::Object>& target, const std::string& name, int value) {
  if (Ref<Animator> animator = OwnAnimator(target)) animator->SetInteger(name, value);
}

void AnimatorExtension::SetFloat(const Ref<rt::Object>& target, const std::string& name,
                                 float value) {
  if (Ref<Animator> animator = OwnAnimator(target)) animator->SetFloat(name, value);
}

void AnimatorExtension::SetBoolean(const Ref<rt::Object>& target, const std::string& name,
                                   bool value) {
  if (Ref<Animator> animator = OwnAnimator(target)) animator->SetBool(name, value);
}

void AnimatorExtension::EnableApplyRootMotion(const Ref<rt::Object>& target, bool enable) {
  if (Ref<Animator> animator = OwnAnimator(target)) animator->SetApplyRootMotion(enable);
}

// Only disables the animator; SetTrigger and Trigger enable it again.
void AnimatorExtension::Stop(const Ref<rt::SceneObject>& go) {
  if (!go) return;
  if (Ref<Animator> animator = go->GetComponent<Animator>()) animator->SetEnabled(false);
}

}  // namespace Tessary
