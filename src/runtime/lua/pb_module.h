#pragma once

#include <lua.hpp>

namespace rt::lua {

// The "pb" module: protocol-buffer messages for the scripts, over libprotobuf, from descriptor
// sets the scripts load, with the functions, results and options of the public Lua module of that
// name. Pushes the module table (a lua_CFunction, for luaL_requiref or package.preload).
//   load(bytes)        -> true, #bytes + 1 | false, 1, message: adds the files of a serialized
//                         FileDescriptorSet (a file loaded again is replaced); on error nothing
//                         of it is kept
//   loadfile(name)     -> as load, for a file under the persistent folder; nil, message when it
//                         cannot be read
//   encode(type, t)    -> bytes;  decode(type, bytes [, t]) -> table (filling t when given);
//                         both raise for an unknown type, a bad value or malformed bytes
//   clear([type])      forgets every loaded file, or hides one type
//   types()            iterates name, basename, kind ("message" | "map" | "enum")
//   type(name)         -> ".pkg.Name", "Name", kind | nothing
//   fields(type)       iterates name, number, type, default, label [, oneof, oneof index]
//   field(type, name | number) -> the same | nothing
//   enum(type, name) -> number; enum(type, number) -> name; nothing for neither
//   defaults(type [, clear]) -> the table of default values (also a metatable, "__index" itself)
//   hook(type [, f]), encode_hook(type [, f]) -> the hook the type had; hooks run with
//                         option "enable_hooks", after a message is decoded and before it is
//                         encoded, the result (unless nil) taking the value's place
//   tohex(bytes [, i [, j]]) -> "0A 1B"; fromhex(text [, i [, j]]) -> bytes
//   option(name)       enum_as_name | enum_as_value, int64_as_number | int64_as_string |
//                      int64_as_hexstring (64-bit values outside the 32-bit range as "#123" or
//                      "#0x7B"), auto_default_values | no_default_values | use_default_values |
//                      use_default_metatable, enable_hooks | disable_hooks,
//                      encode_default_values | no_encode_default_values, decode_default_array,
//                      decode_default_message (and their no_ forms), encode_order
// Type names are full names, a leading "." allowed. Tables use field names; repeated fields are
// arrays, map fields tables; a decoded oneof member also names itself under the oneof's name;
// integers are taken as Lua integers or as texts ("#-12", "0x1F"); bytes and strings are Lua
// strings. By default a proto3 message decodes with every field outside a oneof (zero values,
// empty arrays), a proto2 one with the fields that are set.
// Kept stricter for safety: a value outside its field's range, a proto3 string that is not UTF-8,
// a number a closed enum does not name and a message that nests deeper than 100 levels are
// errors instead of being cut to size or written as they are; loadfile reads only under the
// persistent folder.
int OpenPb(lua_State* L);

}  // namespace rt::lua
