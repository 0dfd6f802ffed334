/*
 * Renders one camera: hooks before the render, the painted scene, command buffers, image hooks,
 * then hooks after the render. A camera with a target texture is painted straight into it and
 * skips the image hooks. Any other camera is painted into a temporary texture that passes from
 * hook to hook and is copied to the shared screen texture at the end. The painter and the target
 * textures live in function-local statics, which are built on first use.
 */
#include "runtime/render/camera_rendering.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "runtime/core/scene_object.h"
#include "runtime/core/screen.h"
#include "runtime/render/camera_command_buffers.h"
#include "runtime/render/graphics.h"

namespace rt {
namespace {

CameraRendering::ScenePainter& Painter() {
  static CameraRendering::ScenePainter painter;
  return painter;
}

// Target textures by the camera's instance id; a camera without an entry draws to the screen.
std::map<std::int64_t, Ref<RenderTexture>>& Targets() {
  static std::map<std::int64_t, Ref<RenderTexture>> targets;
  return targets;
}

// The scene, then the buffers attached after the opaque image effects (this runtime has none
// of those: every image hook runs after them).
void Paint(const Camera& camera, RenderTexture& image) {
  image.Clear(Color(0.0f, 0.0f, 0.0f, 0.0f));
  if (Painter()) Painter()(camera, image);
  CameraCommandBuffers::Execute(camera, CameraEvent::AfterImageEffectsOpaque, image);
}

}  // namespace

void CameraHook::OnRenderImage(const Ref<RenderTexture>& source,
                               const Ref<RenderTexture>& destination) {
  // Whatever is in destination becomes the input of the next hook, so a hook that does not
  // override this must still copy the image across.
  Graphics::Blit(Ref<Texture>(source), destination);
}

void CameraRendering::Render(Camera& camera) {
  if (!camera.isActiveAndEnabled()) return;
  // Called anew for each phase, so a hook switched on or off in one phase counts from the next.
  // Within a phase the list is fixed.
  const auto active_hooks = [&camera] {
    std::vector<Ref<CameraHook>> hooks;
    for (auto& hook : camera.gameObject()->GetComponents<CameraHook>()) {
      if (hook->isActiveAndEnabled()) hooks.push_back(std::move(hook));
    }
    return hooks;
  };
  // Comes after the check for an inactive camera, so a skipped render leaves the log of the last
  // real one in place.
  CameraCommandBuffers::BeginRender(camera);
  for (const auto& hook : active_hooks()) hook->OnPreRender();
  if (Ref<RenderTexture> target = TargetTexture(camera)) {
    Paint(camera, *target);
    CameraCommandBuffers::Execute(camera, CameraEvent::AfterImageEffects, *target);
  } else {
    Ref<RenderTexture> screen = Screen();
    Ref<RenderTexture> image = RenderTexture::GetTemporary(screen->width(), screen->height());
    Paint(camera, *image);
    for (const auto& hook : active_hooks()) {
      // Each hook reads one texture and writes another. With two hooks the painted image A goes to
      // B, A is released, B goes to C and B is released, leaving C for the final copy.
      Ref<RenderTexture> next = RenderTexture::GetTemporary(screen->width(), screen->height());
      hook->OnRenderImage(image, next);
      RenderTexture::ReleaseTemporary(image);
      image = next;
    }
    CameraCommandBuffers::Execute(camera, CameraEvent::AfterImageEffects, *image);
    Graphics::Blit(Ref<Texture>(image), screen);
    RenderTexture::ReleaseTemporary(image);
  }
  for (const auto& hook : active_hooks()) hook->OnPostRender();
}

void CameraRendering::SetScenePainter(ScenePainter painter) { Painter() = std::move(painter); }

Ref<RenderTexture> CameraRendering::Screen() {
  static Ref<RenderTexture> screen;
  // Qualified because inside this class plain Screen means this very function. The floor of 1
  // keeps the texture from having a zero side when the screen reports no size.
  const int width = std::max(1, rt::Screen::width());
  const int height = std::max(1, rt::Screen::height());
  // A change of size makes a new texture, so a Ref taken earlier still refers to the old one;
  // Render fetches it once and uses that size throughout.
  if (!screen || screen->width() != width || screen->height() != height) {
    screen = Ref<RenderTexture>(std::make_shared<RenderTexture>(width, height, 24,
                                                               RenderTextureFormat::Default,
                                                               "Screen"));
  }
  return screen;
}

Ref<RenderTexture> CameraRendering::TargetTexture(const Camera& camera) {
  auto found = Targets().find(camera.GetInstanceID());
  return found == Targets().end() ? Ref<RenderTexture>() : found->second;
}

void CameraRendering::SetTargetTexture(Camera& camera, const Ref<RenderTexture>& texture) {
  if (texture) {
    Targets()[camera.GetInstanceID()] = texture;
  } else {
    // An empty texture drops the entry, which sends the camera back to the screen.
    Targets().erase(camera.GetInstanceID());
  }
}

}  // namespace rt
