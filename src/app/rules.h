#pragma once

#include <string>

namespace Quillory {

// Switches read from deep-link arguments, and the hook through which a build may redirect the
// content-update endpoint.
class Rules {
 public:
  // True when args holds key=true as a whole query parameter ("?apm=true&x=1", "apm=true");
  // the value is compared exactly. The key is matched literally.
  static bool IsEnable(const std::string& args, const std::string& key);
  // The endpoint unchanged.
  static std::string GetUpdateUrl(const std::string& updateurl);

  Rules() = delete;
};

}  // namespace Quillory
