/*
 * Plays animations by name, either with what the controller already has or by loading a clip into
 * a rotating override slot. Awake puts an override controller on the animator; PlayLoaded takes a
 * slot, loads the clip, stores it under the slot's name and cross-fades to it. DynamicAnimatorCtrl
 * tries an existing state first and TobrinDynamicAnimatorCtrl an existing trigger, and both fall
 * back to PlayLoaded. Start sets the model name used in the clip path, so it has to run before the
 * first load.
 */
#include "scene/dynamic_animator_ctrl.h"

#include <cmath>
#include <memory>

#include "engine/composite_format.h"
#include "engine/log.h"
#include "resources/asset_loader_util.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"
#include "scene/scene_object_animator_extension.h"

namespace Tessary {
namespace {

std::string WithoutClone(std::string name) {
  static constexpr std::string_view kClone = "(Clone)";
  // Each search starts from the beginning again, so repeated markers all go: "Fox(Clone)(Clone)"
  // becomes "Fox".
  for (std::size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone)) {
    name.erase(at, kClone.size());
  }
  return name;
}

}  // namespace

void DynamicClipSlots::Awake() {
  m_Animator = gameObject()->GetComponent<rt::Animator>();
  if (!m_Animator) {
    Log::LogWarning("DynamicAnimatorCtrl: no Animator on '" + name() + "'");
    return;
  }
  const rt::Ref<rt::RuntimeAnimatorController>& current = m_Animator->runtimeAnimatorController();
  // An override controller already on the animator is reused with the clips it holds; any other is
  // wrapped in a new one.
  if (auto* existing = dynamic_cast<rt::AnimatorOverrideController*>(current.get())) {
    overrideCtrl_ = rt::Ref<rt::AnimatorOverrideController>(existing);
  } else {
    overrideCtrl_ = rt::Ref<rt::AnimatorOverrideController>(
        std::make_shared<rt::AnimatorOverrideController>(current));
  }
  m_Animator->SetRuntimeAnimatorController(overrideCtrl_);
}

void DynamicClipSlots::Do(const std::string& stateName, float crossFadeInTime) {
  if (m_Animator) m_Animator->CrossFadeInFixedTime(stateName, crossFadeInTime, 0);
}

std::string DynamicClipSlots::GetFreeStateName() {
  // Steps first, then looks: from index 0 the candidate is dynamic_1, and if layer 0 is playing
  // that, the answer is dynamic_2. Handing out the playing slot would replace the clip under the
  // running state. One extra step is enough, as the next slot has a different name.
  currentStateIndex_ = (currentStateIndex_ + 1) % DYNAMIC_STATE_COUNT;
  std::string name = FormatComposite(STATE, {currentStateIndex_});
  if (m_Animator && m_Animator->GetCurrentAnimatorStateInfo(0).IsName(name)) {
    currentStateIndex_ = (currentStateIndex_ + 1) % DYNAMIC_STATE_COUNT;
    name = FormatComposite(STATE, {currentStateIndex_});
  }
  return name;
}

void DynamicClipSlots::PlayLoaded(std::string_view pathPattern, const std::string& name,
                                  float crossFadeInTime) {
  if (!m_Animator || !overrideCtrl_) {
    Log::LogWarning("DynamicAnimatorCtrl: no Animator on '" + this->name() + "' to play '" + name +
                    "'");
    return;
  }
  // The turn is taken before the load, so a failed load advances the rotation too.
  const std::string slot = GetFreeStateName();
  const std::string path = FormatComposite(pathPattern, {modelName_, name});
  rt::Ref<rt::Object> loaded = AssetLoaderUtil::LoadAssetSync(path);
  auto* clip = dynamic_cast<rt::AnimationClip*>(loaded.get());
  if (!clip) {
    Log::LogWarning("DynamicAnimatorCtrl:load failed:" + path);
    return;
  }
  // The clip goes into the slot before the fade, so the state starts with the new clip.
  overrideCtrl_->Set(slot, rt::Ref<rt::AnimationClip>(clip));
  Do(slot, crossFadeInTime);
}

float DynamicAnimatorCtrl::RunningTime(const rt::AnimatorStateInfo& info) {
  float t = info.normalizedTime;
  // The whole part counts finished loops: 2.25 becomes 0.25. A state that does not loop keeps its
  // value, which may reach 1 or more.
  if (info.loop) t -= std::floor(t);
  return t;
}

void DynamicAnimatorCtrl::Start() { SetModelName(gameObject()->name()); }

void DynamicAnimatorCtrl::Play(const std::string& animName, float crossFadeInTime, bool force) {
  if (m_Animator && m_Animator->HasState(0, animName)) {
    const rt::AnimatorStateInfo info = m_Animator->GetCurrentAnimatorStateInfo(0);
    const float t = RunningTime(info);
    // The guard compares the playing state with the object's own name, not with animName.
    if (!force && t > SceneObjectAnimatorExtension::kRunningFrom &&
        t < SceneObjectAnimatorExtension::kRunningTo && info.IsName(gameObject()->name())) {
      return;
    }
    Do(animName, crossFadeInTime);
    return;
  }
  PlayLoaded(PATH, animName, crossFadeInTime);
}

void TobrinDynamicAnimatorCtrl::Start() {
  rt::Ref<rt::Transform> parent = transform()->parent();
  // A root object has no parent to name its model: it names it itself.
  SetModelName(WithoutClone(parent ? parent->name() : gameObject()->name()));
}

void TobrinDynamicAnimatorCtrl::Play(const std::string& name, float crossFadeInTime,
                                     bool /*force*/) {
  // The flag is set only when there is an animator, so a Play without one does not use up the
  // single collection.
  if (!triggersCollected_ && m_Animator) {
    triggersCollected_ = true;
    for (const rt::AnimatorControllerParameter& parameter : m_Animator->parameters()) {
      if (parameter.type == rt::AnimatorControllerParameterType::Trigger) {
        triggers_.push_back(parameter.name);
      }
    }
  }
  for (const std::string& trigger : triggers_) {
    if (trigger == name) {
      m_Animator->SetTrigger(name);
      return;
    }
  }
  PlayLoaded(PATH, name, crossFadeInTime);
}

}  // namespace Tessary
