#pragma once

#include <memory>

#include "resources/i_text_file_cache.h"

namespace Tessary {

// Makes a script file cache the interpreter's module loader for as long as it lives: created
// with the cache, it sets LuaScriptMgr's loader to the cache's LoadFileContent (called through
// the cache's own class, so an override is used). The last cache created wins; once a cache is
// gone its loader gives nothing.
class LuaLoaderBinding {
 public:
  explicit LuaLoaderBinding(ITextFileCache& cache);
  LuaLoaderBinding(const LuaLoaderBinding&) = delete;
  LuaLoaderBinding& operator=(const LuaLoaderBinding&) = delete;

 private:
  std::shared_ptr<ITextFileCache*> cache_;
};

}  // namespace Tessary
