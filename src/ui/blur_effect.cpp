/*
 * Update moves the strength and hands it to the material, while OnRenderImage blurs a reduced copy
 * of the frame and draws it to the destination. Without a material the frame is passed on
 * unblurred.
 */
#include "ui/blur_effect.h"

#include "runtime/core/time.h"
#include "runtime/render/graphics.h"

namespace XEffect::tools {

void BlurEffect::LoadResources() { FindShader(ShaderName); }

void BlurEffect::Update() {
  // Flips once, as the sign test fails afterwards even while the value is still above 0.5. At a
  // scale of 0.3, climbing from 0 to 0.5 takes about 1.7 seconds.
  if (m_TimeAcc > 0.5f && m_timeScale > 0.0f) m_timeScale = -m_timeScale;
  if (m_TimeAcc < 0.0f) {
    RemoveSelf();
    return;
  }
  m_TimeAcc += rt::Time::deltaTime() * m_timeScale;
  if (auto through = material()) through->SetFloat("_percent", m_TimeAcc);
}

void BlurEffect::OnRenderImage(const rt::Ref<rt::RenderTexture>& source,
                               const rt::Ref<rt::RenderTexture>& destination) {
  auto through = material();
  if (!source || !through) {
    rt::Graphics::Blit(rt::Ref<rt::Texture>(source), destination);
    return;
  }
  auto first = ReducedTemporary(*source, downSample);
  auto second = ReducedTemporary(*source, downSample);
  rt::Graphics::Blit(rt::Ref<rt::Texture>(source), first);
  BlurBothWays(first, second, through, BlurRadius, iteration);
  rt::Graphics::Blit(rt::Ref<rt::Texture>(first), destination);
  rt::RenderTexture::ReleaseTemporary(first);
  rt::RenderTexture::ReleaseTemporary(second);
}

}  // namespace XEffect::tools
