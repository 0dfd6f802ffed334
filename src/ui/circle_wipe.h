#pragma once

#include "runtime/math/vector2.h"
#include "ui/post_effects_base.h"

namespace XEffect::tools {

// A circle closing on a focus point; removes itself once its time value passes 1.
class CircleWipe : public PostEffectsBase {
 public:
  static constexpr const char* ShaderName = "Hidden/CircleWipe";

  float TimeScale() const { return m_timeScale; }
  // Values not above 0 become 1.
  void SetTimeScale(float value) { m_timeScale = value > 0.0f ? value : 1.0f; }
  void SetFocus(const rt::Vector2& focus);

  float m_timeScale = 1.0f;
  rt::Vector2 m_focus{0.5f, 0.5f};

 protected:
  void LoadResources() override;
  void Update() override;
};

}  // namespace XEffect::tools
