#include "runtime/anim/animator.h"

#include <mutex>

#include "runtime/types/component_adders.h"
#include "runtime/types/type_registry.h"

namespace rt {

void RegisterAnimTypes() {
  static std::once_flag once;
  std::call_once(once, [] {
    TypeRegistry::Register<Animator>("rt.Animator");
    ComponentAdders::Register<Animator>();
  });
}

}  // namespace rt
