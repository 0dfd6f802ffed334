/*
 * Finds the animator behind a scene object, then starts a state on it, measures what it plays or
 * sets a parameter. Playing and measuring may reach an animator on a child object, while the
 * parameter setters use only the object's own. A null object or a lacking animator makes a call do
 * nothing, or return a length of 0.
 */
#include "scene/scene_object_animator_extension.h"

#include <cmath>

#include "engine/log.h"
#include "runtime/anim/animator.h"
#include "scene/dynamic_animator_ctrl.h"

namespace {

using rt::Animator;
using rt::Ref;

Ref<Animator> OwnAnimator(const Ref<rt::SceneObject>& go) {
  return go ? go->GetComponent<Animator>() : Ref<Animator>();
}

}  // namespace

void SceneObjectAnimatorExtension::PlayAnim(const Ref<rt::SceneObject>& go, const std::string& name,
                                            float crossFadeInTime, bool force) {
  if (!go) return;
  Ref<Animator> animator = go->GetComponentInChildren<Animator>();
  if (!animator) {
    Log::LogWarning("PlayAnim: no Animator on '" + go->name() + "' to play '" + name + "'");
    return;
  }
  const rt::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  const float t = Tessary::DynamicAnimatorCtrl::RunningTime(info);
  // A state already under way is left alone unless forced: at normalized time 0.5 the call
  // returns, at 0.97 the same name starts again.
  if (!force && t > kRunningFrom && t < kRunningTo && info.IsName(name)) return;
  // A dynamic controller on the object itself takes the request in place of the animator, so the
  // state check below does not apply to it.
  if (Ref<Tessary::DynamicAnimatorCtrl> dynamic =
          go->GetComponent<Tessary::DynamicAnimatorCtrl>()) {
    dynamic->Play(name, crossFadeInTime, false);
    return;
  }
  if (animator->HasState(0, name)) {
    animator->CrossFadeInFixedTime(name, crossFadeInTime, 0);
  } else {
    Log::LogWarning("PlayAnim: no state '" + name + "' on '" + go->name() + "'");
  }
}

float SceneObjectAnimatorExtension::GetAnimLength(const Ref<rt::SceneObject>& go,
                                                  const std::string& clip) {
  if (!go) return 0.0f;
  Ref<Animator> animator = go->GetComponent<Animator>();
  if (!animator) animator = go->GetComponentInChildren<Animator>();
  if (!animator || clip.empty() || !animator->runtimeAnimatorController()) return 0.0f;
  // clip is only tested for being empty; the length is that of the state layer 0 is in. During a
  // transition the next state's length is added: 1.2 and 0.8 give 2.0.
  float length = animator->GetCurrentAnimatorStateInfo(0).length;
  if (animator->IsInTransition(0)) {
    const float next = animator->GetNextAnimatorStateInfo(0).length;
    if (next > 0.0f) length += next;
  }
  return length;
}

void SceneObjectAnimatorExtension::SetTrigger(const Ref<rt::SceneObject>& go,
                                              const std::string& name) {
  if (Ref<Animator> animator = OwnAnimator(go)) animator->SetTrigger(name);
}

void SceneObjectAnimatorExtension::SetInt(const Ref<rt::SceneObject>& go, const std::string& name,
                                          int value) {
  if (Ref<Animator> animator = OwnAnimator(go)) animator->SetInteger(name, value);
}

void SceneObjectAnimatorExtension::SetFloat(const Ref<rt::SceneObject>& go, const std::string& name,
                                            float value) {
  if (Ref<Animator> animator = OwnAnimator(go)) animator->SetFloat(name, value);
}

void SceneObjectAnimatorExtension::SetBool(const Ref<rt::SceneObject>& go, const std::string& name,
                                           bool value) {
  if (Ref<Animator> animator = OwnAnimator(go)) animator->SetBool(name, value);
}
