/*
 * Carries a screen effect through its life. Enabling loads the shader, the start check counts the
 * effect in or disables it, each image is then blitted through a material made on demand, and
 * disabling or destroying gives up both the count and the material. s_RuningCounter is shared by
 * all effects, while counted_ tells whether this one is in it. Subclasses set their shader in
 * LoadResources, which runs ahead of the check that needs it.
 */
#include "ui/post_effects_base.h"

#include <algorithm>
#include <memory>

#include "engine/feature_context.h"
#include "engine/lua_helper.h"
#include "runtime/core/hide_flags.h"
#include "runtime/core/screen.h"
#include "runtime/render/graphics.h"

namespace XEffect::tools {

rt::Vector2 PostEffectsBase::ScreenFraction(const rt::Camera& camera, const rt::Vector3& position) {
  const rt::Vector3 point = camera.WorldToScreenPoint(position);
  // The lower bound of 1 avoids a division by zero while the screen has no size.
  return rt::Vector2(point.x / static_cast<float>(std::max(1, rt::Screen::width())),
                     point.y / static_cast<float>(std::max(1, rt::Screen::height())));
}

rt::Ref<rt::Material> PostEffectsBase::material() {
  if (!m_Material && shader) {
    m_Material = rt::Ref<rt::Material>(std::make_shared<rt::Material>(shader));
    m_Material->SetHideFlags(rt::HideFlags::HideAndDontSave);
  }
  return m_Material;
}

void PostEffectsBase::OnEnable() {
  LoadResources();
  // On the first enabling Start is still to come and makes the check itself; checking here as well
  // would count the effect twice.
  if (started_) CheckResources();
}

void PostEffectsBase::Start() {
  started_ = true;
  CheckResources();
}

void PostEffectsBase::CheckResources() {
  if (!shader) {
    SetEnabled(false);
    return;
  }
  // The counter does not include this effect yet: with 1 running it gets in, with 2 it is refused.
  if (FeatureContext::LegacyDevice && s_RuningCounter > 1) {
    SetEnabled(false);
    return;
  }
  ++s_RuningCounter;
  counted_ = true;
}

void PostEffectsBase::OnDisable() { OnEffectEnd(); }

void PostEffectsBase::OnDestroy() { OnEffectEnd(); }

// Counted with a per-effect flag, so an effect switched off by its start check, or ended twice
// (disabled, then removed), never lowers the count for another.
void PostEffectsBase::OnEffectEnd() {
  if (counted_) {
    s_RuningCounter = std::max(0, s_RuningCounter - 1);
    counted_ = false;
  }
  if (m_Material) {
    rt::Object::DestroyImmediate(rt::Ref<rt::Object>(m_Material));
    // Emptied so that material() builds a new one if the effect is enabled again.
    m_Material = {};
  }
}

void PostEffectsBase::OnRenderImage(const rt::Ref<rt::RenderTexture>& source,
                                    const rt::Ref<rt::RenderTexture>& destination) {
  rt::Graphics::Blit(rt::Ref<rt::Texture>(source), destination, material());
}

void PostEffectsBase::FindShader(std::string_view name) { shader = rt::Shader::Find(name); }

rt::Ref<rt::Texture> PostEffectsBase::BuiltinTexture(std::string_view name) {
  auto sprite = Quillory::LuaHelper::LoadSprite(name);
  return sprite ? rt::Ref<rt::Texture>(sprite->texture()) : rt::Ref<rt::Texture>();
}

rt::Ref<rt::RenderTexture> PostEffectsBase::ReducedTemporary(const rt::RenderTexture& source,
                                                             int downSample) {
  // The clamp keeps the shift within what an int allows. A 1920 x 1080 source with downSample 2
  // gives 480 x 270, and a side shifted down to 0 becomes 1.
  const int shift = std::clamp(downSample, 0, 30);
  return rt::RenderTexture::GetTemporary(std::max(1, source.width() >> shift),
                                         std::max(1, source.height() >> shift), 0,
                                         source.format());
}

void PostEffectsBase::BlurBothWays(const rt::Ref<rt::RenderTexture>& a,
                                   const rt::Ref<rt::RenderTexture>& b,
                                   const rt::Ref<rt::Material>& through, float radius,
                                   int iterations) {
  // Each round ends with the result in a, leaving b as scratch. Both directions share one
  // material, so the offsets are set anew before each blit.
  for (int i = 0; i < iterations; ++i) {
    through->SetVector("_offsets", rt::Vector4(0, radius, 0, 0));
    rt::Graphics::Blit(rt::Ref<rt::Texture>(a), b, through, 0);
    through->SetVector("_offsets", rt::Vector4(radius, 0, 0, 0));
    rt::Graphics::Blit(rt::Ref<rt::Texture>(b), a, through, 0);
  }
}

// The behaviour is destroyed before this returns, so callers must not rely on its members
// afterwards.
void PostEffectsBase::RemoveSelf() { rt::Object::DestroyImmediate(rt::Ref<rt::Object>(this)); }

}  // namespace XEffect::tools
