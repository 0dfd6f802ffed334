#include "runtime/lua/rapidjson_module.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/io/app_paths.h"
#include "runtime/io/content_name.h"
#include "runtime/io/file_system.h"
#include "runtime/io/safe_write.h"
#include "runtime/lua/stack_guard.h"
#include "runtime/types/json_reader.h"
#include "runtime/types/utf8.h"

namespace rt::lua {
namespace {

// Upvalues of every module function: the shared metatables that mark tables as JSON arrays and
// objects, kept in the registry under the names the scripts' other modules know them by.
constexpr int kArrayMarker = 1;
constexpr int kObjectMarker = 2;
constexpr const char* kArrayMetatable = "json.array";
constexpr const char* kObjectMetatable = "json.object";

// Nesting deeper than this is refused by encode unless the options say otherwise.
constexpr int kDefaultMaxEncodeDepth = 128;

int PushFailure(lua_State* L, const std::string& message) {
  lua_pushnil(L);
  lua_pushlstring(L, message.data(), message.size());
  return 2;
}

// Builds Lua values on the stack as the reader reports them.
class DecodeHandler {
 public:
  explicit DecodeHandler(lua_State* L) : L_(L) {}

  bool Null() {
    lua_pushlightuserdata(L_, nullptr);
    return Add();
  }
  bool Bool(bool value) {
    lua_pushboolean(L_, value);
    return Add();
  }
  bool Int(int value) { return Integer(value); }
  bool Uint(unsigned value) { return Integer(value); }
  bool Int64(std::int64_t value) { return Integer(value); }
  bool Uint64(std::uint64_t value) {
    if (value > static_cast<std::uint64_t>(std::numeric_limits<lua_Integer>::max())) {
      lua_pushnumber(L_, static_cast<lua_Number>(value));
      return Add();
    }
    return Integer(static_cast<lua_Integer>(value));
  }
  bool Double(double value) {
    lua_pushnumber(L_, value);
    return Add();
  }
  bool RawNumber(const char*, rapidjson::SizeType, bool) { return false; }
  bool String(const char* text, rapidjson::SizeType length, bool) {
    lua_pushlstring(L_, text, length);
    return Add();
  }
  bool Key(const char* text, rapidjson::SizeType length, bool) {
    lua_pushlstring(L_, text, length);
    return true;
  }
  bool StartObject() { return Open(kObjectMarker); }
  bool EndObject(rapidjson::SizeType) { return Close(); }
  bool StartArray() { return Open(kArrayMarker); }
  bool EndArray(rapidjson::SizeType) { return Close(); }

  // Set when the handler stopped the parse.
  const char* error() const { return error_; }

 private:
  bool Integer(lua_Integer value) {
    lua_pushinteger(L_, value);
    return Add();
  }

  // A container's items wait on the stack until it closes, so that its table is made at its
  // final size; one that grows past kPending items gets its table then and takes the rest
  // directly.
  static constexpr int kPending = 32;

  struct Level {
    int base;  // stack index of the first waiting item, or of the table once made
    bool object;
    bool table_made;
    lua_Integer count;  // items (arrays) or members (objects) so far
  };

  bool Open(int marker) {
    if (!lua_checkstack(L_, 2 * kPending + 4)) {
      error_ = "stack overflow";
      return false;
    }
    levels_.push_back(Level{lua_gettop(L_) + 1, marker == kObjectMarker, false, 0});
    return true;
  }

  // Makes the level's table, sized for `narray` items or `nrecord` members, with the waiting
  // items in it, at the level's base.
  void MakeTable(Level& level, int narray, int nrecord) {
    const int base = level.base;
    lua_createtable(L_, narray, nrecord);
    lua_pushvalue(L_, lua_upvalueindex(level.object ? kObjectMarker : kArrayMarker));
    lua_setmetatable(L_, -2);
    lua_insert(L_, base);
    if (level.object) {
      const int top = lua_gettop(L_);
      for (int key = base + 1; key < top; key += 2) {
        lua_pushvalue(L_, key);
        lua_pushvalue(L_, key + 1);
        lua_rawset(L_, base);
      }
      lua_settop(L_, base);
    } else {
      for (lua_Integer i = level.count; i >= 1; --i) lua_rawseti(L_, base, i);
    }
    level.table_made = true;
  }

