#pragma once

#include "ui/post_effects_base.h"

namespace XEffect::tools {

// A short blur pulse: its strength rises to just over 0.5 and back, then it removes itself.
class BlurEffect : public PostEffectsBase {
 public:
  static constexpr const char* ShaderName = "WendMoor/GaussianBlur";

  float BlurRadius = 1.0f;
  int downSample = 2;
  int iteration = 2;
  float m_timeScale = 0.3f;

 protected:
  void LoadResources() override;
  void Update() override;
  // Vertical then horizontal passes, `iteration` times, at the source's size / 2^downSample.
  void OnRenderImage(const rt::Ref<rt::RenderTexture>& source,
                     const rt::Ref<rt::RenderTexture>& destination) override;
};

}  // namespace XEffect::tools
