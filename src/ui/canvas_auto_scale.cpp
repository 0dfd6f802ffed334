/*
 * Sets up the canvas scaler once, in Awake, from the screen size at that moment.
 */
#include "ui/canvas_auto_scale.h"

#include "runtime/core/scene_object.h"
#include "runtime/core/screen.h"

void CanvasAutoScale::Awake() {
  scaler_ = gameObject()->GetOrAddComponent<rt::CanvasScaler>();
  scaler_->SetUiScaleMode(rt::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler_->SetReferenceResolution({DesignWidth, DesignHeight});
  auto width = static_cast<float>(rt::Screen::width());
  auto height = static_cast<float>(rt::Screen::height());
  // 1024 x 768 gives 0.75 against 0.5625, hence 1; 1920 x 1080 is equal, hence 0.
  scaler_->SetMatchWidthOrHeight(height / width > DesignHeight / DesignWidth ? 1.0f : 0.0f);
}
