/*
 * Gives LuaScriptMgr a loader that reaches the cache through a shared holder of its address.
 */
#include "lua/lua_loader_binding.h"

#include <optional>
#include <string>

#include "lua/lua_script_mgr.h"

namespace Tessary {

LuaLoaderBinding::LuaLoaderBinding(ITextFileCache& cache)
    : cache_(std::make_shared<ITextFileCache*>(&cache)) {
  // The capture is weak, so the binding alone owns the holder and lock() fails after its
  // destruction.
  LuaScriptMgr::Instance().SetLoader([alive = std::weak_ptr<ITextFileCache*>(cache_)](
                                         const std::string& path) -> std::optional<std::string> {
    const std::shared_ptr<ITextFileCache*> cache = alive.lock();
    if (cache == nullptr) return std::nullopt;
    return (*cache)->LoadFileContent(path);
  });
}

}  // namespace Tessary
