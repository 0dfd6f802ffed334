#include "runtime/lua/pb_module.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>
#include <google/protobuf/stubs/logging.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/debug_log.h"
#include "runtime/lua/stack_guard.h"

namespace rt::lua {
namespace {

namespace protobuf = google::protobuf;
using protobuf::Descriptor;
using protobuf::FieldDescriptor;
using protobuf::FileDescriptor;
using protobuf::FileDescriptorProto;
using protobuf::Message;
using protobuf::Reflection;

// Deeper messages than the parser itself accepts are refused on encode too.
constexpr int kMaxDepth = 100;

class ErrorCollector : public protobuf::DescriptorPool::ErrorCollector {
 public:
  void AddError(const std::string& filename, const std::string& element_name, const Message*,
                ErrorLocation, const std::string& message) override {
    if (!text.empty()) text += "; ";
    text += filename + ": " + (element_name.empty() ? "" : element_name + ": ") + message;
  }
  std::string text;
};

// The loaded files and the pool built from them.
class Schema {
 public:
  // Builds a pool of the files loaded so far plus `set`; on success it replaces the current one.
  bool Load(const protobuf::FileDescriptorSet& set, std::string* error) {
    std::map<std::string, FileDescriptorProto> files = files_;
    for (const FileDescriptorProto& file : set.file()) files[file.name()] = file;
    auto pool = std::make_unique<protobuf::DescriptorPool>();
    std::set<std::string> visiting;
    for (const auto& [name, file] : files) {
      if (!Build(*pool, files, name, visiting, error)) return false;
    }
    factory_.reset();
    pool_ = std::move(pool);
    factory_ = std::make_unique<protobuf::DynamicMessageFactory>(pool_.get());
    files_ = std::move(files);
    return true;
  }

  void Clear() {
    factory_.reset();
    pool_.reset();
    files_.clear();
  }

  const Descriptor* FindMessage(std::string_view name) const {
    return pool_ ? pool_->FindMessageTypeByName(std::string(Strip(name))) : nullptr;
  }
  const protobuf::EnumDescriptor* FindEnum(std::string_view name) const {
    return pool_ ? pool_->FindEnumTypeByName(std::string(Strip(name))) : nullptr;
  }
  std::unique_ptr<Message> New(const Descriptor* type) const {
    return std::unique_ptr<Message>(factory_->GetPrototype(type)->New());
  }

 private:
  static std::string_view Strip(std::string_view name) {
    return !name.empty() && name.front() == '.' ? name.substr(1) : name;
  }

  // Builds `name` after its dependencies.
  static bool Build(protobuf::DescriptorPool& pool,
                    const std::map<std::string, FileDescriptorProto>& files,
                    const std::string& name, std::set<std::string>& visiting, std::string* error) {
    if (pool.FindFileByName(name) != nullptr) return true;
    const auto found = files.find(name);
    if (found == files.end()) {
      *error = "missing file '" + name + "'";
      return false;
    }
    if (!visiting.insert(name).second) {
      *error = "files import each other: '" + name + "'";
      return false;
    }
    for (const std::string& dependency : found->second.dependency()) {
      if (files.count(dependency) == 0) {
        *error = "'" + name + "' imports '" + dependency + "', which is not loaded";
        return false;
      }
      if (!Build(pool, files, dependency, visiting, error)) return false;
    }
    visiting.erase(name);
    ErrorCollector collector;
    if (pool.BuildFileCollectingErrors(found->second, &collector) == nullptr) {
      *error = collector.text.empty() ? "cannot build '" + name + "'" : collector.text;
      return false;
    }
    return true;
  }

