#pragma once

#include <string>
#include <string_view>

namespace Tessary {

// Reading the application's built-in resources.
class Utils {
 public:
  // The text of the built-in text resource, or the empty text when there is none.
  static std::string LoadStringFromResourcesPath(std::string_view filePath);

  Utils() = delete;
};

}  // namespace Tessary