  bool Close() {
    Level& level = levels_.back();
    if (!level.table_made) {
      const int size = static_cast<int>(level.count);
      MakeTable(level, level.object ? 0 : size, level.object ? size : 0);
    }
    levels_.pop_back();
    return Add();
  }

  // Takes the value on top into the open container.
  bool Add() {
    if (levels_.empty()) return true;
    Level& level = levels_.back();
    ++level.count;
    if (level.table_made) {
      if (level.object)
        lua_rawset(L_, level.base);
      else
        lua_rawseti(L_, level.base, level.count);
    } else if (level.count == kPending) {
      MakeTable(level, level.object ? 0 : 2 * kPending, level.object ? 2 * kPending : 0);
    }
    return true;
  }

  lua_State* L_;
  std::vector<Level> levels_;  // the open containers, outermost first
  const char* error_ = nullptr;
};

// Decodes `text` onto the stack: one value, or nil and "<what> (<offset>)".
int Decode(lua_State* L, std::string_view text, bool skip_bom) {
  const int top = lua_gettop(L);
  DecodeHandler handler(L);
  const JsonReadResult result = ReadJson(text, handler, kMaxJsonDepth, skip_bom);
  if (result) return 1;
  lua_settop(L, top);
  const std::string what = result.fault == JsonFault::Stopped && handler.error() != nullptr
                               ? handler.error()
                               : result.Message(kMaxJsonDepth);
  return PushFailure(L, what + " (" + std::to_string(result.offset) + ")");
}

struct EncodeOptions {
  bool pretty = false;
  bool sort_keys = false;
  bool empty_table_as_array = false;
  int max_depth = kDefaultMaxEncodeDepth;
};

// Writes Lua values through a RapidJSON writer.
template <class Writer>
class Encoder {
 public:
  Encoder(lua_State* L, Writer& writer, const EncodeOptions& options)
      : L_(L), writer_(writer), options_(options) {}

  // Encodes the value at the absolute index; false with error() set when it cannot.
  bool Value(int index) {
    switch (lua_type(L_, index)) {
      case LUA_TNIL:
        return writer_.Null();
      case LUA_TBOOLEAN:
        return writer_.Bool(lua_toboolean(L_, index) != 0);
      case LUA_TNUMBER:
        return Number(index);
      case LUA_TSTRING: {
        std::size_t length = 0;
        const char* text = lua_tolstring(L_, index, &length);
        if (!IsUtf8(std::string_view(text, length)))
          return Fail("cannot encode a string that is not UTF-8");
        return writer_.String(text, static_cast<rapidjson::SizeType>(length));
      }
      case LUA_TLIGHTUSERDATA:
        if (lua_touserdata(L_, index) == nullptr) return writer_.Null();
        break;
      case LUA_TTABLE:
        return Table(index);
    }
    return Fail(std::string("unsupported value type : ") + luaL_typename(L_, index));
  }

  const std::string& error() const { return error_; }

 private:
  bool Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return false;
  }

  // Integers, and floats with an integral value in the integer range, as integers; other floats
  // in the shortest text that reads back as the same double.
  bool Number(int index) {
    if (lua_isinteger(L_, index)) return writer_.Int64(lua_tointeger(L_, index));
    const double value = lua_tonumber(L_, index);
    if (!std::isfinite(value)) return Fail("error while encode double value.");
    constexpr double kIntegerLimit = 9223372036854775808.0;  // 2^63
    double integral = 0;
    if (std::modf(value, &integral) == 0.0 && integral >= -kIntegerLimit &&
        integral < kIntegerLimit)
      return writer_.Int64(static_cast<std::int64_t>(integral));
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return writer_.RawValue(text, static_cast<std::size_t>(end - text), rapidjson::kNumberType);
  }

