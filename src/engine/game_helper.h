#pragma once

#include <string>
#include <string_view>

#include "runtime/core/object.h"

// Small start-up helpers: built-in resources, the user's language code and whether the
// platform has the SDK bridges.
class GameHelper {
 public:
  // The text of the built-in text resource, or the empty text (logged, as for
  // InstantiateFromResourcesPath) when there is none.
  static std::string LoadStringFromResourcesPath(std::string_view path);
  // The built-in resource at the path, loaded (not copied): a scene-object template for an
  // object resource, a text asset for a text one; none (logged) for an empty path or a path
  // without a resource.
  static rt::Ref<rt::Object> InstantiateFromResourcesPath(std::string_view path);
  // The user context's language code, or its system default when that is empty.
  static std::string GetLang();
  // True on Android, iOS, in the editor and in the Windows desktop player.
  static bool SdkEnabled();

  GameHelper() = delete;
};
