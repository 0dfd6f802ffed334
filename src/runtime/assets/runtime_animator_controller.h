#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/assets/animation_clip.h"
#include "runtime/assets/animator_definition.h"
#include "runtime/core/object.h"
#include "runtime/core/status.h"

namespace rt {

// An animator's state machine as the application ships it (its JSON description, see
// AnimatorDefinition); the animation runtime builds the states from it.
class RuntimeAnimatorController : public Object {
 public:
  // Reads the description now; one that cannot be read leaves an empty controller (no layers)
  // and its reason in error().
  RuntimeAnimatorController(std::string name, std::string json);

  const std::string& json() const { return json_; }
  // Never null.
  const std::shared_ptr<const AnimatorDefinition>& definition() const { return definition_; }
  // Why the description could not be read; empty when it could.
  const std::string& error() const { return error_; }

  // The clips the controller's states play.
  virtual std::vector<Ref<AnimationClip>> animationClips() const;
  // The clip a state naming clipName plays; none when there is none.
  virtual Ref<AnimationClip> ClipFor(const std::string& clipName) const;
  // Counts changes of the clips ClipFor gives, so that players can keep what they looked up.
  virtual unsigned revision() const { return 0; }

 protected:
  // A controller that runs another's definition (an override controller).
  RuntimeAnimatorController(std::string name, std::shared_ptr<const AnimatorDefinition> definition);

 private:
  std::string json_;
  std::shared_ptr<const AnimatorDefinition> definition_;
  std::string error_;
};

}  // namespace rt
