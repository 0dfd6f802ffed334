#pragma once

#include <map>
#include <string>
#include <vector>

#include "runtime/assets/runtime_animator_controller.h"

namespace rt {

// Runs another controller's state machines with some of its clips replaced: a clip is replaced
// under the original clip's name. Changes show at once in every animator running it.
class AnimatorOverrideController final : public RuntimeAnimatorController {
 public:
  explicit AnimatorOverrideController(const Ref<RuntimeAnimatorController>& controller);

  // The controller being overridden (itself never an override controller).
  const Ref<RuntimeAnimatorController>& runtimeAnimatorController() const { return base_; }

  // The clip played in place of the original clip of that name; none when not replaced.
  Ref<AnimationClip> Get(const std::string& originalClipName) const;
  // Replaces the original clip of that name; a none clip restores the original. A name that
  // is none of the original clips is kept and takes effect for no state.
  void Set(const std::string& originalClipName, const Ref<AnimationClip>& clip);
  int overridesCount() const { return static_cast<int>(overrides_.size()); }

  std::vector<Ref<AnimationClip>> animationClips() const override;
  Ref<AnimationClip> ClipFor(const std::string& clipName) const override;
  unsigned revision() const override { return revision_; }

 private:
  Ref<RuntimeAnimatorController> base_;
  std::map<std::string, Ref<AnimationClip>, std::less<>> overrides_;
  unsigned revision_ = 0;
};

}  // namespace rt
