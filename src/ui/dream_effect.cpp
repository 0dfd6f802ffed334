/*
 * Runs two values, m_TimeAcc and m_twistStrength, at one signed rate and hands them to the
 * material, then draws the screen through two shader passes and a reduced blur. Loading also puts
 * a redraw component on the tagged objects found at that moment, and the end takes it off those
 * found then. With the rate reversed both values fall, and the first to drop below 0 destroys the
 * effect.
 */
#include "ui/dream_effect.h"

#include "runtime/core/scene_object.h"
#include "runtime/core/time.h"
#include "runtime/render/graphics.h"
#include "ui/render_after_post_effect.h"

namespace XEffect::tools {

void DreamEffect::LoadResources() {
  FindShader(ShaderName);
  MaskTex = BuiltinTexture(Mask);
  DistortTex = BuiltinTexture(Distort);
  if (auto through = material()) {
    through->SetTexture("_MaskTex", MaskTex);
    through->SetTexture("_DistortTex", DistortTex);
  }
  for (const auto& player : rt::SceneObject::FindGameObjectsWithTag(PlayerTag)) {
    player->GetOrAddComponent<Quillory::RenderAfterPostEffect>();
  }
}

// The bounds are tested before the step, so a value may overshoot by one step: at 0.98 with a step
// of 0.07 it reaches 1.05 and then holds. After falling below 0 it reports false on the next call.
bool DreamEffect::Advance(float& value, const char* property) {
  if (value > 1.0f && m_timeScale > 0.0f) return true;
  if (value < 0.0f && m_timeScale < 0.0f) return false;
  value += rt::Time::deltaTime() * m_timeScale;
  if (auto through = material()) through->SetFloat(property, value);
  return true;
}

void DreamEffect::Update() {
  // Both calls stand before the test, because inside it the || would skip the second once the
  // first returned false.
  const bool blurring = Advance(m_TimeAcc, "_Progress");
  const bool twisting = Advance(m_twistStrength, "_TwistProgress");
  // ending_ keeps the destruction from being requested twice if Update runs again before it takes
  // effect.
  if ((!blurring || !twisting) && !ending_) {
    ending_ = true;
    rt::Object::Destroy(rt::Ref<rt::Object>(this));
  }
}

void DreamEffect::OnRenderImage(const rt::Ref<rt::RenderTexture>& source,
                                const rt::Ref<rt::RenderTexture>& destination) {
  auto through = material();
  if (!source || !through) {
    rt::Graphics::Blit(rt::Ref<rt::Texture>(source), destination);
    return;
  }
  const int width = source->width();
  const int height = source->height();
  auto first = rt::RenderTexture::GetTemporary(width, height, 0, source->format());
  auto second = rt::RenderTexture::GetTemporary(width, height, 0, source->format());
  if (first) first->SetFilterMode(rt::FilterMode::Bilinear);
  rt::Graphics::Blit(rt::Ref<rt::Texture>(source), first, through, 0);
  rt::Graphics::Blit(rt::Ref<rt::Texture>(first), second, through, 1);
  // Given back as soon as second holds the result, before the blur takes its own two targets.
  rt::RenderTexture::ReleaseTemporary(first);

  auto third = ReducedTemporary(*source, downSample);
  auto fourth = ReducedTemporary(*source, downSample);
  rt::Graphics::Blit(rt::Ref<rt::Texture>(second), third);
  rt::RenderTexture::ReleaseTemporary(second);
  BlurBothWays(third, fourth, through, BlurRadius, iteration);
  rt::Graphics::Blit(rt::Ref<rt::Texture>(third), destination);
  rt::RenderTexture::ReleaseTemporary(third);
  rt::RenderTexture::ReleaseTemporary(fourth);
}

void DreamEffect::OnEffectEnd() {
  for (const auto& player : rt::SceneObject::FindGameObjectsWithTag(PlayerTag)) {
    if (auto redraw = player->GetComponent<Quillory::RenderAfterPostEffect>()) {
      rt::Object::DestroyImmediate(rt::Ref<rt::Object>(redraw));
    }
  }
  PostEffectsBase::OnEffectEnd();
}

}  // namespace XEffect::tools
