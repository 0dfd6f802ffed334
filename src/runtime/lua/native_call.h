#pragma once

#include <exception>
#include <lua.hpp>
#include <string>
#include <type_traits>
#include <utility>

namespace rt::lua {

// Raises `message` as a Lua error, prefixed with the position of the calling Lua code.
[[noreturn]] void RaiseError(lua_State* L, const std::string& message);

// Runs the native call `f` for a Lua caller and returns its result. A C++ exception escaping `f`
// becomes a Lua error carrying the exception's text; the error is raised after the handler has
// ended, so the exception is gone before Lua unwinds the frames above.
template <class F>
std::invoke_result_t<F> CallNative(lua_State* L, F&& f) {
  std::string error;
  try {
    return std::forward<F>(f)();
  } catch (const std::exception& e) {
    error = e.what();
  } catch (...) {
    error = "unknown C++ exception";
  }
  RaiseError(L, error);
}

}  // namespace rt::lua
