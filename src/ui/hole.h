#pragma once

#include <cstdint>

#include "runtime/ui/mask.h"
#include "runtime/ui/ui_components.h"

// An invisible graphic that only catches pointer events.
class EmptyImage : public rt::Graphic {};

// A rectangular hole in a dimming image: graphics under it draw only outside its rectangle (see
// HoleImage), and touches inside it pass through to what lies below.
class Hole : public rt::Mask {
 public:
  // Every point while the hole does not mask; otherwise those outside its rectangle, tested
  // without a camera.
  bool IsRaycastLocationValid(const rt::Vector2& screenPoint,
                              const rt::Camera* eventCamera) override;
};

// An image under a Hole that draws only outside it: with masks above it (up to the canvas that
// overrides sorting), and no enabled mask of its own, it draws with a stencil material that
// passes where the masks did not write. That material is made when the stencil depth or the base
// material changes, replaces (and releases) the previous one, and is released with the image.
class HoleImage : public rt::Image {
 public:
  bool maskable() const { return maskable_; }
  void SetMaskable(bool value) { maskable_ = value; }
  rt::Ref<rt::Material> materialForRendering() const override;

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ReleaseStencilMaterial() const;

  bool maskable_ = true;
  mutable rt::Ref<rt::Material> stencil_material_;
  mutable rt::Ref<rt::Material> stencil_base_;
  mutable int stencil_depth_ = 0;
};
