#pragma once

#include "runtime/core/behaviour.h"
#include "runtime/ui/event_handlers.h"

namespace rt {

class Transform;

// Limits the graphics under its object to its own rectangle: through the stencil when drawn,
// and for pointer events, which it refuses outside its rectangle.
class Mask : public Behaviour, public ICanvasRaycastFilter {
 public:
  bool showMaskGraphic() const { return show_mask_graphic_; }
  void SetShowMaskGraphic(bool value) { show_mask_graphic_ = value; }
  // Active and enabled: only then does it mask.
  bool MaskEnabled() const { return isActiveAndEnabled(); }

  // Inside its rectangle, seen through the camera; every point while it does not mask.
  bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) override;

 private:
  bool show_mask_graphic_ = true;
};

// Stencil depths of masked graphics.
class MaskUtilities {
 public:
  // The number of masking masks on the objects above the transform, up to and including
  // `stopAfter` (and not beyond it).
  static int GetStencilDepth(const Transform& transform, const Transform* stopAfter);
  // The canvas a graphic's stencil counts to: the first above (or at) it that overrides
  // sorting, else the topmost.
  static const Transform* FindRootSortOverrideCanvas(const Transform& start);

  MaskUtilities() = delete;
};

}  // namespace rt