  std::map<std::string, FileDescriptorProto> files_;
  std::unique_ptr<protobuf::DescriptorPool> pool_;
  std::unique_ptr<protobuf::DynamicMessageFactory> factory_;
};

Schema& SchemaOf(lua_State* L) {
  return *static_cast<Schema*>(lua_touserdata(L, lua_upvalueindex(1)));
}

int PushFailure(lua_State* L, const std::string& message) {
  lua_pushnil(L);
  lua_pushlstring(L, message.data(), message.size());
  return 2;
}

bool IsUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    int extra;
    unsigned char low = 0x80, high = 0xBF;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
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
    if (text.size() - i <= static_cast<std::size_t>(extra)) return false;
    const auto first = static_cast<unsigned char>(text[i + 1]);
    if (first < low || first > high) return false;
    for (int k = 2; k <= extra; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

// Lua tables into messages.
class Writer {
 public:
  explicit Writer(lua_State* L) : L_(L) {}

  // Fills `message` from the table at the absolute index.
  bool Fill(Message* message, int table, int depth) {
    if (depth > kMaxDepth || !lua_checkstack(L_, 4)) return Fail("nesting too deep");
    const Descriptor* type = message->GetDescriptor();
    for (int i = 0; i < type->field_count(); ++i) {
      const FieldDescriptor* field = type->field(i);
      lua_pushstring(L_, field->name().c_str());
      if (lua_rawget(L_, table) == LUA_TNIL) {
        lua_pop(L_, 1);
        continue;
      }
      path_.push_back(field->name());
      const bool ok = Field(message, field, lua_gettop(L_), depth);
      path_.pop_back();
      lua_pop(L_, 1);
      if (!ok) return false;
    }
    return true;
  }

  const std::string& error() const { return error_; }

 private:
  bool Fail(const std::string& message) {
    if (!error_.empty()) return false;
    std::string where;
    for (const std::string& part : path_) where += (where.empty() ? "" : ".") + part;
    error_ = where.empty() ? message : "field '" + where + "': " + message;
    return false;
  }

  bool Expected(const char* what, int index) {
    return Fail(std::string("expected ") + what + ", got " + luaL_typename(L_, index));
  }

  bool Field(Message* message, const FieldDescriptor* field, int value, int depth) {
    if (!field->is_repeated()) return Value(message, field, value, false, depth);
    if (lua_type(L_, value) != LUA_TTABLE) return Expected("a table", value);
    if (field->is_map()) return Map(message, field, value, depth);
    const lua_Unsigned length = lua_rawlen(L_, value);
    for (lua_Unsigned i = 1; i <= length; ++i) {
      lua_rawgeti(L_, value, static_cast<lua_Integer>(i));
      const bool ok = Value(message, field, lua_gettop(L_), true, depth);
      lua_pop(L_, 1);
      if (!ok) return false;
    }
    return true;
  }

  bool Map(Message* message, const FieldDescriptor* field, int table, int depth) {
    const Descriptor* entry_type = field->message_type();
    const FieldDescriptor* key_field = entry_type->map_key();
    const FieldDescriptor* value_field = entry_type->map_value();
    const Reflection* reflection = message->GetReflection();
    lua_pushnil(L_);
    while (lua_next(L_, table)) {
      Message* entry = reflection->AddMessage(message, field);
      const int key = lua_gettop(L_) - 1;
      const bool ok = Value(entry, key_field, key, false, depth + 1) &&
                      Value(entry, value_field, key + 1, false, depth + 1);
      lua_pop(L_, 1);
      if (!ok) {
        lua_pop(L_, 1);
        return false;
      }
    }
    return true;
  }

  bool Integer(int index, lua_Integer min, lua_Integer max, lua_Integer* out) {
    int is_integer = 0;
    *out = lua_tointegerx(L_, index, &is_integer);
    if (lua_type(L_, index) != LUA_TNUMBER || !is_integer) return Expected("an integer", index);
    if (*out < min || *out > max) return Fail("integer out of range");
    return true;
  }

  // Sets (or, for `add`, appends) one value of `field` from the Lua value at `index`.
  bool Value(Message* message, const FieldDescriptor* field, int index, bool add, int depth) {
    const Reflection* r = message->GetReflection();
    lua_Integer n = 0;
    switch (field->cpp_type()) {
      case FieldDescriptor::CPPTYPE_INT32: {
        if (!Integer(index, std::numeric_limits<std::int32_t>::min(),
                     std::numeric_limits<std::int32_t>::max(), &n))
          return false;
        const auto v = static_cast<std::int32_t>(n);
        add ? r->AddInt32(message, field, v) : r->SetInt32(message, field, v);
        return true;
      }
      case FieldDescriptor::CPPTYPE_UINT32: {
        if (!Integer(index, 0, std::numeric_limits<std::uint32_t>::max(), &n)) return false;
        const auto v = static_cast<std::uint32_t>(n);
        add ? r->AddUInt32(message, field, v) : r->SetUInt32(message, field, v);
        return true;
      }
      case FieldDescriptor::CPPTYPE_INT64: {
        if (!Integer(index, std::numeric_limits<lua_Integer>::min(),
                     std::numeric_limits<lua_Integer>::max(), &n))
          return false;
        add ? r->AddInt64(message, field, n) : r->SetInt64(message, field, n);
        return true;
      }
      case FieldDescriptor::CPPTYPE_UINT64: {
        if (!Integer(index, std::numeric_limits<lua_Integer>::min(),
                     std::numeric_limits<lua_Integer>::max(), &n))
          return false;
        const auto v = static_cast<std::uint64_t>(n);
        add ? r->AddUInt64(message, field, v) : r->SetUInt64(message, field, v);
        return true;
      }
      case FieldDescriptor::CPPTYPE_DOUBLE:
      case FieldDescriptor::CPPTYPE_FLOAT: {
        if (lua_type(L_, index) != LUA_TNUMBER) return Expected("a number", index);
        const double v = lua_tonumber(L_, index);
        if (field->cpp_type() == FieldDescriptor::CPPTYPE_DOUBLE)
          add ? r->AddDouble(message, field, v) : r->SetDouble(message, field, v);
        else
          add ? r->AddFloat(message, field, static_cast<float>(v))
              : r->SetFloat(message, field, static_cast<float>(v));
        return true;
      }
      case FieldDescriptor::CPPTYPE_BOOL: {
        if (lua_type(L_, index) != LUA_TBOOLEAN) return Expected("a boolean", index);
        const bool v = lua_toboolean(L_, index) != 0;
        add ? r->AddBool(message, field, v) : r->SetBool(message, field, v);
        return true;
      }
      case FieldDescriptor::CPPTYPE_ENUM:
        return Enum(message, field, index, add);
      case FieldDescriptor::CPPTYPE_STRING: {
        if (lua_type(L_, index) != LUA_TSTRING) return Expected("a string", index);
        std::size_t length = 0;
        const char* text = lua_tolstring(L_, index, &length);
        std::string v(text, length);
        if (field->type() == FieldDescriptor::TYPE_STRING &&
            field->file()->syntax() == FileDescriptor::SYNTAX_PROTO3 && !IsUtf8(v))
          return Fail("string is not UTF-8 (use bytes for binary data)");
        add ? r->AddString(message, field, std::move(v))
            : r->SetString(message, field, std::move(v));
        return true;
      }
      case FieldDescriptor::CPPTYPE_MESSAGE: {
        if (lua_type(L_, index) != LUA_TTABLE) return Expected("a table", index);
        Message* child = add ? r->AddMessage(message, field) : r->MutableMessage(message, field);
        return Fill(child, index, depth + 1);
      }
    }
    return Fail("unsupported field type");
  }

  bool Enum(Message* message, const FieldDescriptor* field, int index, bool add) {
    const protobuf::EnumDescriptor* type = field->enum_type();
    const protobuf::EnumValueDescriptor* named = nullptr;
    int number = 0;
    if (lua_type(L_, index) == LUA_TSTRING) {
      named = type->FindValueByName(lua_tostring(L_, index));
      if (named == nullptr)
        return Fail("'" + std::string(lua_tostring(L_, index)) + "' is no value of " +
                    type->full_name());
      number = named->number();
    } else {
      lua_Integer n = 0;
      if (!Integer(index, std::numeric_limits<std::int32_t>::min(),
                   std::numeric_limits<std::int32_t>::max(), &n))
        return false;
      number = static_cast<int>(n);
      // Closed (proto2) enums take only the values they name.
      if (type->file()->syntax() != FileDescriptor::SYNTAX_PROTO3 &&
          type->FindValueByNumber(number) == nullptr)
        return Fail(std::to_string(number) + " is no value of " + type->full_name());
    }
    const Reflection* r = message->GetReflection();
    add ? r->AddEnumValue(message, field, number) : r->SetEnumValue(message, field, number);
    return true;
  }

  lua_State* L_;
  std::vector<std::string> path_;  // field names down to the value being written
  std::string error_;
};

// Messages into Lua tables.
class Reader {
 public:
  explicit Reader(lua_State* L) : L_(L) {}

  // Pushes the message as a table; false (with nothing pushed) when the stack cannot grow.
  bool Push(const Message& message, int depth) {
    if (depth > kMaxDepth + 1 || !lua_checkstack(L_, 6)) return false;
    const Descriptor* type = message.GetDescriptor();
    const Reflection* r = message.GetReflection();
    lua_createtable(L_, 0, type->field_count());
    for (int i = 0; i < type->field_count(); ++i) {
      const FieldDescriptor* field = type->field(i);
      if (field->is_repeated()) {
        const int size = r->FieldSize(message, field);
        if (size == 0) continue;
        lua_createtable(L_, field->is_map() ? 0 : size, field->is_map() ? size : 0);
        for (int k = 0; k < size; ++k) {
          if (field->is_map()) {
            const Message& entry = r->GetRepeatedMessage(message, field, k);
            const Descriptor* entry_type = entry.GetDescriptor();
            if (!Value(entry, entry_type->map_key(), -1, depth + 1) ||
                !Value(entry, entry_type->map_value(), -1, depth + 1))
              return false;
            lua_rawset(L_, -3);
          } else {
            if (!Value(message, field, k, depth)) return false;
            lua_rawseti(L_, -2, k + 1);
          }
        }
      } else {
        if (field->has_presence() && !r->HasField(message, field)) continue;
        if (!Value(message, field, -1, depth)) return false;
      }
      lua_setfield(L_, -2, field->name().c_str());
    }
    return true;
  }

 private:
  // Pushes one value of `field`: element `k` of a repeated field, or the singular value (k < 0).
  bool Value(const Message& m, const FieldDescriptor* field, int k, int depth) {
    const Reflection* r = m.GetReflection();
    const bool one = k < 0;
    switch (field->cpp_type()) {
      case FieldDescriptor::CPPTYPE_INT32:
        lua_pushinteger(L_, one ? r->GetInt32(m, field) : r->GetRepeatedInt32(m, field, k));
        return true;
      case FieldDescriptor::CPPTYPE_UINT32:
        lua_pushinteger(L_, one ? r->GetUInt32(m, field) : r->GetRepeatedUInt32(m, field, k));
        return true;
      case FieldDescriptor::CPPTYPE_INT64:
        lua_pushinteger(L_, one ? r->GetInt64(m, field) : r->GetRepeatedInt64(m, field, k));
        return true;
      case FieldDescriptor::CPPTYPE_UINT64:
        lua_pushinteger(L_, static_cast<lua_Integer>(one ? r->GetUInt64(m, field)
                                                         : r->GetRepeatedUInt64(m, field, k)));
        return true;
      case FieldDescriptor::CPPTYPE_DOUBLE:
        lua_pushnumber(L_, one ? r->GetDouble(m, field) : r->GetRepeatedDouble(m, field, k));
        return true;
      case FieldDescriptor::CPPTYPE_FLOAT:
        lua_pushnumber(L_, one ? r->GetFloat(m, field) : r->GetRepeatedFloat(m, field, k));
        return true;
      case FieldDescriptor::CPPTYPE_BOOL:
        lua_pushboolean(L_, one ? r->GetBool(m, field) : r->GetRepeatedBool(m, field, k));
        return true;
      case FieldDescriptor::CPPTYPE_ENUM: {
        const int number = one ? r->GetEnumValue(m, field) : r->GetRepeatedEnumValue(m, field, k);
        const protobuf::EnumValueDescriptor* named = field->enum_type()->FindValueByNumber(number);
        if (named != nullptr)
          lua_pushstring(L_, named->name().c_str());
        else
          lua_pushinteger(L_, number);
        return true;
      }
      case FieldDescriptor::CPPTYPE_STRING: {
        std::string scratch;
        const std::string& text = one ? r->GetStringReference(m, field, &scratch)
                                      : r->GetRepeatedStringReference(m, field, k, &scratch);
        lua_pushlstring(L_, text.data(), text.size());
        return true;
      }
      case FieldDescriptor::CPPTYPE_MESSAGE:
        return Push(one ? r->GetMessage(m, field) : r->GetRepeatedMessage(m, field, k), depth + 1);
    }
    lua_pushnil(L_);
    return true;
  }

  lua_State* L_;
};

int LuaLoad(lua_State* L) {
  std::size_t length = 0;
  const char* bytes = lua_tolstring(L, 1, &length);
  std::string error;
  protobuf::FileDescriptorSet set;
  if (lua_type(L, 1) != LUA_TSTRING)
    error = std::string("expected the bytes of a descriptor set, got ") + luaL_typename(L, 1);
  else if (!set.ParsePartialFromArray(bytes, static_cast<int>(length)) || !set.IsInitialized())
    error = "the bytes are no descriptor set";
  else if (SchemaOf(L).Load(set, &error))
    error.clear();
  if (error.empty()) {
    lua_pushboolean(L, 1);
    return 1;
  }
  lua_pushboolean(L, 0);
  lua_pushlstring(L, error.data(), error.size());
  return 2;
}

// The message type named by argument 1, or null after pushing the failure.
const Descriptor* TypeArgument(lua_State* L, int* results) {
  if (lua_type(L, 1) != LUA_TSTRING) {
    *results = PushFailure(L, std::string("expected a type name, got ") + luaL_typename(L, 1));
    return nullptr;
  }
  const Descriptor* type = SchemaOf(L).FindMessage(lua_tostring(L, 1));
  if (type == nullptr)
    *results = PushFailure(L, "unknown type '" + std::string(lua_tostring(L, 1)) + "'");
  return type;
}

int LuaEncode(lua_State* L) {
  lua_settop(L, 2);
  int results = 0;
  const Descriptor* type = TypeArgument(L, &results);
  if (type == nullptr) return results;
  if (lua_type(L, 2) != LUA_TTABLE)
    return PushFailure(L, std::string("expected a table, got ") + luaL_typename(L, 2));
  std::unique_ptr<Message> message = SchemaOf(L).New(type);
  Writer writer(L);
  bool filled;
  {
    StackGuard guard(L);
    filled = writer.Fill(message.get(), 2, 1);
  }
  if (!filled) return PushFailure(L, writer.error());
  if (!message->IsInitialized())
    return PushFailure(L, "missing required fields: " + message->InitializationErrorString());
  std::string bytes;
  if (!message->SerializePartialToString(&bytes))
    return PushFailure(L, "cannot serialize a " + type->full_name());
  lua_pushlstring(L, bytes.data(), bytes.size());
  return 1;
}

int LuaDecode(lua_State* L) {
  lua_settop(L, 2);
  int results = 0;
  const Descriptor* type = TypeArgument(L, &results);
  if (type == nullptr) return results;
  if (lua_type(L, 2) != LUA_TSTRING)
    return PushFailure(L, std::string("expected bytes, got ") + luaL_typename(L, 2));
  std::size_t length = 0;
  const char* bytes = lua_tolstring(L, 2, &length);
  if (length > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    return PushFailure(L, "message too large");
  std::unique_ptr<Message> message = SchemaOf(L).New(type);
  if (!message->ParsePartialFromArray(bytes, static_cast<int>(length)))
    return PushFailure(L, "the bytes are no valid " + type->full_name());
  if (!message->IsInitialized())
    return PushFailure(L, "missing required fields: " + message->InitializationErrorString());
  const int top = lua_gettop(L);
  Reader reader(L);
  if (!reader.Push(*message, 1)) {
    lua_settop(L, top);
    return PushFailure(L, "message nested too deep");
  }
  return 1;
}

int LuaClear(lua_State* L) {
  SchemaOf(L).Clear();
  return 0;
}

int LuaType(lua_State* L) {
  lua_pushnil(L);
  if (lua_type(L, 1) != LUA_TSTRING) return 1;
  const Schema& schema = SchemaOf(L);
  if (const Descriptor* message = schema.FindMessage(lua_tostring(L, 1))) {
    lua_pushstring(L, message->full_name().c_str());
    lua_pushstring(L, message->options().map_entry() ? "map" : "message");
    return 2;
  }
  if (const protobuf::EnumDescriptor* enumeration = schema.FindEnum(lua_tostring(L, 1))) {
    lua_pushstring(L, enumeration->full_name().c_str());
    lua_pushliteral(L, "enum");
    return 2;
  }
  return 1;
}

// The library's own messages (a string field that is not UTF-8, for instance) go to the engine
// log instead of straight to the terminal.
void LogProtobufMessage(protobuf::LogLevel level, const char*, int, const std::string& message) {
  if (level >= protobuf::LOGLEVEL_ERROR)
    Debug::LogError("[protobuf] " + message);
  else
    Debug::LogWarning("[protobuf] " + message);
}

int CollectSchema(lua_State* L) {
  static_cast<Schema*>(lua_touserdata(L, 1))->~Schema();
  return 0;
}

const luaL_Reg kFunctions[] = {
    {"load", LuaLoad},   {"encode", LuaEncode}, {"decode", LuaDecode},
    {"clear", LuaClear}, {"type", LuaType},     {nullptr, nullptr},
};

}  // namespace

int OpenPb(lua_State* L) {
  static std::once_flag log_handler;
  std::call_once(log_handler, [] { protobuf::SetLogHandler(LogProtobufMessage); });
  lua_newtable(L);
  new (lua_newuserdatauv(L, sizeof(Schema), 0)) Schema();
  lua_createtable(L, 0, 1);
  lua_pushcfunction(L, CollectSchema);
  lua_setfield(L, -2, "__gc");
  lua_setmetatable(L, -2);
  luaL_setfuncs(L, kFunctions, 1);
  return 1;
}

}  // namespace rt::lua
