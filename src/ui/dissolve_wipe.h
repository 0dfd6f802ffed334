#pragma once

#include "ui/post_effects_base.h"

namespace XEffect::tools {

// Dissolves the screen into a target picture within a second and holds it; after Revert it
// dissolves back and removes itself.
class DissolveWipe : public PostEffectsBase {
 public:
  static constexpr const char* ShaderName = "Hidden/DissolveWipe";
  static constexpr const char* Mask = "Core/Effect/dissolve";

  void SetTarget(const rt::Ref<rt::Texture>& texture);
  void Revert();
  bool IsInAnimation() const { return m_TimeAcc > 0.0f && m_TimeAcc < 1.0f; }

  rt::Ref<rt::Texture> MaskTex;
  rt::Ref<rt::Texture> TargetTex;
  float direction = 1.0f;

 protected:
  void LoadResources() override;
  void Update() override;
};

}  // namespace XEffect::tools
