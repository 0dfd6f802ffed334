#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/core/routine.h"
#include "runtime/ui/ui_components.h"

namespace Quillory {

// Timed, localized caption lines over a video. Each line is "start:dur@key": from start seconds
// of game time after Display began, the text of key is shown and fades over dur seconds (the
// caption text's FadingMsg). Lines are separated by "\r\n".
class CaptionsController {
 public:
  struct Line {
    float start = 0.0f;
    float dur = 0.0f;
    std::string key;
  };

  rt::Ref<rt::Text> Titles;
  std::vector<std::string> lines;
  // The game time at which the captions started; -1 before.
  float StartTS = -1.0f;
  // Seconds since StartTS.
  float TimeAcc = 0.0f;

  // None leaves the lines as they are.
  void SetCaptions(const std::optional<std::string>& text);
  // Shows the lines in turn; a line without "@" or ":" is skipped with a warning.
  rt::Routine Display();

  // start and dur that do not parse count as 0; none for a line without "@" or ":".
  static std::optional<Line> ParseLine(const std::string& line);
};

}  // namespace Quillory
