#include "runtime/lua/delegate.h"

#include <string>

#include "runtime/core/debug_log.h"

namespace rt::lua {

void LogUnusableDelegate() {
  Debug::LogError("Lua function called off the main thread or after its Lua state was closed");
}

void LogBadDelegateResult(const char* lua_type_name) {
  Debug::LogError(std::string("Lua function returned an unusable ") + lua_type_name);
}

}  // namespace rt::lua
