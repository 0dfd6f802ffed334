#include "runtime/lua/rapidjson_module.h"

#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/reader.h>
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

namespace rt::lua {
namespace {

// Upvalues of every module function.
constexpr int kArrayMarker = 1;
constexpr int kObjectMarker = 2;

int PushFailure(lua_State* L, const std::string& message) {
  lua_pushnil(L);
  lua_pushlstring(L, message.data(), message.size());
  return 2;
}

// True when the text has something like a \uDC00-\uDFFF escape (a low surrogate), the only
// escape after which decoded strings need checking.
bool MayEscapeLowSurrogate(const char* text, std::size_t length) {
  const char* end = text + length;
  for (const char* p = text; (p = static_cast<const char*>(std::memchr(p, '\\', end - p))); ++p) {
    if (end - p >= 4 && p[1] == 'u' && (p[2] == 'd' || p[2] == 'D') &&
        ((p[3] >= 'c' && p[3] <= 'f') || (p[3] >= 'C' && p[3] <= 'F')))
      return true;
  }
  return false;
}

// A \uDC00-\uDFFF escape without a high surrogate before it is decoded by the reader as the
// three bytes ED B0..BF 80..BF, which are no UTF-8; the input itself is validated, so such bytes
// can only come from an escape.
bool HasLoneSurrogate(const char* text, std::size_t length) {
  const char* end = text + length;
  for (const char* p = text; (p = static_cast<const char*>(std::memchr(p, '\xED', end - p))); ++p) {
    if (p + 1 < end && static_cast<unsigned char>(p[1]) >= 0xA0) return true;
  }
  return false;
}

// Strict UTF-8 (no surrogates, no overlong forms, nothing above U+10FFFF), ASCII runs taken
// eight bytes at a time. The writer takes the bytes as they are, so strings are checked first.
bool IsUtf8(const char* text, std::size_t length) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  const unsigned char* end = p + length;
  while (p < end) {
    if (end - p >= 8) {
      std::uint64_t block;
      std::memcpy(&block, p, 8);
      if ((block & 0x8080808080808080ull) == 0) {
        p += 8;
        continue;
      }
    }
    const unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    int extra;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the first continuation byte
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      if (c == 0xE0) low = 0xA0;
      if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      if (c == 0xF0) low = 0x90;
      if (c == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (end - p <= extra || p[1] < low || p[1] > high) return false;
    for (int i = 2; i <= extra; ++i)
      if ((p[i] & 0xC0) != 0x80) return false;
    p += extra + 1;
  }
  return true;
}

// Builds Lua values on the stack as the reader reports them.
class DecodeHandler {
 public:
  DecodeHandler(lua_State* L, bool check_surrogates) : L_(L), check_surrogates_(check_surrogates) {}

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
    if (!Text(text, length)) return false;
    return Add();
  }
  bool Key(const char* text, rapidjson::SizeType length, bool) { return Text(text, length); }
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

