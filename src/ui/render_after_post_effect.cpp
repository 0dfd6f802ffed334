#include "ui/render_after_post_effect.h"

#include "runtime/core/scene_object.h"
#include "runtime/render/camera_command_buffers.h"
#include "runtime/render/mesh_renderer.h"

namespace Quillory {

void RenderAfterPostEffect::OnEnable() {
  renders.clear();
  for (const auto& renderer : gameObject()->GetComponentsInChildren<rt::SkinnedMeshRenderer>()) {
    renders.emplace_back(renderer);
  }
  if (renders.empty()) return;
  camera_ = rt::Camera::main();
  if (!camera_) return;
  for (const auto& renderer : renders) {
    auto buffer = std::make_shared<rt::CommandBuffer>();
    buffer->name = "RenderAfterPostEffect " + renderer->gameObject()->name();
    buffer->ClearRenderTarget(true, false, rt::Color::black());
    buffer->DrawRenderer(renderer, renderer->sharedMaterial());
    rt::CameraCommandBuffers::Add(*camera_, Stage, buffer);
    buffers.push_back(std::move(buffer));
  }
}

void RenderAfterPostEffect::OnDisable() {
  for (const auto& buffer : buffers) {
    if (camera_) rt::CameraCommandBuffers::Remove(*camera_, Stage, buffer.get());
    buffer->Clear();
  }
  buffers.clear();
  camera_ = {};
}

}  // namespace Quillory