  bool Table(int index) {
    const void* table = lua_topointer(L_, index);
    if (static_cast<int>(path_.size()) >= options_.max_depth) return Fail("nested too depth");
    if (std::find(path_.begin(), path_.end(), table) != path_.end())
      return Fail("cannot encode a table that contains itself");
    if (static_cast<int>(path_.size()) >= kMaxJsonDepth || !lua_checkstack(L_, 4))
      return Fail("stack overflow");
    path_.push_back(table);
    const lua_Integer length = ArrayLength(index);
    const bool ok = length >= 0 ? Array(index, length) : Object(index);
    path_.pop_back();
    return ok;
  }

  // The marker a table's metatable holds in "__jsontype": 1 for "array", 0 for any other text,
  // -1 for none.
  int Marker(int index) {
    if (!lua_getmetatable(L_, index)) return -1;
    int marker = -1;
    if (lua_getfield(L_, -1, "__jsontype") == LUA_TSTRING || lua_type(L_, -1) == LUA_TNUMBER) {
      std::size_t length = 0;
      const char* text = lua_tolstring(L_, -1, &length);
      marker = std::string_view(text, length) == "array" ? 1 : 0;
    }
    lua_pop(L_, 2);
    return marker;
  }

  // The number of items to write when the table is an array, -1 when it is an object. A marked
  // table is what its marker says (an array of items 1..#t); an unmarked one is an array when its
  // keys are exactly 1..n, and an empty one when the options say so.
  lua_Integer ArrayLength(int index) {
    const int marker = Marker(index);
    const lua_Integer length = static_cast<lua_Integer>(lua_rawlen(L_, index));
    if (marker >= 0) return marker == 1 ? length : -1;
    lua_Integer count = 0;
    lua_pushnil(L_);
    while (lua_next(L_, index)) {
      lua_pop(L_, 1);
      if (!lua_isinteger(L_, -1)) {
        lua_pop(L_, 1);
        return -1;
      }
      const lua_Integer key = lua_tointeger(L_, -1);
      if (key < 1 || key > length) {
        lua_pop(L_, 1);
        return -1;
      }
      ++count;
    }
    if (count > 0) return count == length ? length : -1;
    return options_.empty_table_as_array ? 0 : -1;
  }

  bool Array(int index, lua_Integer length) {
    writer_.StartArray();
    for (lua_Integer i = 1; i <= length; ++i) {
      lua_rawgeti(L_, index, i);
      const bool ok = Value(lua_gettop(L_));
      lua_pop(L_, 1);
      if (!ok) return false;
    }
    return writer_.EndArray();
  }

  // The key on top as JSON text: strings as they are, numbers in Lua's notation.
  bool KeyText(std::string_view* text, char* buffer, std::size_t size) {
    std::size_t length = 0;
    switch (lua_type(L_, -1)) {
      case LUA_TSTRING: {
        const char* data = lua_tolstring(L_, -1, &length);
        *text = std::string_view(data, length);
        if (!IsUtf8(*text)) return Fail("cannot encode a string that is not UTF-8");
        return true;
      }
      case LUA_TNUMBER:
        if (lua_isinteger(L_, -1)) {
          const auto end = std::to_chars(buffer, buffer + size, lua_tointeger(L_, -1)).ptr;
          *text = std::string_view(buffer, end - buffer);
        } else {
          const int written = std::snprintf(buffer, size, LUA_NUMBER_FMT, lua_tonumber(L_, -1));
          *text = std::string_view(buffer, static_cast<std::size_t>(written));
        }
        return true;
    }
    return Fail(std::string("cannot encode a table key of type ") + luaL_typename(L_, -1));
  }

