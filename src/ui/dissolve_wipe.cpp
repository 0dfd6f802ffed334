/*
 * Drives the dissolve's material value from a time that runs forwards, or backwards after Revert.
 */
#include "ui/dissolve_wipe.h"

#include <algorithm>

#include "runtime/core/time.h"

namespace XEffect::tools {

void DissolveWipe::SetTarget(const rt::Ref<rt::Texture>& texture) {
  TargetTex = texture;
  if (auto through = material()) {
    through->SetTexture("_MaskTex", MaskTex);
    through->SetTexture("_TargetTex", texture);
  }
}

void DissolveWipe::Revert() {
  // The time is not capped while it grows: from 12, the clamped value would stay at 1 for 11
  // seconds before anything moved.
  m_TimeAcc = 1.0f;
  direction = -1.0f;
}

void DissolveWipe::LoadResources() {
  FindShader(ShaderName);
  MaskTex = BuiltinTexture(Mask);
}

void DissolveWipe::Update() {
  if (auto through = material()) through->SetFloat("_Value", std::clamp(m_TimeAcc, 0.0f, 1.0f));
  m_TimeAcc += rt::Time::deltaTime() * direction;
  // Running forwards never removes the effect.
  if (m_TimeAcc < 0.0f && direction < 0.0f) RemoveSelf();
}

}  // namespace XEffect::tools
