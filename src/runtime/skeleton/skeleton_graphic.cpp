/*
 * Advances the skeleton with the frame time and manages the lifetime of a material the graphic may
 * own.
 */
#include "runtime/skeleton/skeleton_graphic.h"

#include <memory>

#include "runtime/core/time.h"

namespace rt {

SkeletonGraphic::SkeletonGraphic(const SkeletonGraphic& other) : SkeletonHolder(other) {
  // A material that is not owned stays shared; an owned one is cloned, so destroying either
  // graphic leaves the other's material alone.
  if (other.owned_material_ && other.material() == other.owned_material_) {
    owned_material_ = Ref<Material>(std::make_shared<Material>(*other.owned_material_));
    SetMaterial(owned_material_);
  }
}

void SkeletonGraphic::Update() { Update(Time::deltaTime()); }

void SkeletonGraphic::SetOwnedMaterial(const Ref<Material>& material) {
  // Without this return, setting the same material again would destroy it below.
  if (material == owned_material_) return;
  Ref<Material> previous = owned_material_;
  owned_material_ = material;
  SetMaterial(material);
  if (previous) Object::DestroyImmediate(previous);
}

void SkeletonGraphic::OnDestroy() {
  ReleasePlayer();
  if (owned_material_) Object::DestroyImmediate(owned_material_);
  owned_material_ = nullptr;
}

}  // namespace rt
