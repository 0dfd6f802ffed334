/*
 * Holds a parsed animator definition and answers clip queries from it. Both constructors set the
 * definition, which the queries dereference without a check.
 */
#include "runtime/assets/runtime_animator_controller.h"

#include <utility>

namespace rt {

RuntimeAnimatorController::RuntimeAnimatorController(std::string name, std::string json)
    : Object(std::move(name)), json_(std::move(json)) {
  // Parses the member, since the parameter has already been moved from.
  Result<std::shared_ptr<const AnimatorDefinition>> parsed = AnimatorDefinition::Parse(json_);
  if (parsed) {
    definition_ = std::move(parsed).value();
  } else {
    // An empty definition instead of null lets the clip queries run and simply find nothing.
    definition_ = std::make_shared<const AnimatorDefinition>();
    error_ = parsed.error();
  }
}

RuntimeAnimatorController::RuntimeAnimatorController(
    std::string name, std::shared_ptr<const AnimatorDefinition> definition)
    : Object(std::move(name)), definition_(std::move(definition)) {}

std::vector<Ref<AnimationClip>> RuntimeAnimatorController::animationClips() const {
  std::vector<Ref<AnimationClip>> clips;
  clips.reserve(definition_->clips.size());
  for (const auto& clip : definition_->clips) clips.emplace_back(clip);
  return clips;
}

Ref<AnimationClip> RuntimeAnimatorController::ClipFor(const std::string& clipName) const {
  // The first clip of that name wins if several share it.
  for (const auto& clip : definition_->clips) {
    if (clip->name() == clipName) return Ref<AnimationClip>(clip);
  }
  return {};
}

}  // namespace rt
