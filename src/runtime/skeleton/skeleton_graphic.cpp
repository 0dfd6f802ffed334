#include "runtime/skeleton/skeleton_graphic.h"

#include "runtime/core/time.h"

namespace rt {

void SkeletonGraphic::Update() { Update(Time::deltaTime()); }

}  // namespace rt
