/*
 * Builds the text cache base first, then hands this object to its loader.
 */
#include "lua/lua_file_cache.h"

#include <utility>

namespace Tessary {

LuaFileCache::LuaFileCache(std::string bundlePath, std::string relativeAssetPath)
    : TextFileCache(std::move(bundlePath), std::move(relativeAssetPath)), loader_(*this) {}

}  // namespace Tessary
