/*
 * Once a frame, tests each active renderer's world box against the main camera's frustum and
 * stores the result on the renderer.
 */
#include "runtime/render/renderer_visibility.h"

#include "runtime/core/camera.h"
#include "runtime/core/player.h"
#include "runtime/render/renderer.h"

namespace rt {

void RendererVisibility::Attach(Player& player) {
  player.AddFrameHook(FramePhase::Render, &RendererVisibility::Update, kOrder);
}

void RendererVisibility::Update() {
  Ref<Camera> camera = Camera::main();
  if (!camera) {
    for (Renderer* renderer : Renderer::Active()) renderer->SetVisible(false);
    return;
  }
  const auto planes = camera->CalculateFrustumPlanes();
  for (Renderer* renderer : Renderer::Active()) {
    // A disabled renderer fails the first test, so its bounds are not computed.
    renderer->SetVisible(renderer->enabled() && Camera::TestPlanesAABB(planes, renderer->bounds()));
  }
}

}  // namespace rt
