/*
 * Records each call as plain data at the end of one list, in call order, without drawing anything
 * itself.
 */
#include "runtime/render/command_buffer.h"

namespace rt {

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor,
                                      const Color& backgroundColor) {
  Command command;
  // The kind tells a reader which fields count; renderer and material keep their defaults here.
  command.kind = Kind::ClearRenderTarget;
  command.clearDepth = clearDepth;
  command.clearColor = clearColor;
  command.backgroundColor = backgroundColor;
  commands_.push_back(std::move(command));
}

void CommandBuffer::DrawRenderer(const Ref<Renderer>& renderer, const Ref<Material>& material) {
  Command command;
  command.kind = Kind::DrawRenderer;
  command.renderer = renderer;
  command.material = material;
  commands_.push_back(std::move(command));
}

}  // namespace rt
