#pragma once

#include "runtime/core/behaviour.h"
#include "runtime/ui/canvas.h"

// Sets its canvas's scaler (added when missing) to scale from the 1280 x 720 design: matching
// the height on screens taller than the design's proportion, the width otherwise.
class CanvasAutoScale : public rt::Behaviour {
 public:
  static constexpr float DesignWidth = 1280.0f;
  static constexpr float DesignHeight = 720.0f;

 protected:
  void Awake() override;

 private:
  rt::Ref<rt::CanvasScaler> scaler_;
};
