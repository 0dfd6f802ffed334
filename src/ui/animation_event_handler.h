#pragma once

#include <utility>

#include "runtime/core/actions.h"
#include "runtime/core/behaviour.h"

namespace Quillory {

// Relays a model animation's start and complete events to the scripts.
class AnimationEventHandler : public rt::Behaviour {
 public:
  void OnAnimationComplete() {
    ACTION handler = completeHandler;
    if (handler) handler();
  }
  void OnAnimationStart() {
    ACTION handler = startHandler;
    if (handler) handler();
  }
  void SetCompleteCallback(ACTION handler) { completeHandler = std::move(handler); }
  void SetStartCallback(ACTION handler) { startHandler = std::move(handler); }

  ACTION completeHandler;
  ACTION startHandler;
};

}  // namespace Quillory
