#include "lua/dev_lua_file_cache.h"

#include <utility>

namespace Tessary {

DevLuaFileCache::DevLuaFileCache(std::string diskPath)
    : DevTextFileCache(std::move(diskPath)), loader_(*this) {}

std::optional<std::string> DevLuaFileCache::LoadFileContent(const std::string& name) {
  return DevTextFileCache::LoadFileContent(name + ".lua");
}

}  // namespace Tessary
