#include "ui/circle_wipe_circle.h"

#include <algorithm>

#include "engine/game_helper.h"
#include "runtime/core/time.h"

namespace XEffect::tools {

void CircleWipeCircle::SetFocus(const rt::Vector2& begFocus, const rt::Vector2& endFocus) {
  m_begFocus = begFocus;
  m_endFocus = endFocus;
  SetSpot(begFocus, 0.0f);
}

void CircleWipeCircle::SetColor(const rt::Color& color) {
  if (auto through = material()) through->SetColor("_Color", color);
}

void CircleWipeCircle::LoadResources() {
  FindShader(ShaderName);
  m_TimeAcc = StartTime;
  const bool chinese = GameHelper::GetLang() == "zh";
  if (auto through = material()) {
    through->SetTexture("_Label", BuiltinTexture(chinese ? LabelZh : Label));
  }
}

void CircleWipeCircle::SetSpot(const rt::Vector2& focus, float gap) {
  if (auto through = material()) through->SetVector("_Spot", rt::Vector4(focus.x, focus.y, gap, 0));
}

// Closing, t falls to 0; the gap holds there; the flip of the rate at the gap's end lets the
// same frame go on so t rises to 1 and the effect ends (stopping there would hold t at 0 for
// ever).
void CircleWipeCircle::Update() {
  if (m_TimeAcc >= 1.0f && m_gapTime <= 0.0f) {
    RemoveSelf();
    return;
  }
  const float dt = rt::Time::deltaTime();
  if (m_TimeAcc <= 0.0f && m_gapTime > 0.0f) {
    if (!m_bDelayStart) {
      m_bDelayStart = true;
      m_TimeAcc = 0.0f;
      if (auto through = material()) through->SetFloat("_TimeAcc", 0.0f);
      SetSpot(m_endFocus, 0.0f);
    }
    SetSpot(m_endFocus, std::max(m_gapTime, 0.0f));
    m_gapTime -= dt;
    if (m_gapTime > 0.0f) return;
    m_timeScale = -m_timeScale;
  }
  if (auto through = material()) through->SetFloat("_TimeAcc", std::min(m_TimeAcc, 1.0f));
  m_TimeAcc -= dt * m_timeScale;
}

}  // namespace XEffect::tools