  bool Object(int index) {
    writer_.StartObject();
    char buffer[64];
    if (!options_.sort_keys) {
      lua_pushnil(L_);
      while (lua_next(L_, index)) {
        std::string_view key;
        lua_pushvalue(L_, -2);
        const bool ok = KeyText(&key, buffer, sizeof buffer) &&
                        writer_.Key(key.data(), static_cast<rapidjson::SizeType>(key.size())) &&
                        Value(lua_gettop(L_) - 1);
        lua_pop(L_, 2);
        if (!ok) {
          lua_pop(L_, 1);
          return false;
        }
      }
      return writer_.EndObject();
    }
    // Sorted: every key as text beside a copy of the key itself, kept in a table of its own so
    // that the stack stays small.
    std::vector<std::pair<std::string, int>> keys;
    lua_newtable(L_);
    const int originals = lua_gettop(L_);
    lua_pushnil(L_);
    while (lua_next(L_, index)) {
      lua_pop(L_, 1);
      std::string_view key;
      lua_pushvalue(L_, -1);
      const bool ok = KeyText(&key, buffer, sizeof buffer);
      lua_pop(L_, 1);
      if (!ok) {
        lua_settop(L_, originals - 1);
        return false;
      }
      keys.emplace_back(std::string(key), static_cast<int>(keys.size()) + 1);
      lua_pushvalue(L_, -1);
      lua_rawseti(L_, originals, keys.back().second);
    }
    std::sort(keys.begin(), keys.end());
    for (const auto& [text, slot] : keys) {
      lua_rawgeti(L_, originals, slot);
      lua_rawget(L_, index);
      const bool ok = writer_.Key(text.data(), static_cast<rapidjson::SizeType>(text.size())) &&
                      Value(lua_gettop(L_));
      lua_pop(L_, 1);
      if (!ok) {
        lua_settop(L_, originals - 1);
        return false;
      }
    }
    lua_settop(L_, originals - 1);
    return writer_.EndObject();
  }