  bool Text(const char* text, rapidjson::SizeType length) {
    if (check_surrogates_ && HasLoneSurrogate(text, length)) {
      error_ = "The surrogate pair in string is invalid.";
      return false;
    }
    lua_pushlstring(L_, text, length);
    return true;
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
    if (static_cast<int>(levels_.size()) >= kMaxJsonDepth ||
        !lua_checkstack(L_, 2 * kPending + 4)) {
      error_ = "nesting too deep";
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
  bool check_surrogates_;
  std::vector<Level> levels_;  // the open containers, outermost first
  const char* error_ = nullptr;
};

// Decodes `text` onto the stack: one value, or nil and a message.
int Decode(lua_State* L, const char* text, std::size_t length) {
  const int top = lua_gettop(L);
  DecodeHandler handler(L, MayEscapeLowSurrogate(text, length));
  rapidjson::Reader reader;
  rapidjson::StringStream stream(text);
  constexpr unsigned kFlags =
      rapidjson::kParseValidateEncodingFlag | rapidjson::kParseIterativeFlag;
  const rapidjson::ParseResult result = reader.Parse<kFlags>(stream, handler);
  std::string message;
  if (handler.error() != nullptr) {
    message = std::string(handler.error()) + " at offset " + std::to_string(result.Offset());
  } else if (result.IsError()) {
    message = std::string(rapidjson::GetParseError_En(result.Code())) + " at offset " +
              std::to_string(result.Offset());
  } else if (stream.Tell() != length) {
    // The reader stops at a NUL byte as if the text ended there.
    message = "The document root must not be followed by other values. at offset " +
              std::to_string(stream.Tell());
  } else {
    return 1;
  }
  lua_settop(L, top);
  return PushFailure(L, message);
}

// Writes Lua values through a RapidJSON writer.
template <class Writer>
class Encoder {
 public:
  Encoder(lua_State* L, Writer& writer, bool sort_keys)
      : L_(L), writer_(writer), sort_keys_(sort_keys) {}

  // Encodes the value at the absolute index; false with error() set when it cannot.
  bool Value(int index) {
    switch (lua_type(L_, index)) {
      case LUA_TNIL:
        return writer_.Null();
      case LUA_TBOOLEAN:
        return writer_.Bool(lua_toboolean(L_, index) != 0);
      case LUA_TNUMBER:
        if (lua_isinteger(L_, index)) return writer_.Int64(lua_tointeger(L_, index));
        if (!std::isfinite(lua_tonumber(L_, index)))
          return Fail("cannot encode a non-finite number");
        return writer_.Double(lua_tonumber(L_, index));
      case LUA_TSTRING: {
        std::size_t length = 0;
        const char* text = lua_tolstring(L_, index, &length);
        if (!IsUtf8(text, length)) return Fail("cannot encode a string that is not UTF-8");
        return writer_.String(text, static_cast<rapidjson::SizeType>(length));
      }
      case LUA_TLIGHTUSERDATA:
        if (lua_touserdata(L_, index) == nullptr) return writer_.Null();
        break;
      case LUA_TTABLE:
        return Table(index);
    }
    return Fail(std::string("cannot encode a ") + luaL_typename(L_, index));
  }

  const std::string& error() const { return error_; }

 private:
  bool Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return false;
  }

  bool Table(int index) {
    const void* table = lua_topointer(L_, index);
    if (std::find(path_.begin(), path_.end(), table) != path_.end())
      return Fail("cannot encode a table that contains itself");
    if (static_cast<int>(path_.size()) >= kMaxJsonDepth || !lua_checkstack(L_, 4))
      return Fail("nesting too deep");
    path_.push_back(table);
    const lua_Integer length = ArrayLength(index);
    const bool ok = length >= 0 ? Array(index, length) : Object(index);
    path_.pop_back();
    return ok;
  }

  // n when the table's keys are exactly 1..n (n = 0 for an empty table marked as array); -1 when
  // it is an object.
  lua_Integer ArrayLength(int index) {
    const lua_Integer length = static_cast<lua_Integer>(lua_rawlen(L_, index));
    lua_Integer count = 0;
    lua_pushnil(L_);
    while (lua_next(L_, index)) {
      lua_pop(L_, 1);
      int is_integer = 0;
      const lua_Integer key = lua_tointegerx(L_, -1, &is_integer);
      if (lua_type(L_, -1) != LUA_TNUMBER || !is_integer || !lua_isinteger(L_, -1) || key < 1 ||
          key > length) {
        lua_pop(L_, 1);
        return -1;
      }
      ++count;
    }
    if (count > 0) return count == length ? length : -1;
    if (!lua_getmetatable(L_, index)) return -1;
    const bool array = lua_rawequal(L_, -1, lua_upvalueindex(kArrayMarker));
    lua_pop(L_, 1);
    return array ? 0 : -1;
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
    if (!sort_keys_) {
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
  bool sort_keys_;
  std::vector<const void*> path_;  // the tables being encoded, outermost first
  std::string error_;
};

using CompactWriter = rapidjson::Writer<rapidjson::StringBuffer>;
using PrettyWriter = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

template <class Writer>
bool EncodeWith(lua_State* L, int index, bool sort_keys, rapidjson::StringBuffer& buffer,
                std::string* error) {
  Writer writer(buffer);
  Encoder<Writer> encoder(L, writer, sort_keys);
  if (encoder.Value(index)) return true;
  *error = encoder.error().empty() ? "cannot encode the value" : encoder.error();
  return false;
}

// Encodes the value at `index` into `buffer`; false with *error set when it cannot.
bool Encode(lua_State* L, int index, bool pretty, bool sort_keys, rapidjson::StringBuffer& buffer,
            std::string* error) {
  StackGuard guard(L);
  return pretty ? EncodeWith<PrettyWriter>(L, index, sort_keys, buffer, error)
                : EncodeWith<CompactWriter>(L, index, sort_keys, buffer, error);
}

int LuaDecode(lua_State* L) {
  if (lua_type(L, 1) != LUA_TSTRING)
    return PushFailure(L, std::string("expected a JSON text, got ") + luaL_typename(L, 1));
  std::size_t length = 0;
  const char* text = lua_tolstring(L, 1, &length);
  return Decode(L, text, length);
}

bool OptionSet(lua_State* L, int options, const char* name) {
  if (lua_type(L, options) != LUA_TTABLE) return false;
  lua_getfield(L, options, name);
  const bool set = lua_toboolean(L, -1) != 0;
  lua_pop(L, 1);
  return set;
}

int LuaEncode(lua_State* L) {
  lua_settop(L, 2);
  rapidjson::StringBuffer buffer;
  std::string error;
  if (!Encode(L, 1, OptionSet(L, 2, "pretty"), OptionSet(L, 2, "sort_keys"), buffer, &error))
    return PushFailure(L, error);
  lua_pushlstring(L, buffer.GetString(), buffer.GetSize());
  return 1;
}

int LuaMarked(lua_State* L, int marker) {
  lua_newtable(L);
  lua_pushvalue(L, lua_upvalueindex(marker));
  lua_setmetatable(L, -2);
  return 1;
}

int LuaObject(lua_State* L) { return LuaMarked(L, kObjectMarker); }
int LuaArray(lua_State* L) { return LuaMarked(L, kArrayMarker); }

// The file a script names under the persistent folder, or a message saying why there is none.
std::optional<std::filesystem::path> ScriptFile(lua_State* L, int index, std::string* error) {
  if (lua_type(L, index) != LUA_TSTRING) {
    *error = std::string("expected a file path, got ") + luaL_typename(L, index);
    return std::nullopt;
  }
  std::size_t length = 0;
  const char* name = lua_tolstring(L, index, &length);
  auto path =
      JoinContentName(AppPaths::Current().persistent_data_folder, std::string_view(name, length));
  if (!path) *error = "invalid file path '" + std::string(name, length) + "'";
  return path;
}

int LuaLoad(lua_State* L) {
  std::string error;
  const auto path = ScriptFile(L, 1, &error);
  if (!path) return PushFailure(L, error);
  Result<std::string> content = SafeReadFile(*path);
  if (!content) return PushFailure(L, content.error());
  return Decode(L, content->c_str(), content->size());
}

int LuaDump(lua_State* L) {
  lua_settop(L, 2);
  std::string error;
  const auto path = ScriptFile(L, 2, &error);
  if (!path) return PushFailure(L, error);
  rapidjson::StringBuffer buffer;
  if (!Encode(L, 1, false, false, buffer, &error)) return PushFailure(L, error);
  FileSystem& fs = FileSystem::Current();
  Status status = fs.CreateDirectories(path->parent_path());
  if (status)
    status = SafeWriteFile(*path, std::string_view(buffer.GetString(), buffer.GetSize()), fs);
  if (!status) return PushFailure(L, status.message());
  lua_pushboolean(L, 1);
  return 1;
}

const luaL_Reg kFunctions[] = {
    {"decode", LuaDecode}, {"encode", LuaEncode}, {"object", LuaObject}, {"array", LuaArray},
    {"load", LuaLoad},     {"dump", LuaDump},     {nullptr, nullptr},
};

}  // namespace

int OpenRapidJson(lua_State* L) {
  lua_newtable(L);
  lua_newtable(L);  // the array marker
  lua_newtable(L);  // the object marker
  luaL_setfuncs(L, kFunctions, 2);
  lua_pushlightuserdata(L, nullptr);
  lua_setfield(L, -2, "null");
  return 1;
}

}  // namespace rt::lua
