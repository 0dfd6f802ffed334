/*
 * Polls the login panel's bar and label at the end of a frame and prints a line when it differs
 * from the last one printed.
 */
#include "app/loading_view_console.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"
#include "runtime/ui/ui_components.h"

namespace Quillory {
namespace {

constexpr int kBarWidth = 20;

template <class T>
rt::Ref<T> Element(const char* path) {
  rt::Ref<rt::SceneObject> found = rt::SceneObject::Find(path);
  return found ? found->GetComponent<T>() : rt::Ref<T>();
}

}  // namespace

LoadingViewConsole::LoadingViewConsole(rt::Player& player, std::FILE* out)
    : player_(player), out_(out) {
  // The hook captures this, so the destructor has to remove it, and the player must outlive this
  // object.
  hook_ = player_.AddFrameHook(rt::FramePhase::EndOfFrame, [this] { Show(); });
}

LoadingViewConsole::~LoadingViewConsole() { player_.RemoveFrameHook(hook_); }

// A fill of 0.25 gives lround(5.0) = 5 marks, 15 dashes and " 25%"; 1.7 is clamped to 1 and gives
// 20 marks and "100%".
std::string LoadingViewConsole::Line(float fill, const std::string& label) {
  // clamp would let NaN through, as its comparisons are all false.
  if (std::isnan(fill)) fill = 0.0f;
  fill = std::clamp(fill, 0.0f, 1.0f);
  const int filled = static_cast<int>(std::lround(fill * kBarWidth));
  char percent[8];
  std::snprintf(percent, sizeof percent, "%3d%%", static_cast<int>(std::lround(fill * 100.0f)));
  return "[" + std::string(filled, '#') + std::string(kBarWidth - filled, '-') + "] " + percent +
         "  " + label;
}

void LoadingViewConsole::Show() {
  rt::Ref<rt::Image> bar = Element<rt::Image>("Canvas/LoginPanel/sliderBg/slider");
  rt::Ref<rt::Text> label = Element<rt::Text>("Canvas/LoginPanel/sliderBg/loadingText");
  if (!bar && !label) return;
  const std::string line = Line(bar ? bar->fillAmount() : 0.0f, label ? label->text() : "");
  if (line == shown_) return;
  shown_ = line;
  std::fprintf(out_, "%s\n", line.c_str());
  std::fflush(out_);
}

}  // namespace Quillory
