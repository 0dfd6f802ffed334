#pragma once

#include <lua.hpp>
#include <string>

namespace rt::lua {

// Message handler for protected calls: the error as text (through __tostring where it has one)
// followed by the stack traceback of where it was raised.
int TracebackHandler(lua_State* L);

// Calls the function lying below its `nargs` arguments on top of the stack, protected, with
// TracebackHandler. On success leaves `nresults` results (LUA_MULTRET: all) and returns true. On
// failure logs the error and its traceback through rt::Debug::LogError, leaves nothing, stores
// the text in `*error` when given, and returns false.
bool ProtectedCall(lua_State* L, int nargs, int nresults, std::string* error = nullptr);

// As ProtectedCall, for a caller that pushed TracebackHandler itself just below the function
// (which saves moving it there), and for a fixed number of results. The handler is gone
// afterwards in either case.
bool ProtectedCallOverHandler(lua_State* L, int nargs, int nresults, std::string* error = nullptr);

}  // namespace rt::lua
