/*
 * Registers the animator as a type with two properties, speed and applyRootMotion, and as an
 * addable component; a concurrent caller waits until the first has finished.
 */
#include "runtime/anim/anim_types.h"

#include <mutex>

#include "runtime/anim/animator.h"
#include "runtime/types/component_adders.h"
#include "runtime/types/type_registry.h"

namespace rt {

void RegisterAnimTypes() {
  static std::once_flag once;
  std::call_once(once, [] {
    TypeRegistry::Register<Animator>("rt.Animator")
        .Property("speed", &Animator::speed, &Animator::SetSpeed)
        .Property("applyRootMotion", &Animator::applyRootMotion, &Animator::SetApplyRootMotion);
    ComponentAdders::Register<Animator>();
  });
}

}  // namespace rt
