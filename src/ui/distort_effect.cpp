#include "ui/distort_effect.h"

#include <algorithm>

#include "runtime/core/time.h"
#include "runtime/render/graphics.h"

namespace XEffect::tools {

void DistortEffect::LoadResources() {
  FindShader(ShaderName);
  noise = BuiltinTexture(Noise);
}

// The rate turns only when it carries t outwards past an end: turning whenever t sits at an end
// would flip it every frame at 0, where t starts.
void DistortEffect::Update() {
  if ((m_TimeAcc >= 1.0f && m_timeScale > 0.0f) || (m_TimeAcc <= 0.0f && m_timeScale < 0.0f)) {
    m_timeScale = -m_timeScale;
  }
  if (auto through = material()) through->SetFloat("_Value", std::min(m_TimeAcc, 1.0f));
  m_TimeAcc += rt::Time::deltaTime() * m_timeScale;
}

void DistortEffect::OnRenderImage(const rt::Ref<rt::RenderTexture>& source,
                                  const rt::Ref<rt::RenderTexture>& destination) {
  auto through = material();
  if (!through || m_TimeAcc == 0.0f) {
    rt::Graphics::Blit(rt::Ref<rt::Texture>(source), destination);
    return;
  }
  through->SetTexture("_NoiseTex", noise);
  through->SetFloat("_Progress", m_TimeAcc);
  rt::Graphics::Blit(rt::Ref<rt::Texture>(source), destination, through);
}

}  // namespace XEffect::tools
