#pragma once

#include <optional>
#include <string>

#include "lua/lua_loader_binding.h"
#include "resources/dev_text_file_cache.h"

namespace Tessary {

// The scripts of develop mode: the ".lua" files of the project's script folder
// (EngineSystem::GetFullPath("LuaScript")). Creating one makes it the interpreter's loader.
class DevLuaFileCache : public DevTextFileCache {
 public:
  explicit DevLuaFileCache(std::string diskPath);

  // The bytes of <disk path>/<name>.lua as stored; nothing when there is no such file or the
  // name is no plain relative path. Throws std::runtime_error when an existing file cannot be
  // read.
  std::optional<std::string> LoadFileContent(const std::string& name) override;

 private:
  LuaLoaderBinding loader_;
};

}  // namespace Tessary
