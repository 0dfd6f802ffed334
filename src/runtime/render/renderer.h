#pragma once

#include <cstddef>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/math/bounds.h"

namespace rt {

// Base of the components that draw their object. Whether some camera sees it is reported by
// the camera pass that renders the frame (RendererVisibility); until one does, a renderer is not
// visible.
class Renderer : public Component {
 public:
  Renderer() = default;
  // The copy is not visible until a camera pass sees it.
  Renderer(const Renderer& other)
      : Component(other), enabled_(other.enabled_), visible_(false) {}
  ~Renderer() override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool isVisible() const { return visible_; }
  // Set by the camera pass for the frame it rendered.
  void SetVisible(bool visible) { visible_ = visible; }
  // The world box of what it draws; a point at its object's position for a renderer that
  // knows no extent.
  virtual Bounds bounds() const;

  // The renderers of active objects, in no particular order (main thread only).
  static const std::vector<Renderer*>& Active();

 protected:
  // The local box's eight corners carried into world space by the object's transform, boxed
  // again.
  Bounds LocalToWorld(const Bounds& local) const;

  void HandleActivated() override;
  void HandleDeactivated() override;
  void HandleDestroyed() override;

 private:
  void Leave();

  bool enabled_ = true;
  bool visible_ = false;
  std::size_t active_slot_ = kNotActive;
  static constexpr std::size_t kNotActive = static_cast<std::size_t>(-1);
};

}  // namespace rt
