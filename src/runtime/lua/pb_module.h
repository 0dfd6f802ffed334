#pragma once

#include <lua.hpp>

namespace rt::lua {

// The "pb" module: protocol-buffer messages for the scripts, over libprotobuf, from descriptor
// sets the scripts load. Pushes the module table (a lua_CFunction, for luaL_requiref or
// package.preload).
//   load(bytes)        -> true | false, message: adds the files of a serialized
//                         FileDescriptorSet (a file loaded again is replaced); on error nothing
//                         of it is kept
//   encode(type, t)    -> bytes | nil, message
//   decode(type, bytes) -> table | nil, message
//   clear()            forgets every loaded file
//   type(name)         -> full name, "message" | "enum" | "map" | nil
// Type names are full names ("game.Player", a leading "." allowed). Tables use field names;
// repeated fields are arrays, map fields tables; enums are taken as numbers or names and given
// as names (numbers for values the enum does not name); 64-bit integers are Lua integers
// (unsigned ones above the signed range wrap); bytes and strings are Lua strings. Decoded
// tables hold the fields that are set, and every field without presence (proto3 singular
// fields) with its value, default or not.
int OpenPb(lua_State* L);

}  // namespace rt::lua
