/*
 * Plays a controller's definition with some clips swapped by name. The constructor strips an
 * override controller down to the one beneath it, so base_ is none or a plain controller, and
 * shares that controller's definition. Set edits the map of replacements; ClipFor looks there
 * first and hands other names to the base class, and animationClips asks ClipFor for each clip of
 * the definition.
 */
#include "runtime/anim/animator_override_controller.h"

#include <memory>

namespace rt {
namespace {

Ref<RuntimeAnimatorController> Underlying(const Ref<RuntimeAnimatorController>& controller) {
  // One step down is enough, because an override controller's own base_ has already been through
  // here. The replacements of the controller passed in are not carried over.
  if (auto* over = dynamic_cast<AnimatorOverrideController*>(controller.get())) {
    return over->runtimeAnimatorController();
  }
  return controller;
}

std::shared_ptr<const AnimatorDefinition> DefinitionOf(
    const Ref<RuntimeAnimatorController>& controller) {
  if (controller) return controller->definition();
  // An empty definition rather than null, because animationClips dereferences definition() without
  // a check.
  return std::make_shared<const AnimatorDefinition>();
}

}  // namespace

AnimatorOverrideController::AnimatorOverrideController(
    const Ref<RuntimeAnimatorController>& controller)
    : RuntimeAnimatorController(controller ? controller->name() : std::string(),
                                DefinitionOf(Underlying(controller))),
      base_(Underlying(controller)) {}

Ref<AnimationClip> AnimatorOverrideController::Get(const std::string& originalClipName) const {
  auto found = overrides_.find(originalClipName);
  return found == overrides_.end() ? Ref<AnimationClip>() : found->second;
}

void AnimatorOverrideController::Set(const std::string& originalClipName,
                                     const Ref<AnimationClip>& clip) {
  // A none clip is erased, not stored, so an empty result from Get means "not replaced".
  if (clip) {
    overrides_[originalClipName] = clip;
  } else {
    overrides_.erase(originalClipName);
  }
  // Counts each call, even one that erases nothing, so a changed map comes with a changed
  // revision.
  ++revision_;
}

std::vector<Ref<AnimationClip>> AnimatorOverrideController::animationClips() const {
  std::vector<Ref<AnimationClip>> clips;
  for (const auto& clip : definition()->clips) clips.push_back(ClipFor(clip->name()));
  return clips;
}

Ref<AnimationClip> AnimatorOverrideController::ClipFor(const std::string& clipName) const {
  if (Ref<AnimationClip> replaced = Get(clipName)) return replaced;
  return RuntimeAnimatorController::ClipFor(clipName);
}

}  // namespace rt
