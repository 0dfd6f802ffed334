#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "runtime/core/player.h"

namespace Quillory {

// Shows the login panel's progress bar and label on a terminal: at the end of every frame in
// which the bar's fill or its label changed, one line "[#####---------------]  25%  label".
// Frames without a login panel print nothing.
class LoadingViewConsole {
 public:
  LoadingViewConsole(rt::Player& player, std::FILE* out);
  ~LoadingViewConsole();
  LoadingViewConsole(const LoadingViewConsole&) = delete;
  LoadingViewConsole& operator=(const LoadingViewConsole&) = delete;

  // The line for a fill amount (0 to 1) and a label.
  static std::string Line(float fill, const std::string& label);

 private:
  void Show();

  rt::Player& player_;
  std::FILE* out_;
  std::uint64_t hook_ = 0;
  std::string shown_;
};

}  // namespace Quillory
