#pragma once

#include <string_view>

#include "runtime/math/color.h"

namespace rt {

// Colours from the text forms content and scripts write them in.
class ColorUtility {
 public:
  // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex digits of either case; alpha 1 when absent) or
  // one of the named colours red, cyan, blue, darkblue, lightblue, purple, yellow, lime,
  // fuchsia, white, silver, grey, gray, black, orange, brown, maroon, green, olive, navy, teal,
  // aqua, magenta (any case). On failure color becomes opaque black and false is returned.
  static bool TryParseHtmlString(std::string_view text, Color& color);

  ColorUtility() = delete;
};

}  // namespace rt
