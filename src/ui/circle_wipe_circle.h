#pragma once

#include "runtime/math/color.h"
#include "runtime/math/vector2.h"
#include "ui/post_effects_base.h"

namespace XEffect::tools {

// Closes a circle on one point, holds for a gap showing a label at a second point, then opens
// on the second point and removes itself.
class CircleWipeCircle : public PostEffectsBase {
 public:
  static constexpr const char* ShaderName = "Hidden/CircleWipeCircle";
  static constexpr float StartTime = 0.68f;
  // The label shown during the gap, by the user's language.
  static constexpr const char* Label = "Core/Effect/somelater";
  static constexpr const char* LabelZh = "Core/Effect/somelater_zh";

  float TimeScale() const { return m_timeScale; }
  // Values not above 0 become 1.
  void SetTimeScale(float value) { m_timeScale = value > 0.0f ? value : 1.0f; }
  void SetFocus(const rt::Vector2& begFocus, const rt::Vector2& endFocus);
  void SetColor(const rt::Color& color);

  float m_timeScale = -1.0f;
  float m_gapTime = 2.0f;
  bool m_bDelayStart = false;
  rt::Vector2 m_begFocus{0.3f, 0.3f};
  rt::Vector2 m_endFocus{0.7f, 0.7f};

 protected:
  void LoadResources() override;
  void Update() override;

 private:
  void SetSpot(const rt::Vector2& focus, float gap);
};

}  // namespace XEffect::tools
