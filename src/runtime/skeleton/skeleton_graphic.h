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

  SkeletonGraphic() = default;
  // A copy drawing with the original's owned material owns a copy of that material.
  SkeletonGraphic(const SkeletonGraphic& other);

  // Draws with a material made for this graphic alone, which the graphic owns: the one it owned
  // before is destroyed, and the last one goes with the graphic.
  void SetOwnedMaterial(const Ref<Material>& material);

 protected:
  void Update() override;
  void LateUpdate() override { LateUpdateMesh(); }
  void OnDestroy() override;

 private:
  Ref<Material> owned_material_;
};

}  // namespace rt
