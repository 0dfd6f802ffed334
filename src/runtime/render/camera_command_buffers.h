#pragma once

#include <memory>
#include <vector>

#include "runtime/core/camera.h"
#include "runtime/render/command_buffer.h"
#include "runtime/render/render_texture.h"

namespace rt {

// The command buffers attached to cameras, per stage, run by the camera's render in the order
// they were attached. Main thread only.
class CameraCommandBuffers {
 public:
  // A command as a camera's render ran it, with the buffer it came from.
  struct Run {
    std::shared_ptr<const CommandBuffer> buffer;
    CameraEvent stage = CameraEvent::AfterImageEffectsOpaque;
    CommandBuffer::Command command;
  };

  // Attaching a buffer that is already attached at that stage attaches it once more.
  static void Add(const Camera& camera, CameraEvent stage, std::shared_ptr<CommandBuffer> buffer);
  // Detaches every attachment of the buffer at that stage; one not attached is ignored.
  static void Remove(const Camera& camera, CameraEvent stage, const CommandBuffer* buffer);
  static std::vector<std::shared_ptr<CommandBuffer>> Get(const Camera& camera, CameraEvent stage);
  // Every buffer attached to the camera, all stages.
  static int Count(const Camera& camera);

  // Runs the camera's buffers of that stage into its image.
  static void Execute(const Camera& camera, CameraEvent stage, RenderTexture& image);
  // The commands the camera's last render ran, in order; cleared when a render begins.
  static const std::vector<Run>& LastRun(const Camera& camera);
  static void BeginRender(const Camera& camera);

  CameraCommandBuffers() = delete;
};

}  // namespace rt
