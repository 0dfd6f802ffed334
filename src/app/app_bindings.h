#pragma once

#include <lua.hpp>

namespace Quillory {

// Quillory.MainApplication and the scene handles its callbacks pass ("rt.Scene").
void OpenAppBindings(lua_State* L);

}  // namespace Quillory
