#pragma once

#include <lua.hpp>

namespace rt::lua {

// The "rapidjson" module: JSON for the scripts, with the functions, results and errors of the
// public Lua module of that name. Pushes the module table (a lua_CFunction, for luaL_requiref or
// package.preload).
//   decode(text)            -> value | nil, "<what> (<offset>)"; raises for a non-string.
//       Objects and arrays become tables with the shared metatables "json.object" and
//       "json.array" (so that they encode back the same way, empty or not); numbers without
//       fraction or exponent become integers where they fit, all others the nearest double (a
//       number beyond the double range is malformed); JSON null becomes rapidjson.null.
//   encode(value [, options]) -> text; raises what it cannot encode. Options: pretty,
//       sort_keys, empty_table_as_array, max_depth (default 128, "nested too depth").
//       A table whose metatable has "__jsontype" is an array when that is "array" (items 1..#t)
//       and an object otherwise; an unmarked table is an array when its keys are exactly 1..n,
//       an empty one only with empty_table_as_array. Floats with an integral value in the integer
//       range are written as integers, other numbers in the shortest text that reads back
//       exactly.
//   load(path)              -> value | nil, message: decodes a file (a UTF-8 byte-order mark
//       skipped); raises when the file cannot be read.
//   dump(value, path [, options]) -> true: encodes into a file, written crash-safely; raises
//       when the value cannot be encoded or the file cannot be written.
//   null                    the value standing for JSON null
//   object([t]), array([t]) mark t (or a new table) through "__jsontype"; return it
//   _NAME, _VERSION
// Differences kept for safety: files are only under the persistent folder (a path that leaves it
// cannot be opened); text that is not UTF-8, escaped lone surrogates and nesting deeper than
// kMaxJsonDepth are refused on both sides; a table that contains itself is an error; number keys
// of objects are written as text instead of dropped, other non-string keys are errors; decode
// takes no raw memory address.
int OpenRapidJson(lua_State* L);

inline constexpr int kMaxJsonDepth = 1000;

}  // namespace rt::lua
