#pragma once

#include "ui/post_effects_base.h"

namespace XEffect::tools {

// Distorts the screen through a noise texture, its strength going up and down between 0 and 1
// until the effect is removed.
class DistortEffect : public PostEffectsBase {
 public:
  static constexpr const char* ShaderName = "WendMoor/Distort";
  static constexpr const char* Noise = "Core/Effect/Distort";

  rt::Ref<rt::Texture> noise;
  float m_timeScale = 0.5f;

 protected:
  void LoadResources() override;
  void Update() override;
  // A plain copy while the strength is 0.
  void OnRenderImage(const rt::Ref<rt::RenderTexture>& source,
                     const rt::Ref<rt::RenderTexture>& destination) override;
};

}  // namespace XEffect::tools
