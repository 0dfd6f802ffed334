#pragma once

#include "runtime/core/component.h"

namespace rt {

// Base of the components that draw their object. Whether some camera sees it is reported by
// the camera pass that renders the frame; until one does, a renderer is not visible.
class Renderer : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool isVisible() const { return visible_; }
  // Set by the camera pass for the frame it rendered.
  void SetVisible(bool visible) { visible_ = visible; }

 private:
  bool enabled_ = true;
  bool visible_ = false;
};

}  // namespace rt
