#pragma once

#include <lua.hpp>

namespace rt::lua {

// The "rapidjson" module: JSON for the scripts, over RapidJSON. Pushes the module table
// (a lua_CFunction, for luaL_requiref or package.preload).
//   decode(text)            -> value | nil, message
//       Objects and arrays become tables (marked as object or array, so that they encode back
//       the same way even when empty), numbers without fraction or exponent become integers
//       where they fit, JSON null becomes rapidjson.null.
//   encode(value [, {pretty = bool, sort_keys = bool}]) -> text | nil, message
//       A table whose keys are exactly 1..n is an array; any other non-empty table an object
//       (number keys become text); an empty table is an array only when marked as one.
//   null                    the value standing for JSON null
//   object(), array()       new empty tables marked as object or array
//   load(path)              -> value | nil, message: decodes a file under the persistent folder
//   dump(value, path)       -> true | nil, message: encodes into a file under the persistent
//       folder, written crash-safely
// Nesting deeper than kMaxJsonDepth and tables that contain themselves are errors.
int OpenRapidJson(lua_State* L);

inline constexpr int kMaxJsonDepth = 1000;

}  // namespace rt::lua
