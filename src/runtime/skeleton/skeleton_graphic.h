#pragma once

#include "runtime/skeleton/skeleton_holder.h"
#include "runtime/ui/ui_components.h"

namespace rt {

// A skeleton drawn as a UI graphic: the graphic's colour tints it on top of the skeleton's own.
// Each frame its animation state moves on by the frame's time × its time scale (Update) and
// the mesh is rebuilt from the pose (LateUpdate).
class SkeletonGraphic : public SkeletonHolder<Graphic> {
 public:
  using SkeletonHolder::Update;

 protected:
  void Update() override;
  void LateUpdate() override { LateUpdateMesh(); }
  void OnDestroy() override { ReleasePlayer(); }
};

}  // namespace rt
