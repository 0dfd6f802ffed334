#pragma once

#include <functional>

#include "runtime/core/behaviour.h"
#include "runtime/core/camera.h"
#include "runtime/render/render_texture.h"

namespace rt {

// A behaviour on a camera's object that takes part in the camera's drawing: before the scene is
// drawn, on the finished image (each hook in component order draws its source into its
// destination) and after the image reached its target.
class CameraHook : public Behaviour {
 public:
  virtual void OnPreRender() {}
  // The default passes the image on unchanged.
  virtual void OnRenderImage(const Ref<RenderTexture>& source,
                             const Ref<RenderTexture>& destination);
  virtual void OnPostRender() {}

 protected:
  CameraHook() = default;
  CameraHook(const CameraHook& other) = default;
};

// Draws cameras headlessly. What a camera sees is painted by the scene painter (the scene
// cleared to transparent black until one is installed) into the camera's target texture, or
// else into a temporary that the camera's image hooks carry to the screen. Main thread only.
class CameraRendering {
 public:
  using ScenePainter = std::function<void(const Camera& camera, RenderTexture& image)>;

  // Hooks on the camera's object run when they are enabled and the object is active: every
  // OnPreRender, then the painting with the command buffers attached after the opaque image
  // effects, the image chain (only without a target texture), the buffers attached after the
  // image effects, then every OnPostRender. A disabled camera draws nothing.
  static void Render(Camera& camera);
  static void SetScenePainter(ScenePainter painter);

  // A render texture standing for the screen, at the screen's size.
  static Ref<RenderTexture> Screen();
  // Where a camera draws instead of the screen; none for the screen.
  static Ref<RenderTexture> TargetTexture(const Camera& camera);
  static void SetTargetTexture(Camera& camera, const Ref<RenderTexture>& texture);

  CameraRendering() = delete;
};

}  // namespace rt
