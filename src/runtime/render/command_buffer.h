#pragma once

#include <string>
#include <vector>

#include "runtime/assets/material.h"
#include "runtime/math/color.h"
#include "runtime/render/renderer.h"

namespace rt {

// The stages of a camera's drawing where attached command buffers run.
enum class CameraEvent {
  // After the scene is drawn and the opaque image effects ran, before the other image effects.
  AfterImageEffectsOpaque,
  // After every image effect, before the image reaches the screen.
  AfterImageEffects,
};

// A recorded list of drawing commands that a camera runs at a stage it is attached to.
class CommandBuffer {
 public:
  enum class Kind { ClearRenderTarget, DrawRenderer };

  struct Command {
    Kind kind = Kind::ClearRenderTarget;
    bool clearDepth = false;
    bool clearColor = false;
    Color backgroundColor;
    Ref<Renderer> renderer;
    Ref<Material> material;
  };

  std::string name;

  // Clears the target's colours to backgroundColor when clearColor; depth is not modelled, so a
  // depth-only clear leaves the pixels as they are.
  void ClearRenderTarget(bool clearDepth, bool clearColor, const Color& backgroundColor);
  // Draws the renderer with the material (recorded; renderers are not rasterised).
  void DrawRenderer(const Ref<Renderer>& renderer, const Ref<Material>& material);
  // Forgets every command.
  void Clear() { commands_.clear(); }
  const std::vector<Command>& commands() const { return commands_; }

 private:
  std::vector<Command> commands_;
};

}  // namespace rt