  lua_State* L_;
  Writer& writer_;
  const EncodeOptions& options_;
  std::vector<const void*> path_;  // the tables being encoded, outermost first
  std::string error_;
};

using CompactWriter = rapidjson::Writer<rapidjson::StringBuffer>;
using PrettyWriter = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

template <class Writer>
bool EncodeWith(lua_State* L, int index, const EncodeOptions& options,
                rapidjson::StringBuffer& buffer, std::string* error) {
  Writer writer(buffer);
  Encoder<Writer> encoder(L, writer, options);
  if (encoder.Value(index)) return true;
  *error = encoder.error().empty() ? "error while encoding" : encoder.error();
  return false;
}

// Encodes the value at `index` into `buffer`; false with *error set when it cannot.
bool Encode(lua_State* L, int index, const EncodeOptions& options, rapidjson::StringBuffer& buffer,
            std::string* error) {
  StackGuard guard(L);
  return options.pretty ? EncodeWith<PrettyWriter>(L, index, options, buffer, error)
                        : EncodeWith<CompactWriter>(L, index, options, buffer, error);
}

bool BooleanOption(lua_State* L, int options, const char* name) {
  lua_getfield(L, options, name);
  const bool set = lua_toboolean(L, -1) != 0;
  lua_pop(L, 1);
  return set;
}

// The options table at `index` (nil or none for the defaults); anything else raises.
EncodeOptions OptionsAt(lua_State* L, int index) {
  EncodeOptions options;
  if (lua_isnoneornil(L, index)) return options;
  luaL_checktype(L, index, LUA_TTABLE);
  options.pretty = BooleanOption(L, index, "pretty");
  options.sort_keys = BooleanOption(L, index, "sort_keys");
  options.empty_table_as_array = BooleanOption(L, index, "empty_table_as_array");
  lua_getfield(L, index, "max_depth");
  if (lua_isnumber(L, -1)) {
    const lua_Integer depth = lua_tointeger(L, -1);
    options.max_depth = static_cast<int>(std::clamp<lua_Integer>(depth, 0, kMaxJsonDepth));
  }
  lua_pop(L, 1);
  return options;
}

int LuaDecode(lua_State* L) {
  std::size_t length = 0;
  const char* text = luaL_checklstring(L, 1, &length);
  return Decode(L, std::string_view(text, length), false);
}

int LuaEncode(lua_State* L) {
  const EncodeOptions options = OptionsAt(L, 2);
  lua_settop(L, 1);
  {
    rapidjson::StringBuffer buffer;
    std::string error;
    if (Encode(L, 1, options, buffer, &error)) {
      lua_pushlstring(L, buffer.GetString(), buffer.GetSize());
      return 1;
    }
    lua_pushlstring(L, error.data(), error.size());
  }
  return lua_error(L);  // the message on top, once the C++ objects are gone
}

// rapidjson.object([t]) and rapidjson.array([t]): marks t (or a new table) through "__jsontype",
// in its own metatable when it has one, else by giving it the shared one.
int LuaMarked(lua_State* L, int marker, const char* type) {
  if (!lua_isnoneornil(L, 1) && !lua_istable(L, 1))
    return luaL_argerror(L, 1, "optional table excepted");
  if (lua_isnoneornil(L, 1)) {
    lua_newtable(L);
  } else {
    lua_pushvalue(L, 1);
    if (lua_getmetatable(L, -1)) {
      lua_pushstring(L, type);
      lua_setfield(L, -2, "__jsontype");
      lua_pop(L, 1);
      return 1;
    }
  }
  lua_pushvalue(L, lua_upvalueindex(marker));
  lua_setmetatable(L, -2);
  return 1;
}

int LuaObject(lua_State* L) { return LuaMarked(L, kObjectMarker, "object"); }
int LuaArray(lua_State* L) { return LuaMarked(L, kArrayMarker, "array"); }

// The file a script names under the persistent folder; raises when it names none.
std::filesystem::path ScriptFile(lua_State* L, int index) {
  std::size_t length = 0;
  const char* name = luaL_checklstring(L, index, &length);
  std::optional<std::filesystem::path> path =
      JoinContentName(AppPaths::Current().persistent_data_folder, std::string_view(name, length));
  if (!path) luaL_error(L, "error while open file: %s", name);
  return *std::move(path);
}

int LuaLoad(lua_State* L) {
  {
    const std::filesystem::path path = ScriptFile(L, 1);
    Result<std::string> content = SafeReadFile(path);
    if (content) return Decode(L, content.value(), true);
    const std::string message =
        "error while open file: " + std::string(lua_tostring(L, 1)) + ": " + content.error();
    lua_pushlstring(L, message.data(), message.size());
  }
  return lua_error(L);  // the message on top, once the C++ objects are gone
}

int LuaDump(lua_State* L) {
  const EncodeOptions options = OptionsAt(L, 3);
  lua_settop(L, 2);
  {
    const std::filesystem::path path = ScriptFile(L, 2);
    rapidjson::StringBuffer buffer;
    std::string error;
    if (Encode(L, 1, options, buffer, &error)) {
      FileSystem& fs = FileSystem::Current();
      Status status = fs.CreateDirectories(path.parent_path());
      if (status)
        status = SafeWriteFile(path, std::string_view(buffer.GetString(), buffer.GetSize()), fs);
      if (status) {
        lua_pushboolean(L, 1);
        return 1;
      }
      error = "error while open file: " + std::string(lua_tostring(L, 2)) + ": " + status.message();
    }
    lua_pushlstring(L, error.data(), error.size());
  }
  return lua_error(L);  // the message on top, once the C++ objects are gone
}

const luaL_Reg kFunctions[] = {
    {"decode", LuaDecode}, {"encode", LuaEncode}, {"object", LuaObject}, {"array", LuaArray},
    {"load", LuaLoad},     {"dump", LuaDump},     {nullptr, nullptr},
};

// Pushes the shared metatable registered as `name`, made with "__jsontype" = `type` if new.
void PushSharedMetatable(lua_State* L, const char* name, const char* type) {
  if (luaL_newmetatable(L, name)) {
    lua_pushstring(L, type);
    lua_setfield(L, -2, "__jsontype");
  }
}

}  // namespace

int OpenRapidJson(lua_State* L) {
  lua_newtable(L);
  PushSharedMetatable(L, kArrayMetatable, "array");
  PushSharedMetatable(L, kObjectMetatable, "object");
  luaL_setfuncs(L, kFunctions, 2);
  lua_pushlightuserdata(L, nullptr);
  lua_setfield(L, -2, "null");
  lua_pushliteral(L, "rapidjson");
  lua_setfield(L, -2, "_NAME");
  lua_pushliteral(L, "0.7.1");
  lua_setfield(L, -2, "_VERSION");
  return 1;
}

}  // namespace rt::lua
