#pragma once

#include <string>

#include "lua/lua_loader_binding.h"
#include "resources/text_file_cache.h"

namespace Tessary {

// The scripts on devices: text assets of the script package ("bin.x", folder
// "assets/wendmoor/bin"), so the module a.b.c is the asset assets/wendmoor/bin/a/b/c.bytes.
// Creating one makes it the interpreter's loader (making the interpreter on first use); it
// serves scripts once bound to the package cache and while the package is loaded.
class LuaFileCache : public TextFileCache {
 public:
  LuaFileCache(std::string bundlePath, std::string relativeAssetPath);

 private:
  LuaLoaderBinding loader_;
};

}  // namespace Tessary
