#pragma once

#include "runtime/core/behaviour.h"
#include "runtime/core/routine.h"
#include "runtime/ui/ui_components.h"

// Counts a number up in its object's UI text: from startNum by deltaNum, one step at once and
// then one every `duration` seconds, showing each value rounded down, and endNum once it is
// reached or passed. Starts when enabled and on PlayAddAnimation (which stops a count still
// running first); disabling stops it and shows startNum.
class UITextNumberAnimation : public rt::Behaviour {
 public:
  float duration = 0.1f;
  int startNum = 0;
  int endNum = 0;
  float deltaNum = 1.0f;
  float curNum = 0.0f;

  void PlayAddAnimation();

 protected:
  void Awake() override;
  void OnEnable() override { PlayAddAnimation(); }
  void OnDisable() override;

 private:
  rt::Routine Count();

  rt::Ref<rt::Text> m_text;
  rt::Coroutine routine_;
};
