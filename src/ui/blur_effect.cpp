#include "ui/blur_effect.h"

#include <algorithm>

#include "runtime/core/time.h"
#include "runtime/render/graphics.h"

namespace XEffect::tools {

void BlurEffect::LoadResources() { FindShader(ShaderName); }

void BlurEffect::Update() {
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
  const int shift = std::clamp(downSample, 0, 30);
  const int width = std::max(1, source->width() >> shift);
  const int height = std::max(1, source->height() >> shift);
  auto first = rt::RenderTexture::GetTemporary(width, height, 0, source->format());
  auto second = rt::RenderTexture::GetTemporary(width, height, 0, source->format());
  rt::Graphics::Blit(rt::Ref<rt::Texture>(source), first);
  for (int i = 0; i < iteration; ++i) {
    through->SetVector("_offsets", rt::Vector4(0, BlurRadius, 0, 0));
    rt::Graphics::Blit(rt::Ref<rt::Texture>(first), second, through);
    through->SetVector("_offsets", rt::Vector4(BlurRadius, 0, 0, 0));
    rt::Graphics::Blit(rt::Ref<rt::Texture>(second), first, through);
  }
  rt::Graphics::Blit(rt::Ref<rt::Texture>(first), destination);
  rt::RenderTexture::ReleaseTemporary(first);
  rt::RenderTexture::ReleaseTemporary(second);
}

}  // namespace XEffect::tools
