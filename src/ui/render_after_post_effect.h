#pragma once

#include <memory>
#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/camera.h"
#include "runtime/render/command_buffer.h"
#include "runtime/render/renderer.h"

namespace Quillory {

// Draws a character's skinned meshes again after the main camera's opaque image effects, so the
// character stays on top of a screen effect: while enabled, one command buffer per active
// skinned mesh renderer of the object and below is attached to the main camera.
class RenderAfterPostEffect : public rt::Behaviour {
 public:
  static constexpr rt::CameraEvent Stage = rt::CameraEvent::AfterImageEffectsOpaque;

  std::vector<std::shared_ptr<rt::CommandBuffer>> buffers;
  std::vector<rt::Ref<rt::Renderer>> renders;

 protected:
  void OnEnable() override;
  // Detaches the buffers from the camera they were attached to, which need not be the main
  // camera any more, and clears them.
  void OnDisable() override;

 private:
  rt::Ref<rt::Camera> camera_;
};

}  // namespace Quillory
