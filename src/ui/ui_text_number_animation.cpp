/*
 * Drives the counting text with one coroutine, whose handle is kept so a restart or a disable can
 * stop it.
 */
#include "ui/ui_text_number_animation.h"

#include <cmath>
#include <string>

#include "engine/composite_format.h"
#include "runtime/core/scene_object.h"

void UITextNumberAnimation::Awake() { m_text = gameObject()->GetComponent<rt::Text>(); }

void UITextNumberAnimation::PlayAddAnimation() {
  StopCoroutine(routine_);
  // Set before the coroutine starts, because Count adds its first step to it.
  curNum = static_cast<float>(startNum);
  routine_ = StartCoroutine(Count());
}

void UITextNumberAnimation::OnDisable() {
  StopCoroutine(routine_);
  routine_ = {};
  if (m_text) m_text->SetText(std::to_string(startNum));
}

rt::Routine UITextNumberAnimation::Count() {
  while (curNum < static_cast<float>(endNum)) {
    // From 0 to 1 by 0.4 the text shows 0, 0 and 1, then endNum after one more wait.
    curNum += deltaNum;
    if (m_text) m_text->SetText(Tessary::FormatArg(std::floor(curNum)).ToString());
    co_yield rt::WaitForSeconds{duration};
  }
  if (m_text) m_text->SetText(std::to_string(endNum));
}
