/*
 * Lets touches through a rectangular hole and gives images a stencil material that leaves the
 * masked area undrawn. HoleImage caches that material with the depth and base it was made for, and
 * gives it back when either changes or the image is disabled or destroyed.
 */
#include "ui/hole.h"

#include "runtime/core/scene_object.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/rect_transform_utility.h"
#include "runtime/ui/stencil_material.h"

bool Hole::IsRaycastLocationValid(const rt::Vector2& screenPoint,
                                  const rt::Camera* /*eventCamera*/) {
  if (!MaskEnabled()) return true;
  // Without a RectTransform there is no hole to test, so every point is accepted.
  auto* rect = dynamic_cast<rt::RectTransform*>(transform().get());
  return !rect || !rt::RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint,
                                                                          nullptr);
}

rt::Ref<rt::Material> HoleImage::materialForRendering() const {
  rt::Ref<rt::Material> base = material();
  if (!gameObject()) return base;
  int depth = 0;
  if (maskable_) {
    depth = rt::MaskUtilities::GetStencilDepth(
        *transform(), rt::MaskUtilities::FindRootSortOverrideCanvas(*transform()));
  }
  bool ownMask = false;
  for (const rt::Ref<rt::Mask>& mask : gameObject()->GetComponents<rt::Mask>()) {
    ownMask = ownMask || mask->MaskEnabled();
  }
  // The cached material is given back here too, so none is held while the image draws with its
  // base.
  if (depth <= 0 || ownMask) {
    ReleaseStencilMaterial();
    return base;
  }
  if (!stencil_material_ || stencil_depth_ != depth || stencil_base_ != base) {
    ReleaseStencilMaterial();
    // One bit per mask level: depth 2 gives 3, binary 11. The last argument, a write mask of 0,
    // leaves the stencil buffer unchanged.
    int bits = (1 << depth) - 1;
    stencil_material_ =
        rt::StencilMaterial::Add(base, bits, rt::StencilOp::Keep, rt::CompareFunction::NotEqual,
                                 rt::ColorWriteMask::All, bits, 0);
    stencil_base_ = base;
    stencil_depth_ = depth;
  }
  return stencil_material_;
}

void HoleImage::ReleaseStencilMaterial() const {
  rt::StencilMaterial::Remove(stencil_material_);
  stencil_material_ = nullptr;
  stencil_base_ = nullptr;
  stencil_depth_ = 0;
}

void HoleImage::OnDisable() { ReleaseStencilMaterial(); }
void HoleImage::OnDestroy() { ReleaseStencilMaterial(); }
