/*
 * Writes the focus point and the growing time value to the wipe's material.
 */
#include "ui/circle_wipe.h"

#include <algorithm>

#include "runtime/core/time.h"

namespace XEffect::tools {

void CircleWipe::SetFocus(const rt::Vector2& focus) {
  m_focus = focus;
  if (auto through = material()) through->SetVector("_Spot", rt::Vector4(focus.x, focus.y, 0, 0));
}

void CircleWipe::LoadResources() { FindShader(ShaderName); }

void CircleWipe::Update() {
  if (m_TimeAcc > 1.0f) {
    RemoveSelf();
    return;
  }
  // Written before the time advances, so the first frame shows the starting value and removal
  // comes one frame after 1 is passed.
  if (auto through = material()) through->SetFloat("_Value", std::min(m_TimeAcc, 1.0f));
  m_TimeAcc += rt::Time::deltaTime() * m_timeScale;
}

}  // namespace XEffect::tools
