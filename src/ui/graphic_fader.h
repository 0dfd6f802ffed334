#pragma once

#include "runtime/core/behaviour.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/ui_components.h"

// Keeps its object's canvas group alpha (the group added when missing) equal to the alpha of
// the object's graphic, or 1 without one, from its first frame on.
class GraphicFader : public rt::Behaviour {
 protected:
  void Start() override;
  void Update() override { Sync(); }

 private:
  void Sync();

  rt::Ref<rt::Graphic> sync_with_;
  rt::Ref<rt::CanvasGroup> canvas_group_;
};
