/*
 * Enters three component types into two registries, once per process: one takes their names and
 * accessor-backed properties, the other makes them addable.
 */
#include "runtime/skeleton/skeleton_types.h"

#include <mutex>

#include "runtime/skeleton/clip_animation.h"
#include "runtime/skeleton/skeleton_animation.h"
#include "runtime/skeleton/skeleton_graphic.h"
#include "runtime/types/component_adders.h"
#include "runtime/types/type_registry.h"

namespace rt {

void RegisterSkeletonTypes() {
  static std::once_flag once;
  // Callers that arrive during the first registration wait here until it has finished, so they too
  // return with the types in place; later calls skip the body.
  std::call_once(once, [] {
    TypeRegistry::Register<SkeletonAnimation>("rt.SkeletonAnimation")
        .Property("timeScale", &SkeletonAnimation::timeScale, &SkeletonAnimation::SetTimeScale)
        .Property("culling", &SkeletonAnimation::culling, &SkeletonAnimation::SetCulling);
    TypeRegistry::Register<SkeletonGraphic>("rt.SkeletonGraphic")
        .Property("timeScale", &SkeletonGraphic::timeScale, &SkeletonGraphic::SetTimeScale);
    TypeRegistry::Register<Animation>("rt.Animation")
        .Property("playAutomatically", &Animation::playAutomatically,
                  &Animation::SetPlayAutomatically);
    ComponentAdders::Register<SkeletonAnimation>();
    ComponentAdders::Register<SkeletonGraphic>();
    ComponentAdders::Register<Animation>();
  });
}

}  // namespace rt
