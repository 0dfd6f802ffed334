#pragma once

#include <string>
#include <string_view>

#include "runtime/core/object.h"

namespace Tessary {

// Reading the application's built-in resources, and freeing assets nobody holds.
class Utils {
 public:
  // Unloads every asset no longer referenced.
  static void MemoryGC();
  // The text of the built-in text resource, or the empty text when there is none (not logged).
  static std::string LoadStringFromResourcesPath(std::string_view filePath);
  // The built-in resource at the path, loaded (not copied): a scene-object template for an
  // object resource, a text asset for a text one; none (logged) for an empty path or a path
  // without a resource.
  static rt::Ref<rt::Object> InstantiateFromResourcesPath(std::string_view filePath);

  Utils() = delete;
};

}  // namespace Tessary
