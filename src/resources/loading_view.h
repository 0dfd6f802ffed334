#pragma once

#include <string>

#include "runtime/core/object.h"
#include "runtime/core/scene_object.h"
#include "runtime/ui/ui_components.h"

namespace Quillory {

// Drives the login panel's progress bar ("Canvas/LoginPanel" of the first scene) while the
// content update runs, in the user's language, and puts it back as it was afterwards. Missing
// elements are skipped.
class LoadingView {
 public:
  // Finds the panel and its bar, label and tip; sets the loading label; remembers the bar's
  // fill amount and the label.
  LoadingView();

  // The download fraction, 0 to 1: the bar and "Updating {0}%" show
  // trunc(clamp(100 * percent + 1, 5, 100)).
  void SetProgress(float percent);
  // Shows the fixed tip; the info itself (byte and file counts) is not shown.
  void SetInfo(const std::string& info);
  // Restores the fill amount and the label remembered at construction.
  void SetFinished();

 private:
  rt::Ref<rt::SceneObject> _resource;
  rt::Ref<rt::Image> _slider;
  float _sliderValBakup = 0.0f;
  rt::Ref<rt::Text> _sliderText;
  std::string _sliderTextBakup;
  rt::Ref<rt::Text> _tips;
};

}  // namespace Quillory
