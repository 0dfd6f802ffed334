/*
 * Redirects the camera into a temporary texture before rendering and draws that texture to the
 * screen through the effect's material afterwards. Update feeds the material its progress value.
 */
#include "ui/gray_effect.h"

#include <algorithm>

#include "runtime/core/scene_object.h"
#include "runtime/core/screen.h"
#include "runtime/core/time.h"
#include "runtime/render/graphics.h"

namespace XEffect::tools {
namespace {

// The smallest depth buffer render textures take.
constexpr int kDepthBits = 16;

}  // namespace

void GrayEffect::LoadResources() {
  FindShader(ShaderName);
  boardCamera = gameObject()->GetComponent<rt::Camera>();
}

void GrayEffect::Update() {
  // At the default scale the accumulator grows by 0.2 a second; past 1 the material keeps the last
  // value written.
  if (m_TimeAcc > 1.0f) return;
  if (auto through = material()) through->SetFloat("_Value", std::min(m_TimeAcc, 1.0f));
  m_TimeAcc += rt::Time::deltaTime() * m_timeScale;
}

void GrayEffect::OnPreRender() {
  if (!boardCamera) return;
  // Both sides are kept at 1 or more, even if the screen reports 0.
  renderTexture = rt::RenderTexture::GetTemporary(std::max(1, rt::Screen::width()),
                                                  std::max(1, rt::Screen::height()), kDepthBits);
  if (!renderTexture) return;
  renderTexture->Clear(rt::Color(0, 0, 0, 0));
  rt::CameraRendering::SetTargetTexture(*boardCamera, renderTexture);
}

void GrayEffect::OnPostRender() {
  if (!boardCamera || !renderTexture) return;
  // The camera lets go of the texture before it is released.
  rt::CameraRendering::SetTargetTexture(*boardCamera, {});
  rt::Graphics::Blit(rt::Ref<rt::Texture>(renderTexture), rt::CameraRendering::Screen(),
                     material());
  rt::RenderTexture::ReleaseTemporary(renderTexture);
  renderTexture = {};
}

void GrayEffect::OnRenderImage(const rt::Ref<rt::RenderTexture>& source,
                               const rt::Ref<rt::RenderTexture>& destination) {
  // A plain copy, since OnPostRender already applies the material.
  rt::Graphics::Blit(rt::Ref<rt::Texture>(source), destination);
}

}  // namespace XEffect::tools
