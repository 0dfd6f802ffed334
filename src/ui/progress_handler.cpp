#include "ui/progress_handler.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/scene_object.h"

namespace Quillory {

void ProgressHandler::Awake() { scrollbar = gameObject()->GetComponent<rt::Scrollbar>(); }

void ProgressHandler::SetToPercent(float toPercent) {
  if (scrollbar) scrollbar->SetSize(toPercent);
}

void ProgressHandler::AnimateToPercent(float fromPercent, float toPercent, ACTION callback) {
  StartCoroutine(Animate(fromPercent, toPercent, std::move(callback)));
}

rt::Routine ProgressHandler::Animate(float fromPercent, float toPercent, ACTION callback) {
  if (scrollbar) {
    int steps = std::max(1, static_cast<int>(std::ceil(duration * static_cast<float>(framerate))));
    for (int i = 1; i <= steps; ++i) {
      if (!scrollbar) break;
      scrollbar->SetSize(fromPercent + (toPercent - fromPercent) * static_cast<float>(i) /
                                           static_cast<float>(steps));
      co_yield rt::WaitFrame{};
    }
  }
  if (callback) callback();
}

}  // namespace Quillory
