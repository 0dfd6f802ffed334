#pragma once

#include <string>
#include <string_view>

#include "runtime/object.h"
#include "runtime/scene_object.h"

namespace Tessary {

// Reading the application's built-in resources, and freeing assets nobody holds.
class Utils {
 public:
  // Unloads every asset no longer referenced.
  static void MemoryGC();
  // The text of the built-in text resource, or the empty text when there is none.
  static std::string LoadStringFromResourcesPath(std::string_view filePath);
  // A new scene object made from the built-in object resource; none (logged) for an empty path
  // or a path without such a resource.
  static rt::Ref<rt::SceneObject> InstantiateFromResourcesPath(std::string_view filePath);

  Utils() = delete;
};

}  // namespace Tessary
