/*
 * Gives Lua scripts a protobuf codec driven by descriptors loaded at run time, with no generated
 * classes. One Schema lives in a userdata that is upvalue 1 of the module's functions; loading a
 * descriptor set rebuilds its pool, and the other calls look types up there by name. Encoding goes
 * through Writer, which turns tables straight into wire bytes, while decoding parses into a
 * dynamic message that Reader walks into tables. Both obey the Options kept in the Schema. Hooks
 * and default tables are Lua values, so they live in the userdata's user value, where the
 * collector can see them.
 */
#include "runtime/lua/pb_module.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>
#include <google/protobuf/stubs/logging.h>

#include <algorithm>
#include <bit>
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
#include "runtime/io/app_paths.h"
#include "runtime/io/content_name.h"
#include "runtime/io/safe_write.h"
#include "runtime/lua/stack_guard.h"
#include "runtime/types/utf8.h"

namespace rt::lua {
namespace {

namespace protobuf = google::protobuf;
using protobuf::Descriptor;
using protobuf::EnumDescriptor;
using protobuf::FieldDescriptor;
using protobuf::FileDescriptor;
using protobuf::FileDescriptorProto;
using protobuf::Message;
using protobuf::Reflection;

// Deeper messages than the parser itself accepts are refused on encode too.
constexpr int kMaxDepth = 100;

// How 64-bit integers outside the 32-bit range are decoded.
enum class Int64Mode { Number, String, HexString };
// Which fields a decoded table holds besides those on the wire.
enum class DefaultMode { Auto, None, Copy, Metatable };

// Set one at a time by pb.option and read by reference from Writer and Reader. They are no part of
// the loaded types: Load and both forms of Clear leave them as they are.
struct Options {
  // Applies to decoding and default tables; encoding takes an enum by name or by number whatever
  // this says.
  bool enum_as_value = false;
  Int64Mode int64_mode = Int64Mode::Number;
  // Auto means Copy for proto3 types and None for the others, settled for each message as Reader
  // meets it.
  DefaultMode defaults = DefaultMode::Auto;
  // While this is false, hooks stay stored but none is called.
  bool hooks = false;
  // Matters only for singular fields without presence. An int32 field with number 1 that holds 0
  // is left out, or with this set written as 08 00.
  bool encode_default_values = false;
  // Gives empty repeated fields and maps an empty table even in proto2 types, which otherwise
  // leave them out.
  bool decode_default_array = false;
  // Also makes empty repeated fields of proto3 types decode as empty tables when defaults are off.
  bool decode_default_message = false;
};

// Joins the problems that the pool reports for one file into a single text, which Build hands on
// as its error.
class ErrorCollector : public protobuf::DescriptorPool::ErrorCollector {
 public:
  void AddError(const std::string& filename, const std::string& element_name, const Message*,
                ErrorLocation, const std::string& message) override {
    // Several problems read like "a.proto: pkg.M: first; a.proto: pkg.N: second"; the element part
    // is left out when it is empty.
    if (!text.empty()) text += "; ";
    text += filename + ": " + (element_name.empty() ? "" : element_name + ": ") + message;
  }
  std::string text;
};

// Scripts may write ".pkg.M" or "pkg.M", while the pool knows the second form. One leading dot is
// dropped, and the result still points into the caller's text.
std::string_view Strip(std::string_view name) {
  return !name.empty() && name.front() == '.' ? name.substr(1) : name;
}

// The loaded files, the pool built from them and the module's options.
class Schema {
 public:
  // Builds a pool of the files loaded so far plus `set`; on success it replaces the current one.
  bool Load(const protobuf::FileDescriptorSet& set, std::string* error) {
    // Works on a copy of the file list and on a new pool, so a failure at any file leaves the
    // schema as it was. An incoming file replaces an older one of the same name; since a pool
    // cannot swap out a file it has built, every file is built again.
    std::map<std::string, FileDescriptorProto> files = files_;
    for (const FileDescriptorProto& file : set.file()) files[file.name()] = file;
    auto pool = std::make_unique<protobuf::DescriptorPool>();
    // Shared by all the Build calls of this load. It holds the files whose imports are still being
    // built, which is how a cycle shows up.
    std::set<std::string> visiting;
    for (const auto& [name, file] : files) {
      if (!Build(*pool, files, name, visiting, error)) return false;
    }
    // The factory's message types rest on descriptors of the old pool, so it has to go before that
    // pool does, and the new one is made only once the new pool is in place.
    factory_.reset();
    pool_ = std::move(pool);
    factory_ = std::make_unique<protobuf::DynamicMessageFactory>(pool_.get());
    files_ = std::move(files);
    // Any successful load makes hidden types visible again, whichever files it brought.
    cleared_.clear();
    return true;
  }

  // Goes back to the state before the first load, again with the factory before the pool.
  // Descriptors taken earlier dangle after this, and without a pool the lookups return null.
  void Clear() {
    factory_.reset();
    pool_.reset();
    files_.clear();
    cleared_.clear();
  }
  // Hides one type from every lookup by name until its file is loaded again.
  void Clear(const std::string& full_name) { cleared_.insert(full_name); }

  // Null covers three cases alike: nothing loaded, no such type, and a type hidden by Clear.
  // Hiding stops only lookups by name: a visible type with a field of the hidden type still
  // encodes and decodes it through the field's descriptor.
  const Descriptor* FindMessage(std::string_view name) const {
    if (!pool_) return nullptr;
    const Descriptor* type = pool_->FindMessageTypeByName(std::string(Strip(name)));
    return type && !cleared_.count(type->full_name()) ? type : nullptr;
  }
  const EnumDescriptor* FindEnum(std::string_view name) const {
    if (!pool_) return nullptr;
    const EnumDescriptor* type = pool_->FindEnumTypeByName(std::string(Strip(name)));
    return type && !cleared_.count(type->full_name()) ? type : nullptr;
  }
  // Needs a descriptor from the current pool. Having found one means that a load has succeeded, so
  // factory_ is set.
  const Message& Prototype(const Descriptor* type) const { return *factory_->GetPrototype(type); }
  std::unique_ptr<Message> New(const Descriptor* type) const {
    // The caller owns the new message, but it relies on the factory's type data and so must be
    // destroyed before the next Load or Clear.
    return std::unique_ptr<Message>(Prototype(type).New());
  }

  // Every visible type's full name with its kind ("message", "map" or "enum"), in load order.
  std::vector<std::pair<std::string, const char*>> Types() const {
    std::vector<std::pair<std::string, const char*>> types;
    if (!pool_) return types;
    // files_ is a map, so files come in the order of their names. Within a file the top-level
    // enums come first, then each message followed by what is nested in it.
    for (const auto& [name, proto] : files_) {
      const FileDescriptor* file = pool_->FindFileByName(name);
      if (file == nullptr) continue;
      for (int i = 0; i < file->enum_type_count(); ++i) AddEnum(file->enum_type(i), types);
      for (int i = 0; i < file->message_type_count(); ++i) AddMessage(file->message_type(i), types);
    }
    return types;
  }

  Options options;

 private:
  void AddEnum(const EnumDescriptor* type,
               std::vector<std::pair<std::string, const char*>>& types) const {
    if (!cleared_.count(type->full_name())) types.emplace_back(type->full_name(), "enum");
  }
  // Goes on into nested types even when the outer one is hidden, because Clear hides a single name
  // and not what is declared inside it. The entry type that protobuf makes for a map field turns
  // up here as a nested message and is listed as "map".
  void AddMessage(const Descriptor* type,
                  std::vector<std::pair<std::string, const char*>>& types) const {
    if (!cleared_.count(type->full_name()))
      types.emplace_back(type->full_name(), type->options().map_entry() ? "map" : "message");
    for (int i = 0; i < type->enum_type_count(); ++i) AddEnum(type->enum_type(i), types);
    for (int i = 0; i < type->nested_type_count(); ++i) AddMessage(type->nested_type(i), types);
  }

  // Builds `name` after its dependencies.
  static bool Build(protobuf::DescriptorPool& pool,
                    const std::map<std::string, FileDescriptorProto>& files,
                    const std::string& name, std::set<std::string>& visiting, std::string* error) {
    // A file that several others import is reached more than once; the pool already has it from
    // the first time.
    if (pool.FindFileByName(name) != nullptr) return true;
    const auto found = files.find(name);
    if (found == files.end()) {
      *error = "missing file '" + name + "'";
      return false;
    }
    // A name still in the set means that the recursion came back to a file whose imports are
    // unfinished. With a.proto importing b.proto and b.proto importing a.proto, the second arrival
    // at a.proto stops here instead of recursing without end.
    if (!visiting.insert(name).second) {
      *error = "files import each other: '" + name + "'";
      return false;
    }
    // The pool stands alone, without a fallback database, so even imports such as
    // google/protobuf/timestamp.proto must have been supplied in a set. Going depth first has each
    // import built before the file that needs it.
    for (const std::string& dependency : found->second.dependency()) {
      if (files.count(dependency) == 0) {
        *error = "'" + name + "' imports '" + dependency + "', which is not loaded";
        return false;
      }
      if (!Build(pool, files, dependency, visiting, error)) return false;
    }
    visiting.erase(name);
    ErrorCollector collector;
    // LoadBytes judges success by an empty error text, so a failure has to leave some text even
    // when the collector got none.
    if (pool.BuildFileCollectingErrors(found->second, &collector) == nullptr) {
      *error = collector.text.empty() ? "cannot build '" + name + "'" : collector.text;
      return false;
    }
    return true;
  }

  // The source of every loaded file by its name, kept because each load builds a new pool from all
  // of them.
  std::map<std::string, FileDescriptorProto> files_;
  // Full names without the leading dot, as descriptors give them.
  std::set<std::string> cleared_;
  // Declared before factory_ so that it is destroyed after it; the factory works with this pool's
  // descriptors.
  std::unique_ptr<protobuf::DescriptorPool> pool_;
  std::unique_ptr<protobuf::DynamicMessageFactory> factory_;
};

// Upvalue 1 of every function: the schema userdata, whose user value is a table of the Lua-side
// state: decode hooks, encode hooks and default tables, each by full type name.
constexpr int kDecodeHooks = 1;
constexpr int kEncodeHooks = 2;
// Holds a cache, unlike the other two, so its entries can be dropped at any time and are made
// again on demand.
constexpr int kDefaultTables = 3;

// Valid only inside a C function whose first upvalue is the schema userdata. The iterators of
// pb.types and pb.fields are closures of their own and therefore carry it as their first upvalue
// too.
Schema& SchemaOf(lua_State* L) {
  return *static_cast<Schema*>(lua_touserdata(L, lua_upvalueindex(1)));
}

// Pushes the module's table of that kind.
void PushStateTable(lua_State* L, int which) {
  // The user value is pushed first and then removed from under the wanted table, so one value is
  // left.
  lua_getiuservalue(L, lua_upvalueindex(1), 1);
  lua_rawgeti(L, -1, which);
  lua_remove(L, -2);
}

// "." + the full name, as the scripts see type names.
std::string DottedName(const std::string& full_name) { return "." + full_name; }

// A 64-bit integer from a Lua integer, an integral float or a text in decimal or "0x" hex with
// any of the prefixes '#', '+', '-'; false when the value is none of these.
bool ToInteger(lua_State* L, int index, std::uint64_t* out) {
  int is_integer = 0;
  // The type test keeps numeric strings out of this branch, since lua_tointegerx would convert
  // them by Lua's own rules. 3.0 gives 3, while 3.5 sets is_integer to 0 and fails.
  if (lua_type(L, index) == LUA_TNUMBER) {
    const lua_Integer value = lua_tointegerx(L, index, &is_integer);
    *out = static_cast<std::uint64_t>(value);
    return is_integer != 0;
  }
  if (lua_type(L, index) != LUA_TSTRING) return false;
  std::size_t length = 0;
  const char* text = lua_tolstring(L, index, &length);
  std::string_view rest(text, length);
  bool negative = false;
  // Prefixes may repeat and each '-' flips the sign, so "#-5" is -5 and "--5" is 5. This reads
  // back what PushInt64 writes, such as "#-0x12A05F200".
  while (!rest.empty() && (rest[0] == '#' || rest[0] == '+' || rest[0] == '-')) {
    negative ^= rest[0] == '-';
    rest.remove_prefix(1);
  }
  int base = 10;
  // More than two characters are required, so a bare "0x" stays decimal and fails at the 'x'.
  if (rest.size() > 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
    base = 16;
    rest.remove_prefix(2);
  }
  // Catches an empty text and one made of prefixes alone, such as "#-".
  if (rest.empty()) return false;
  std::uint64_t value = 0;
  for (const char c : rest) {
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      return false;
    // Unsigned arithmetic: 18446744073709551615 fills all 64 bits, and larger numbers wrap modulo
    // 2^64.
    value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
  }
  *out = negative ? ~value + 1 : value;
  return true;
}

// Pushes a 64-bit field value: an integer, or in the string modes a "#"-prefixed text when it is
// outside the 32-bit range.
void PushInt64(lua_State* L, std::uint64_t bits, bool is_unsigned, Int64Mode mode) {
  const auto value = static_cast<std::int64_t>(bits);
  // For signed fields the narrow range runs from the int32 minimum to the uint32 maximum:
  // 4294967295 is pushed as an integer, and 4294967296 in String mode becomes "#4294967296".
  const bool wide = is_unsigned ? bits > std::numeric_limits<std::uint32_t>::max()
                                : value < std::numeric_limits<std::int32_t>::min() ||
                                      value > std::numeric_limits<std::uint32_t>::max();
  if (mode == Int64Mode::Number || !wide) {
    // Lua integers are signed, so an unsigned value above 2^63 - 1 reads as a negative number
    // here; the same bits encode back unchanged.
    lua_pushinteger(L, static_cast<lua_Integer>(value));
    return;
  }
  const bool negative = !is_unsigned && value < 0;
  // Negating in unsigned arithmetic also works for the smallest int64, whose positive counterpart
  // does not fit the signed type.
  std::uint64_t magnitude = negative ? ~bits + 1 : bits;
  char buffer[32];
  // Digits are written backwards from the end. The longest texts take 21 characters: '#', '-' and
  // 19 digits, or '#' and 20 digits for an unsigned value.
  char* p = buffer + sizeof buffer;
  if (mode == Int64Mode::String) {
    do *--p = static_cast<char>('0' + magnitude % 10);
    while ((magnitude /= 10) > 0);
  } else {
    // Sign and magnitude, not two's complement: -5000000000 gives "#-0x12A05F200".
    do *--p = "0123456789ABCDEF"[magnitude & 0xF];
    while ((magnitude >>= 4) > 0);
    *--p = 'x';
    *--p = '0';
  }
  if (negative) *--p = '-';
  *--p = '#';
  lua_pushlstring(L, p, static_cast<std::size_t>(buffer + sizeof buffer - p));
}

// Calls the hook of `type_name` in the table `which` on the value on top, which it replaces
// with the hook's result unless that is nil.
void RunHook(lua_State* L, int which, const std::string& type_name) {
  // Takes one value and leaves one, so callers can pop exactly what they pushed. The lookup uses
  // the full name without a leading dot, the form under which Hook stores it.
  PushStateTable(L, which);                                       // value, hooks
  if (lua_getfield(L, -1, type_name.c_str()) == LUA_TFUNCTION) {  // value, hooks, hook
    // A table is passed by reference, so a hook that edits it in place can return nil and the edit
    // still counts.
    lua_pushvalue(L, -3);
    lua_call(L, 1, 1);  // value, hooks, result
    if (!lua_isnil(L, -1))
      lua_replace(L, -3);
    else
      lua_pop(L, 1);
  } else {
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
}

// Appends the base-128 varint of `value`.
void AppendVarint(std::string& out, std::uint64_t value) {
  // Low seven bits first, with the top bit marking that more follow: 300 gives AC 02. The last
  // byte is pushed outside the loop, so 0 still takes one byte.
  while (value >= 0x80) {
    out.push_back(static_cast<char>((value & 0x7F) | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<char>(value));
}

// Appends `bytes` little-endian bytes of `value`.
void AppendFixed(std::string& out, std::uint64_t value, int bytes) {
  // Shifting gives the same bytes on any host byte order: 1 in four bytes is 01 00 00 00.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The values go into the low three bits of a tag as they are, so they must keep the numbers of the
// protobuf encoding.
enum WireType {
  kVarint = 0,
  kFixed64 = 1,
  kLengthDelimited = 2,
  kStartGroup = 3,
  kEndGroup = 4,
  kFixed32 = 5
};

void AppendTag(std::string& out, int number, WireType type) {
  // Field 2 as kLengthDelimited is 2 * 8 + 2 = 18, the single byte 12 in hex; from field 16 on a
  // tag needs two bytes or more.
  AppendVarint(out, (static_cast<std::uint64_t>(number) << 3) | type);
}

// The wire type of one element, not of a packed run, for which Field uses kLengthDelimited. What
// is not listed is a varint: the plain and zigzag integers, bool and enum.
WireType WireTypeOf(const FieldDescriptor* field) {
  switch (field->type()) {
    case FieldDescriptor::TYPE_FIXED64:
    case FieldDescriptor::TYPE_SFIXED64:
    case FieldDescriptor::TYPE_DOUBLE:
      return kFixed64;
    case FieldDescriptor::TYPE_FIXED32:
    case FieldDescriptor::TYPE_SFIXED32:
    case FieldDescriptor::TYPE_FLOAT:
      return kFixed32;
    case FieldDescriptor::TYPE_STRING:
    case FieldDescriptor::TYPE_BYTES:
    case FieldDescriptor::TYPE_MESSAGE:
      return kLengthDelimited;
    case FieldDescriptor::TYPE_GROUP:
      return kStartGroup;
    default:
      return kVarint;
  }
}

// Lua tables straight into wire bytes, fields in number order as libprotobuf writes them.
class Writer {
 public:
  // LuaEncode makes a new Writer for each call, which matters because error_ is never reset.
  Writer(lua_State* L, const Options& options) : L_(L), options_(options) {}

  // Appends the message that the table at the absolute index describes, after its encode hook
  // when hooks are on.
  bool EncodeMessage(const Descriptor* type, int table, int depth, std::string& out) {
    // The outer table has depth 1, and a table that contains itself ends here instead of recursing
    // forever. The stack check reserves room for this level's values, since each nested level
    // leaves its own on the Lua stack meanwhile.
    if (depth > kMaxDepth || !lua_checkstack(L_, 8)) return Fail("nesting too deep");
    if (!options_.hooks) return Fields(type, table, depth, out);
    lua_pushvalue(L_, table);
    RunHook(L_, kEncodeHooks, type->full_name());
    // A hook may return anything, so the type is checked again after it. Fields needs an absolute
    // index, which is the top of the stack here.
    const bool ok = lua_type(L_, -1) == LUA_TTABLE ? Fields(type, lua_gettop(L_), depth, out)
                                                   : Expected("a table", -1);
    lua_pop(L_, 1);
    return ok;
  }

  const std::string& error() const { return error_; }

 private:
  // Returns false so that callers can return its result directly. The first error wins, and its
  // path is read at once because path_ is unwound on the way out.
  bool Fail(const std::string& message) {
    if (!error_.empty()) return false;
    const std::string where = Where();
    error_ = where.empty() ? message : "field '" + where + "': " + message;
    return false;
  }
  std::string Where() const {
    std::string where;
    // The parts "items", "[2]" and "id" become items[2].id: an index follows its field without a
    // dot. Parts are never empty, so part[0] can be read.
    for (const std::string& part : path_) {
      if (!where.empty() && part[0] != '[') where += '.';
      where += part;
    }
    return where;
  }

  bool Expected(const char* what, int index) {
    return Fail(std::string("expected ") + what + ", got " + luaL_typename(L_, index));
  }

  // The fields of `type` in number order.
  const std::vector<const FieldDescriptor*>& Sorted(const Descriptor* type) {
    // Fields still loops over the returned list while nested messages add entries for other types.
    // That works because std::map does not move its elements when it grows.
    auto [found, inserted] = sorted_.try_emplace(type);
    if (inserted) {
      for (int i = 0; i < type->field_count(); ++i) found->second.push_back(type->field(i));
      std::sort(found->second.begin(), found->second.end(),
                [](const FieldDescriptor* a, const FieldDescriptor* b) {
                  return a->number() < b->number();
                });
    }
    return found->second;
  }

  // True when a oneof member declared after `field` is set in the table too: the last one
  // declared wins, as when the members are set one after another.
  bool LaterMemberSet(const FieldDescriptor* field, int table) {
    // Called only for members of a declared oneof, hence no null check. The real_ variant leaves
    // out the hidden oneof behind a proto3 optional field.
    const protobuf::OneofDescriptor* oneof = field->real_containing_oneof();
    for (int i = 0; i < oneof->field_count(); ++i) {
      const FieldDescriptor* member = oneof->field(i);
      // With a and b declared in that order and both set, a is skipped because b follows, and b is
      // written. At most one member of a oneof reaches the wire.
      if (member->index() <= field->index()) continue;
      lua_pushstring(L_, member->name().c_str());
      const bool set = lua_rawget(L_, table) != LUA_TNIL;
      lua_pop(L_, 1);
      if (set) return true;
    }
    return false;
  }

  bool Fields(const Descriptor* type, int table, int depth, std::string& out) {
    for (const FieldDescriptor* field : Sorted(type)) {
      lua_pushstring(L_, field->name().c_str());
      // Raw access: values that come from a metatable, such as the default tables decoding can
      // attach, count as missing and are not written. A false is not nil and goes on as a value.
      if (lua_rawget(L_, table) == LUA_TNIL) {
        lua_pop(L_, 1);
        if (field->is_required()) {
          path_.push_back(field->name());
          const std::string where = Where();
          path_.pop_back();
          // Set directly, without Fail's prefix, so the text begins like the one LuaDecode gives
          // for missing fields.
          error_ = "missing required fields: " + where;
          return false;
        }
        continue;
      }
      if (field->real_containing_oneof() != nullptr && LaterMemberSet(field, table)) {
        lua_pop(L_, 1);
        continue;
      }
      path_.push_back(field->name());
      // The value stays on the stack at this absolute index until Field returns, which also keeps
      // a string alive while its bytes are copied.
      const bool ok = Field(field, lua_gettop(L_), depth, out);
      path_.pop_back();
      lua_pop(L_, 1);
      if (!ok) return false;
    }
    return true;
  }

  bool Field(const FieldDescriptor* field, int value, int depth, std::string& out) {
    if (!field->is_repeated()) {
      // Marks where the tag begins, so that a value found to be zero can be taken back together
      // with its tag.
      const std::size_t start = out.size();
      AppendTag(out, field->number(), WireTypeOf(field));
      bool zero = false;
      // A failure leaves the bytes written so far in `out`; LuaEncode then drops the whole buffer.
      if (!Value(field, value, depth, out, &zero)) return false;
      // Without presence, a zero value is what a missing field reads as: left out unless asked.
      if (zero && !field->has_presence() && !options_.encode_default_values) out.resize(start);
      return true;
    }
    if (lua_type(L_, value) != LUA_TTABLE) return Expected("a table", value);
    if (field->is_map()) return Map(field, value, depth, out);
    // The raw length sets the range, so a nil inside it reaches Value as an element instead of
    // ending the list.
    const auto length = static_cast<lua_Integer>(lua_rawlen(L_, value));
    if (field->is_packed()) {
      // An empty packed list writes nothing, not even a run of length 0.
      if (length == 0) return true;
      // Elements go to a buffer first because their byte length comes before them. The values 1
      // and 300 in field 4 give 22 03 01 AC 02.
      std::string packed;
      for (lua_Integer i = 1; i <= length; ++i) {
        // Paths count from 0 and Lua from 1, so an error in the third element reads "[2]".
        path_.push_back("[" + std::to_string(i - 1) + "]");
        lua_rawgeti(L_, value, i);
        bool zero = false;
        const bool ok = Value(field, lua_gettop(L_), depth, packed, &zero);
        lua_pop(L_, 1);
        path_.pop_back();
        if (!ok) return false;
      }
      AppendTag(out, field->number(), kLengthDelimited);
      AppendVarint(out, packed.size());
      out += packed;
      return true;
    }
    for (lua_Integer i = 1; i <= length; ++i) {
      path_.push_back("[" + std::to_string(i - 1) + "]");
      lua_rawgeti(L_, value, i);
      AppendTag(out, field->number(), WireTypeOf(field));
      // Required by Value but not looked at: a zero element keeps its place in the list and is
      // written.
      bool zero = false;
      const bool ok = Value(field, lua_gettop(L_), depth, out, &zero);
      lua_pop(L_, 1);
      path_.pop_back();
      if (!ok) return false;
    }
    return true;
  }

  // Each key and value as an entry message holding both, as libprotobuf writes them.
  bool Map(const FieldDescriptor* field, int table, int depth, std::string& out) {
    const Descriptor* entry_type = field->message_type();
    const FieldDescriptor* key_field = entry_type->map_key();
    const FieldDescriptor* value_field = entry_type->map_value();
    std::string entry;
    lua_pushnil(L_);
    while (lua_next(L_, table)) {
      // lua_next left the key and above it the value. Value reads text only from what is a string
      // already, so a number key is never converted in place, which would confuse the next
      // lua_next.
      const int key = lua_gettop(L_) - 1;
      entry.clear();
      // Not looked at: key and value are both written even when they are zero.
      bool zero = false;
      AppendTag(entry, key_field->number(), WireTypeOf(key_field));
      bool ok = Value(key_field, key, depth + 1, entry, &zero);
      if (ok) {
        AppendTag(entry, value_field->number(), WireTypeOf(value_field));
        ok = Value(value_field, key + 1, depth + 1, entry, &zero);
      }
      // Only the value goes, as the key must stay on top for the next lua_next. After an error the
      // walk ends, so the key is popped too.
      lua_pop(L_, 1);
      if (!ok) {
        lua_pop(L_, 1);
        return false;
      }
      AppendTag(out, field->number(), kLengthDelimited);
      AppendVarint(out, entry.size());
      out += entry;
    }
    return true;
  }

  // Checks the range on the signed 64-bit pattern. The 64-bit types pass the full int64 range, so
  // the range test refuses nothing for them: "18446744073709551615" arrives as -1 and keeps its
  // bits.
  bool Integer(int index, std::int64_t min, std::int64_t max, std::int64_t* out) {
    std::uint64_t bits = 0;
    if (!ToInteger(L_, index, &bits)) {
      if (lua_type(L_, index) == LUA_TSTRING)
        return Fail(std::string("integer format error: '") + lua_tostring(L_, index) + "'");
      return Expected("an integer", index);
    }
    *out = static_cast<std::int64_t>(bits);
    if (*out < min || *out > max) return Fail("integer out of range");
    return true;
  }

  // Appends one value of `field` (without its tag) from the Lua value at `index`; *zero tells
  // whether it was the type's zero value.
  bool Value(const FieldDescriptor* field, int index, int depth, std::string& out, bool* zero) {
    constexpr auto kInt32Min = std::numeric_limits<std::int32_t>::min();
    constexpr auto kInt32Max = std::numeric_limits<std::int32_t>::max();
    constexpr auto kUInt32Max =
        static_cast<std::int64_t>(std::numeric_limits<std::uint32_t>::max());
    constexpr auto kInt64Min = std::numeric_limits<std::int64_t>::min();
    constexpr auto kInt64Max = std::numeric_limits<std::int64_t>::max();
    std::int64_t n = 0;
    switch (field->type()) {
      case FieldDescriptor::TYPE_INT32:
        if (!Integer(index, kInt32Min, kInt32Max, &n)) return false;
        // A negative int32 is sign-extended to 64 bits and so takes ten bytes, as the protobuf
        // encoding has it.
        AppendVarint(out, static_cast<std::uint64_t>(n));
        *zero = n == 0;
        return true;
      case FieldDescriptor::TYPE_SINT32: {
        if (!Integer(index, kInt32Min, kInt32Max, &n)) return false;
        const auto v = static_cast<std::int32_t>(n);
        // Zigzag puts the sign into the lowest bit, so small negative numbers stay short: -1 gives
        // FFFFFFFE ^ FFFFFFFF = 1, and 1 gives 2.
        AppendVarint(out,
                     (static_cast<std::uint32_t>(v) << 1) ^ static_cast<std::uint32_t>(v >> 31));
        *zero = n == 0;
        return true;
      }
      case FieldDescriptor::TYPE_SFIXED32:
        if (!Integer(index, kInt32Min, kInt32Max, &n)) return false;
        AppendFixed(out, static_cast<std::uint32_t>(n), 4);
        *zero = n == 0;
        return true;
      case FieldDescriptor::TYPE_UINT32:
        if (!Integer(index, 0, kUInt32Max, &n)) return false;
        AppendVarint(out, static_cast<std::uint64_t>(n));
        *zero = n == 0;
        return true;
      case FieldDescriptor::TYPE_FIXED32:
        if (!Integer(index, 0, kUInt32Max, &n)) return false;
        AppendFixed(out, static_cast<std::uint64_t>(n), 4);
        *zero = n == 0;
        return true;
      case FieldDescriptor::TYPE_INT64:
      case FieldDescriptor::TYPE_UINT64:
        if (!Integer(index, kInt64Min, kInt64Max, &n)) return false;
        // Signed and unsigned share this path because the varint carries just the 64-bit pattern.
        AppendVarint(out, static_cast<std::uint64_t>(n));
        *zero = n == 0;
        return true;
      case FieldDescriptor::TYPE_SINT64:
        if (!Integer(index, kInt64Min, kInt64Max, &n)) return false;
        // The 64-bit zigzag; n >> 63 is all ones for a negative n, so -2 gives 3.
        AppendVarint(out,
                     (static_cast<std::uint64_t>(n) << 1) ^ static_cast<std::uint64_t>(n >> 63));
        *zero = n == 0;
        return true;
      case FieldDescriptor::TYPE_FIXED64:
      case FieldDescriptor::TYPE_SFIXED64:
        if (!Integer(index, kInt64Min, kInt64Max, &n)) return false;
        AppendFixed(out, static_cast<std::uint64_t>(n), 8);
        *zero = n == 0;
        return true;
      case FieldDescriptor::TYPE_DOUBLE:
      case FieldDescriptor::TYPE_FLOAT: {
        // Numeric strings are refused here, unlike for integer fields.
        if (lua_type(L_, index) != LUA_TNUMBER) return Expected("a number", index);
        const double v = lua_tonumber(L_, index);
        if (field->type() == FieldDescriptor::TYPE_DOUBLE) {
          // Zero is judged by the bits, so -0.0, whose sign bit is set, counts as a value and is
          // written.
          const auto bits = std::bit_cast<std::uint64_t>(v);
          AppendFixed(out, bits, 8);
          *zero = bits == 0;
        } else {
          // Rounded to float before the test, so a double as small as 1e-60 counts as zero.
          const auto bits = std::bit_cast<std::uint32_t>(static_cast<float>(v));
          AppendFixed(out, bits, 4);
          *zero = bits == 0;
        }
        return true;
      }
      case FieldDescriptor::TYPE_BOOL: {
        if (lua_type(L_, index) != LUA_TBOOLEAN) return Expected("a boolean", index);
        const bool v = lua_toboolean(L_, index) != 0;
        // The varint of 0 or 1 is this single byte.
        out.push_back(v ? 1 : 0);
        *zero = !v;
        return true;
      }
      case FieldDescriptor::TYPE_ENUM:
        return Enum(field, index, out, zero);
      case FieldDescriptor::TYPE_STRING:
      case FieldDescriptor::TYPE_BYTES: {
        if (lua_type(L_, index) != LUA_TSTRING) return Expected("a string", index);
        std::size_t length = 0;
        const char* text = lua_tolstring(L_, index, &length);
        // Applies to string fields of proto3 files; proto2 strings and bytes fields pass with any
        // content.
        if (field->type() == FieldDescriptor::TYPE_STRING &&
            field->file()->syntax() == FileDescriptor::SYNTAX_PROTO3 &&
            !IsUtf8(std::string_view(text, length)))
          return Fail("string is not UTF-8 (use bytes for binary data)");
        AppendVarint(out, length);
        out.append(text, length);
        *zero = length == 0;
        return true;
      }
      case FieldDescriptor::TYPE_MESSAGE: {
        if (lua_type(L_, index) != LUA_TTABLE) return Expected("a table", index);
        // The length comes first on the wire, so the nested message is built in its own buffer. An
        // empty table still writes its tag and length 0, because *zero stays false and the
        // presence of a message means something.
        std::string child;
        if (!EncodeMessage(field->message_type(), index, depth + 1, child)) return false;
        AppendVarint(out, child.size());
        out += child;
        return true;
      }
      case FieldDescriptor::TYPE_GROUP: {
        if (lua_type(L_, index) != LUA_TTABLE) return Expected("a table", index);
        // A group has no length: its fields go straight into `out`, between the start tag that
        // Field wrote and the end tag below.
        if (!EncodeMessage(field->message_type(), index, depth + 1, out)) return false;
        AppendTag(out, field->number(), kEndGroup);
        return true;
      }
    }
    return Fail("unsupported field type");
  }

  // An enum value, after its encode hook when hooks are on.
  bool Enum(const FieldDescriptor* field, int index, std::string& out, bool* zero) {
    if (!options_.hooks) return EnumValue(field, index, out, zero);
    // The hook works on a second stack slot, so the value at `index` stays as it was for the
    // caller.
    lua_pushvalue(L_, index);
    RunHook(L_, kEncodeHooks, field->enum_type()->full_name());
    const bool ok = EnumValue(field, lua_gettop(L_), out, zero);
    lua_pop(L_, 1);
    return ok;
  }

  bool EnumValue(const FieldDescriptor* field, int index, std::string& out, bool* zero) {
    const EnumDescriptor* type = field->enum_type();
    int number = 0;
    // A name is tried before a number, and a text that is no name may still spell a number: "#5"
    // goes on to ToInteger.
    const protobuf::EnumValueDescriptor* named =
        lua_type(L_, index) == LUA_TSTRING ? type->FindValueByName(lua_tostring(L_, index))
                                           : nullptr;
    if (named != nullptr) {
      number = named->number();
    } else {
      std::uint64_t bits = 0;
      if (!ToInteger(L_, index, &bits)) {
        if (lua_type(L_, index) == LUA_TSTRING)
          return Fail("can not encode unknown enum '" + std::string(lua_tostring(L_, index)) +
                      "' of " + type->full_name());
        return Expected("a number or string", index);
      }
      const auto value = static_cast<std::int64_t>(bits);
      if (value < std::numeric_limits<std::int32_t>::min() ||
          value > std::numeric_limits<std::int32_t>::max())
        return Fail("integer out of range");
      number = static_cast<int>(value);
      // Closed (proto2) enums take only the values they name.
      if (type->file()->syntax() != FileDescriptor::SYNTAX_PROTO3 &&
          type->FindValueByNumber(number) == nullptr)
        return Fail(std::to_string(number) + " is no value of " + type->full_name());
    }
    // Widened to 64 bits with its sign, so a negative enum number takes ten bytes like a negative
    // int32.
    AppendVarint(out, static_cast<std::uint64_t>(static_cast<std::int64_t>(number)));
    *zero = number == 0;
    return true;
  }

  lua_State* L_;
  const Options& options_;
  std::vector<std::string> path_;  // field names and [indices] down to the value being written
  std::map<const Descriptor*, std::vector<const FieldDescriptor*>> sorted_;
  std::string error_;
};

// Messages into Lua tables.
class Reader {
 public:
  Reader(lua_State* L, const Options& options) : L_(L), options_(options) {}

  // Pushes the message as a table (or fills the table at `into`, when not 0 and then pushes it);
  // false (with nothing pushed) when the stack cannot grow.
  bool Push(const Message& message, int depth, int into = 0) {
    // One level beyond kMaxDepth is let in because the loop below can go there for the default
    // instance of an unset message, and only from that level on stops adding deeper ones.
    if (depth > kMaxDepth + 1 || !lua_checkstack(L_, 8)) return false;
    const Descriptor* type = message.GetDescriptor();
    const Reflection* r = message.GetReflection();
    // Only the outermost call passes `into`; nested messages get new tables. Names that this
    // decode does not set keep what the given table already held.
    if (into != 0)
      lua_pushvalue(L_, into);
    else
      lua_createtable(L_, 0, type->field_count());
    const bool proto3 = type->file()->syntax() == FileDescriptor::SYNTAX_PROTO3;
    DefaultMode mode = options_.defaults;
    if (mode == DefaultMode::Auto) mode = proto3 ? DefaultMode::Copy : DefaultMode::None;
    for (int i = 0; i < type->field_count(); ++i) {
      const FieldDescriptor* field = type->field(i);
      if (field->is_repeated()) {
        const int size = r->FieldSize(message, field);
        if (size == 0) {
          // For a proto3 type the table appears unless defaults are None and both decode options
          // are off; a proto2 type needs decode_default_array.
          const bool empty_table = (mode != DefaultMode::None || options_.decode_default_array ||
                                    options_.decode_default_message) &&
                                   (proto3 || options_.decode_default_array);
          if (!empty_table) continue;
          lua_newtable(L_);
          lua_setfield(L_, -2, field->name().c_str());
          continue;
        }
        // Sizes the hash part for a map and the array part for a list.
        lua_createtable(L_, field->is_map() ? 0 : size, field->is_map() ? size : 0);
        for (int k = 0; k < size; ++k) {
          if (field->is_map()) {
            // Reflection shows a map as repeated entry messages, whose key and value are singular
            // fields, hence the -1. They are pushed in the order that lua_rawset takes them.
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
        lua_setfield(L_, -2, field->name().c_str());
        continue;
      }
      // Without presence a field "has" a value when it is not zero; copying defaults takes
      // every value.
      const bool set =
          r->HasField(message, field) || (!field->has_presence() && mode == DefaultMode::Copy);
      // Skipping leaves the name absent, so a script reads nil or, in Metatable mode, the value in
      // the default table.
      if (!set && !Defaulted(field, mode, proto3)) continue;
      if (!set && field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
        if (depth > kMaxDepth) continue;  // a type that holds itself: stop somewhere
        // Unset, the field reads as the default instance of its type.
        if (!Push(r->GetMessage(message, field), depth + 1)) return false;
      } else if (!Value(message, field, -1, depth)) {
        return false;
      }
      lua_setfield(L_, -2, field->name().c_str());
      // A oneof member also names itself under the oneof's name.
      if (set && field->containing_oneof() != nullptr) {
        // For a oneof "kind" whose member "text" is set, the table also gets kind = "text", so a
        // script can ask which member came.
        lua_pushstring(L_, field->name().c_str());
        lua_setfield(L_, -2, field->containing_oneof()->name().c_str());
      }
    }
    if (mode == DefaultMode::Metatable) {
      // The default table is shared by the decoded tables of this type. Assigning to a decoded
      // table sets the field there and leaves the defaults alone.
      PushDefaults(L_, options_, type);
      lua_setmetatable(L_, -2);
    }
    // Runs last, so the hook sees all the fields and the metatable. A result other than nil takes
    // the table's place, even when the caller passed `into`.
    if (options_.hooks) RunHook(L_, kDecodeHooks, type->full_name());
    return true;
  }

  // Pushes the table of default values of `type`, the same table each time until it is cleared:
  // every singular field outside a oneof that has a default (all of them in proto3), with
  // "__index" pointing at itself so that it can serve as a metatable.
  static void PushDefaults(lua_State* L, const Options& options, const Descriptor* type) {
    // Static because pb.defaults uses it without a Reader. The values follow the int64 and enum
    // options in force when the table is made; changing those later does not alter a cached table.
    PushStateTable(L, kDefaultTables);
    if (lua_getfield(L, -1, type->full_name().c_str()) != LUA_TTABLE) {
      lua_pop(L, 1);
      // One slot more than the fields, for "__index".
      lua_createtable(L, 0, type->field_count() + 1);
      const bool proto3 = type->file()->syntax() == FileDescriptor::SYNTAX_PROTO3;
      for (int i = 0; i < type->field_count(); ++i) {
        const FieldDescriptor* field = type->field(i);
        // A repeated or message field would need a table as its default, which all decoded
        // messages of the type would then share. Oneof members are left out so that an unset one
        // does not look set.
        if (field->is_repeated() || field->containing_oneof() != nullptr ||
            field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE ||
            (!proto3 && !field->has_default_value()))
          continue;
        PushDefaultValue(L, options, field);
        lua_setfield(L, -2, field->name().c_str());
      }
      lua_pushvalue(L, -1);
      lua_setfield(L, -2, "__index");
      lua_pushvalue(L, -1);
      lua_setfield(L, -3, type->full_name().c_str());
    }
    // Takes the cache table from under the result, so one value is left whether it was found or
    // made.
    lua_remove(L, -2);
  }

 private:
  // Whether a field left unset still gets a value in the table in this mode.
  bool Defaulted(const FieldDescriptor* field, DefaultMode mode, bool proto3) const {
    // Filling an unset member would make it look chosen. This includes proto3 optional fields,
    // which sit in a hidden oneof of their own.
    if (field->containing_oneof() != nullptr) return false;
    // Message fields follow their own option, whatever `mode` is.
    if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE)
      return options_.decode_default_message;
    if (mode != DefaultMode::Copy) return false;
    return proto3 || field->has_default_value();
  }

  // Mirrors Value for singular scalars, with the same int64 and enum options, so a default has the
  // same form as a decoded value. Decode hooks are not run on it.
  static void PushDefaultValue(lua_State* L, const Options& options, const FieldDescriptor* field) {
    switch (field->cpp_type()) {
      case FieldDescriptor::CPPTYPE_INT32:
        lua_pushinteger(L, field->default_value_int32());
        return;
      case FieldDescriptor::CPPTYPE_UINT32:
        lua_pushinteger(L, field->default_value_uint32());
        return;
      case FieldDescriptor::CPPTYPE_INT64:
        PushInt64(L, static_cast<std::uint64_t>(field->default_value_int64()), false,
                  options.int64_mode);
        return;
      case FieldDescriptor::CPPTYPE_UINT64:
        PushInt64(L, field->default_value_uint64(), true, options.int64_mode);
        return;
      case FieldDescriptor::CPPTYPE_DOUBLE:
        lua_pushnumber(L, field->default_value_double());
        return;
      case FieldDescriptor::CPPTYPE_FLOAT:
        lua_pushnumber(L, field->default_value_float());
        return;
      case FieldDescriptor::CPPTYPE_BOOL:
        lua_pushboolean(L, field->default_value_bool());
        return;
      case FieldDescriptor::CPPTYPE_ENUM: {
        const protobuf::EnumValueDescriptor* value = field->default_value_enum();
        if (options.enum_as_value)
          lua_pushinteger(L, value->number());
        else
          lua_pushstring(L, value->name().c_str());
        return;
      }
      case FieldDescriptor::CPPTYPE_STRING: {
        const std::string& text = field->default_value_string();
        lua_pushlstring(L, text.data(), text.size());
        return;
      }
      case FieldDescriptor::CPPTYPE_MESSAGE:
        break;
    }
    lua_pushnil(L);
  }

  // Pushes one value of `field`: element `k` of a repeated field, or the singular value (k < 0).
  bool Value(const Message& m, const FieldDescriptor* field, int k, int depth) {
    const Reflection* r = m.GetReflection();
    const bool one = k < 0;
    const Int64Mode mode = options_.int64_mode;
    switch (field->cpp_type()) {
      case FieldDescriptor::CPPTYPE_INT32:
        lua_pushinteger(L_, one ? r->GetInt32(m, field) : r->GetRepeatedInt32(m, field, k));
        return true;
      case FieldDescriptor::CPPTYPE_UINT32:
        lua_pushinteger(L_, one ? r->GetUInt32(m, field) : r->GetRepeatedUInt32(m, field, k));
        return true;
      case FieldDescriptor::CPPTYPE_INT64:
        PushInt64(L_,
                  static_cast<std::uint64_t>(one ? r->GetInt64(m, field)
                                                 : r->GetRepeatedInt64(m, field, k)),
                  false, mode);
        return true;
      case FieldDescriptor::CPPTYPE_UINT64:
        PushInt64(L_, one ? r->GetUInt64(m, field) : r->GetRepeatedUInt64(m, field, k), true, mode);
        return true;
      case FieldDescriptor::CPPTYPE_DOUBLE:
        lua_pushnumber(L_, one ? r->GetDouble(m, field) : r->GetRepeatedDouble(m, field, k));
        return true;
      case FieldDescriptor::CPPTYPE_FLOAT:
        // The float is widened as it is, so 0.1 reads as about 0.10000000149.
        lua_pushnumber(L_, one ? r->GetFloat(m, field) : r->GetRepeatedFloat(m, field, k));
        return true;
      case FieldDescriptor::CPPTYPE_BOOL:
        lua_pushboolean(L_, one ? r->GetBool(m, field) : r->GetRepeatedBool(m, field, k));
        return true;
      case FieldDescriptor::CPPTYPE_ENUM: {
        // Read as a number because a proto3 enum can hold one that has no name; such a value is
        // pushed as an integer even when names are wanted.
        const int number = one ? r->GetEnumValue(m, field) : r->GetRepeatedEnumValue(m, field, k);
        const protobuf::EnumValueDescriptor* named =
            options_.enum_as_value ? nullptr : field->enum_type()->FindValueByNumber(number);
        if (named != nullptr)
          lua_pushstring(L_, named->name().c_str());
        else
          lua_pushinteger(L_, number);
        // The hook gets what was pushed, name or number, and may replace it.
        if (options_.hooks) RunHook(L_, kDecodeHooks, field->enum_type()->full_name());
        return true;
      }
      case FieldDescriptor::CPPTYPE_STRING: {
        // The getter may build the string in `scratch` and return a reference to it, so it has to
        // live until the push has copied the bytes.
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
  const Options& options_;
};

// pb.load(bytes) -> true, #bytes + 1 | false, 1, message.
int LoadBytes(lua_State* L, std::string_view bytes) {
  // Doubles as the success flag: Load fills it on each failing path, so its bool result is not
  // needed.
  std::string error;
  protobuf::FileDescriptorSet set;
  // The parser takes the size as an int, hence the first test. Parsing is partial and
  // IsInitialized is asked separately, so missing required fields end in this error and not in the
  // library's log.
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
      !set.ParsePartialFromArray(bytes.data(), static_cast<int>(bytes.size())) ||
      !set.IsInitialized())
    error = "the bytes are no descriptor set";
  else
    SchemaOf(L).Load(set, &error);
  if (error.empty()) {
    // Loading replaces what the default tables were made from.
    lua_getiuservalue(L, lua_upvalueindex(1), 1);
    lua_newtable(L);
    lua_rawseti(L, -2, kDefaultTables);
    lua_pop(L, 1);
    lua_pushboolean(L, 1);
    // The position after the last byte, so 120 bytes give 121.
    lua_pushinteger(L, static_cast<lua_Integer>(bytes.size()) + 1);
    return 2;
  }
  // On this path the schema and the default tables are as they were before the call.
  lua_pushboolean(L, 0);
  lua_pushinteger(L, 1);
  lua_pushlstring(L, error.data(), error.size());
  return 3;
}

int LuaLoad(lua_State* L) {
  std::size_t length = 0;
  const char* bytes = luaL_checklstring(L, 1, &length);
  return LoadBytes(L, std::string_view(bytes, length));
}

// pb.loadfile(name): a descriptor set file under the persistent folder; nil and a message when
// it cannot be read.
int LuaLoadFile(lua_State* L) {
  std::size_t length = 0;
  const char* name = luaL_checklstring(L, 1, &length);
  std::string error;
  {
    const auto path =
        JoinContentName(AppPaths::Current().persistent_data_folder, std::string_view(name, length));
    if (path) {
      Result<std::string> content = SafeReadFile(*path);
      // From here the results are those of pb.load: a file that is read but cannot be loaded gives
      // false, 1 and a message, not nil and a message.
      if (content) return LoadBytes(L, content.value());
      error = std::string(name) + ": " + content.error();
    } else {
      error = std::string(name) + ": not a file under the persistent folder";
    }
  }
  lua_pushnil(L);
  lua_pushlstring(L, error.data(), error.size());
  return 2;
}

// Returns only when the type was found, since luaL_argerror does not come back; callers need no
// null check.
const Descriptor* CheckMessageType(lua_State* L, int index) {
  const char* name = luaL_checkstring(L, index);
  const Descriptor* type = SchemaOf(L).FindMessage(name);
  if (type == nullptr)
    luaL_argerror(L, index, lua_pushfstring(L, "type '%s' does not exists", name));
  return type;
}

int LuaEncode(lua_State* L) {
  const Descriptor* type = CheckMessageType(L, 1);
  luaL_checktype(L, 2, LUA_TTABLE);
  // Drops extra arguments, so the table is both at index 2 and on top. Writer works with that
  // absolute index.
  lua_settop(L, 2);
  {
    Writer writer(L, SchemaOf(L).options);
    std::string bytes;
    bool written;
    {
      StackGuard guard(L);
      written = writer.EncodeMessage(type, 2, 1, bytes);
    }
    if (written) {
      lua_pushlstring(L, bytes.data(), bytes.size());
      return 1;
    }
    // Copied into Lua while the Writer that holds the text still exists.
    lua_pushlstring(L, writer.error().data(), writer.error().size());
  }
  return lua_error(L);  // the message on top, once the C++ objects are gone
}

int LuaDecode(lua_State* L) {
  const Descriptor* type = CheckMessageType(L, 1);
  std::size_t length = 0;
  // A missing or nil argument decodes as an empty message, with `length` left at 0.
  const char* bytes = lua_isnoneornil(L, 2) ? "" : luaL_checklstring(L, 2, &length);
  const int into = lua_isnoneornil(L, 3) ? 0 : 3;
  // Argument errors are raised before the C++ objects below exist, since a Lua error may leave by
  // longjmp and skip their destructors.
  if (into != 0) luaL_checktype(L, 3, LUA_TTABLE);
  {
    const Schema& schema = SchemaOf(L);
    std::unique_ptr<Message> message = schema.New(type);
    std::string error;
    // Parsed partially so that missing required fields can be told apart from broken bytes and
    // named in the error.
    if (length > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        !message->ParsePartialFromArray(bytes, static_cast<int>(length)))
      error = "the bytes are no valid " + type->full_name();
    else if (!message->IsInitialized())
      error = "missing required fields: " + message->InitializationErrorString();
    if (error.empty()) {
      const int top = lua_gettop(L);
      Reader reader(L, schema.options);
      // The result on top is the table from argument 3 or a new one, or what a decode hook put in
      // its place.
      if (reader.Push(*message, 1, into)) return 1;
      // A push that fails at a nested level returns with the half-built tables of its parents
      // still on the stack, so the stack is cut back.
      lua_settop(L, top);
      error = "message nested too deep";
    }
    lua_pushlstring(L, error.data(), error.size());
  }
  return lua_error(L);
}

int LuaClear(lua_State* L) {
  Schema& schema = SchemaOf(L);
  const bool everything = lua_isnoneornil(L, 1);
  // Leaves exactly one argument, padded with nil if it was missing, so the state table lands at
  // index 2.
  lua_settop(L, 1);
  lua_getiuservalue(L, lua_upvalueindex(1), 1);
  const int state = lua_gettop(L);
  if (everything) {
    // Hooks and default tables go along with the types, while the options stay.
    schema.Clear();
    for (int which : {kDecodeHooks, kEncodeHooks, kDefaultTables}) {
      lua_newtable(L);
      lua_rawseti(L, state, which);
    }
    return 0;
  }
  const char* name = luaL_checkstring(L, 1);
  std::string full_name;
  // Messages and enums share one namespace in protobuf, so at most one of the lookups finds a
  // type. A name that neither knows is ignored without an error.
  if (const Descriptor* message = schema.FindMessage(name))
    full_name = message->full_name();
  else if (const EnumDescriptor* enumeration = schema.FindEnum(name))
    full_name = enumeration->full_name();
  if (full_name.empty()) return 0;
  schema.Clear(full_name);
  lua_rawgeti(L, state, kDefaultTables);
  // Assigning nil removes the cached defaults; hooks of the type stay in place.
  lua_pushnil(L);
  lua_setfield(L, -2, full_name.c_str());
  return 0;
}

// Pushes name, basename and kind of a type; 0 values when there is none.
int PushType(lua_State* L, const std::string& full_name, const std::string& name,
             const char* kind) {
  lua_pushstring(L, DottedName(full_name).c_str());
  lua_pushstring(L, name.c_str());
  lua_pushstring(L, kind);
  return 3;
}

int LuaType(lua_State* L) {
  const char* name = luaL_checkstring(L, 1);
  const Schema& schema = SchemaOf(L);
  if (const Descriptor* message = schema.FindMessage(name))
    return PushType(L, message->full_name(), message->name(),
                    message->options().map_entry() ? "map" : "message");
  if (const EnumDescriptor* enumeration = schema.FindEnum(name))
    return PushType(L, enumeration->full_name(), enumeration->name(), "enum");
  return 0;
}

// Upvalues: the schema, the table of names, the index of the last one given.
int TypesStep(lua_State* L) {
  // The position lives in upvalue 3 and not in the loop's control variable, so the arguments that
  // the for loop passes are ignored.
  const lua_Integer next = lua_tointeger(L, lua_upvalueindex(3)) + 1;
  if (lua_rawgeti(L, lua_upvalueindex(2), next) == LUA_TNIL) return 0;
  // Makes the name the only argument for LuaType, which looks the type up afresh. A name that is
  // gone by then returns nothing and so ends the loop.
  lua_replace(L, 1);
  lua_settop(L, 1);
  lua_pushinteger(L, next);
  lua_replace(L, lua_upvalueindex(3));
  return LuaType(L);
}

// pb.types(): iterates name, basename and kind of every loaded type.
int LuaTypes(lua_State* L) {
  // Names are collected once, not descriptors, so a pb.load or pb.clear in the loop body leaves no
  // stale pointer in the iterator.
  const auto types = SchemaOf(L).Types();
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_createtable(L, static_cast<int>(types.size()), 0);
  for (std::size_t i = 0; i < types.size(); ++i) {
    lua_pushstring(L, DottedName(types[i].first).c_str());
    lua_rawseti(L, -2, static_cast<lua_Integer>(i) + 1);
  }
  lua_pushinteger(L, 0);
  lua_pushcclosure(L, TypesStep, 3);
  return 1;
}

// The field's type as the scripts see it: the full name of its message or enum, or the scalar
// type's name.
std::string FieldTypeName(const FieldDescriptor* field) {
  // Gives ".pkg.M" for a message, a group or a map entry, and a name such as "int32" for a scalar.
  if (field->message_type() != nullptr) return DottedName(field->message_type()->full_name());
  if (field->enum_type() != nullptr) return DottedName(field->enum_type()->full_name());
  return field->type_name();
}

// name, number, type, default (or nil), label, and for a oneof member its name and 0-based index.
int PushField(lua_State* L, const FieldDescriptor* field) {
  lua_pushstring(L, field->name().c_str());
  lua_pushinteger(L, field->number());
  lua_pushstring(L, FieldTypeName(field).c_str());
  // The descriptor's proto form holds a default as text whatever the field's type, and only if the
  // schema declares one: a default of 5 gives "5".
  protobuf::FieldDescriptorProto proto;
  field->CopyTo(&proto);
  if (proto.has_default_value())
    lua_pushstring(L, proto.default_value().c_str());
  else
    lua_pushnil(L);
  // Singular fields all read "optional" here, required ones included.
  lua_pushstring(L,
                 field->is_repeated() ? (field->is_packed() ? "packed" : "repeated") : "optional");
  if (field->containing_oneof() == nullptr) return 5;
  lua_pushstring(L, field->containing_oneof()->name().c_str());
  lua_pushinteger(L, field->containing_oneof()->index());
  return 7;
}

// The field of a message type named by the string or number at `index`, or null.
const FieldDescriptor* FieldArgument(lua_State* L, const Descriptor* type, int index) {
  int is_integer = 0;
  const lua_Integer number = lua_tointegerx(L, index, &is_integer);
  // The Lua type decides, so the text "5" is looked up as a name and not as number 5. 5.0 works as
  // 5, while fractions and numbers outside 1 to the int maximum give null.
  if (lua_type(L, index) == LUA_TNUMBER)
    return is_integer && number >= 1 && number <= std::numeric_limits<int>::max()
               ? type->FindFieldByNumber(static_cast<int>(number))
               : nullptr;
  return type->FindFieldByName(luaL_checkstring(L, index));
}

// Keeps no position of its own: the loop hands back the type name and the last field name, and the
// next field is the one after it by declaration index.
int FieldsStep(lua_State* L) {
  const Descriptor* type = SchemaOf(L).FindMessage(luaL_checkstring(L, 1));
  if (type == nullptr) return 0;
  int next = 0;
  if (!lua_isnoneornil(L, 2)) {
    const FieldDescriptor* previous = type->FindFieldByName(luaL_checkstring(L, 2));
    if (previous == nullptr) return 0;
    next = previous->index() + 1;
  }
  if (next >= type->field_count()) return 0;
  return PushField(L, type->field(next));
}

// pb.fields(type): iterates the fields of a message type as pb.field gives them.
int LuaFields(lua_State* L) {
  // Checks only for a string; an unknown type gives a loop with no rounds, as FieldsStep then
  // returns nothing.
  luaL_checkstring(L, 1);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_pushcclosure(L, FieldsStep, 1);
  lua_pushvalue(L, 1);
  // Completes the three values of a generic for: function, state and control. Nil as control value
  // starts at the first field.
  lua_pushnil(L);
  return 3;
}

// An unknown type or field returns no values rather than raising an error.
int LuaField(lua_State* L) {
  const Descriptor* type = SchemaOf(L).FindMessage(luaL_checkstring(L, 1));
  if (type == nullptr) return 0;
  const FieldDescriptor* field = FieldArgument(L, type, 2);
  return field != nullptr ? PushField(L, field) : 0;
}

// pb.enum(type, name) -> number; pb.enum(type, number) -> name; nothing when it names none.
int LuaEnum(lua_State* L) {
  const EnumDescriptor* type = SchemaOf(L).FindEnum(luaL_checkstring(L, 1));
  if (type == nullptr) return 0;
  // Only a real Lua number asks for a name; the text "3" is looked up as the name of a value.
  if (lua_type(L, 2) == LUA_TNUMBER) {
    int is_integer = 0;
    const lua_Integer number = lua_tointegerx(L, 2, &is_integer);
    // Refuses numbers that the cast to int below would change into another one.
    if (!is_integer || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max())
      return 0;
    const protobuf::EnumValueDescriptor* value = type->FindValueByNumber(static_cast<int>(number));
    if (value == nullptr) return 0;
    lua_pushstring(L, value->name().c_str());
    return 1;
  }
  const protobuf::EnumValueDescriptor* value = type->FindValueByName(luaL_checkstring(L, 2));
  if (value == nullptr) return 0;
  lua_pushinteger(L, value->number());
  return 1;
}

// pb.defaults(type [, clear]) -> the default table of the type; with clear, a new one is made
// next time.
int LuaDefaults(lua_State* L) {
  const Descriptor* type = SchemaOf(L).FindMessage(luaL_checkstring(L, 1));
  if (type == nullptr) return luaL_argerror(L, 1, "type not found");
  const bool clear = lua_toboolean(L, 2) != 0;
  // Pushed before the cache entry is removed, so the caller still gets the old table; decoded
  // tables that have it as their metatable keep it too.
  Reader::PushDefaults(L, SchemaOf(L).options, type);
  if (clear) {
    PushStateTable(L, kDefaultTables);
    lua_pushnil(L);
    lua_setfield(L, -2, type->full_name().c_str());
    lua_pop(L, 1);
  }
  return 1;
}

// Gets, or with a second argument (a function or nil) sets, the hook of a type in `which`;
// returns the hook it had.
int Hook(lua_State* L, int which) {
  const char* name = luaL_checkstring(L, 1);
  const Schema& schema = SchemaOf(L);
  // Hooks are stored under the type's own full name, so ".pkg.M" and "pkg.M" reach the same one.
  std::string full_name;
  if (const Descriptor* message = schema.FindMessage(name))
    full_name = message->full_name();
  else if (const EnumDescriptor* enumeration = schema.FindEnum(name))
    full_name = enumeration->full_name();
  if (full_name.empty()) return luaL_argerror(L, 1, "type not found");
  // Read before lua_settop, which would turn a missing argument into nil. The two differ: missing
  // only reads the hook, nil removes it.
  const int kind = lua_type(L, 2);
  if (kind != LUA_TNONE && kind != LUA_TNIL && kind != LUA_TFUNCTION)
    return luaL_typeerror(L, 2, "function");
  lua_settop(L, 2);
  PushStateTable(L, which);
  // The old hook is pushed first and is on top again once the new one is stored, because
  // lua_setfield pops its value.
  lua_getfield(L, 3, full_name.c_str());
  if (kind != LUA_TNONE) {
    lua_pushvalue(L, 2);
    lua_setfield(L, 3, full_name.c_str());
  }
  return 1;
}

int LuaHook(lua_State* L) { return Hook(L, kDecodeHooks); }
int LuaEncodeHook(lua_State* L) { return Hook(L, kEncodeHooks); }

// The byte range [i, j] of a text, 1-based with negative positions from the end, as
// string.sub takes it.
std::string_view Range(lua_State* L, int index) {
  std::size_t length = 0;
  const char* text = luaL_checklstring(L, index, &length);
  const auto size = static_cast<lua_Integer>(length);
  lua_Integer i = luaL_optinteger(L, index + 1, 1);
  lua_Integer j = luaL_optinteger(L, index + 2, -1);
  // With 5 bytes, -3 and -1 give 3 and 5. A start before the text becomes 1 and an end past it
  // becomes 5; an end of -10 gives -4, and so an empty range.
  if (i < 0) i = i < -size ? 1 : size + i + 1;
  if (j < 0) j = size + j + 1;
  if (i < 1) i = 1;
  if (j > size) j = size;
  if (i > j) return {};
  // The view points into the Lua string, so it is good only while that argument stays on the
  // stack.
  return std::string_view(text + i - 1, static_cast<std::size_t>(j - i + 1));
}

// pb.tohex(bytes [, i [, j]]) -> "0A 1B ...".
int LuaToHex(lua_State* L) {
  const std::string_view bytes = Range(L, 1);
  std::string hex;
  // Two digits and a space for each byte, one space more than is used.
  hex.reserve(bytes.size() * 3);
  for (const char c : bytes) {
    if (!hex.empty()) hex += ' ';
    hex += "0123456789ABCDEF"[(static_cast<unsigned char>(c) >> 4) & 0xF];
    hex += "0123456789ABCDEF"[static_cast<unsigned char>(c) & 0xF];
  }
  lua_pushlstring(L, hex.data(), hex.size());
  return 1;
}

// pb.fromhex(text [, i [, j]]) -> the bytes its hex digits spell, other characters skipped.
int LuaFromHex(lua_State* L) {
  const std::string_view text = Range(L, 1);
  std::string bytes;
  int digits = 0;
  unsigned current = 0;
  for (const char c : text) {
    unsigned digit;
    if (c >= '0' && c <= '9')
      digit = static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f')
      digit = static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      digit = static_cast<unsigned>(c - 'A' + 10);
    else
      continue;
    current = current << 4 | digit;
    // Digits pair up across whatever stands between them, so "0A 1B" equals "0A1B" and "A B" is
    // the one byte AB. A lone last digit is dropped: "ABC" gives just AB.
    if (++digits % 2 == 0) {
      bytes += static_cast<char>(current & 0xFF);
      current = 0;
    }
  }
  lua_pushlstring(L, bytes.data(), bytes.size());
  return 1;
}

// pb.option(name): changes how decode and encode work from now on.
int LuaOption(lua_State* L) {
  const std::string_view name = luaL_checkstring(L, 1);
  Options& o = SchemaOf(L).options;
  // Names must match exactly, and an unknown one raises an error without changing anything.
  // name.data() can serve as a C string there because it comes from luaL_checkstring.
  if (name == "enum_as_name")
    o.enum_as_value = false;
  else if (name == "enum_as_value")
    o.enum_as_value = true;
  else if (name == "int64_as_number")
    o.int64_mode = Int64Mode::Number;
  else if (name == "int64_as_string")
    o.int64_mode = Int64Mode::String;
  else if (name == "int64_as_hexstring")
    o.int64_mode = Int64Mode::HexString;
  else if (name == "auto_default_values")
    o.defaults = DefaultMode::Auto;
  else if (name == "no_default_values")
    o.defaults = DefaultMode::None;
  else if (name == "use_default_values")
    o.defaults = DefaultMode::Copy;
  else if (name == "use_default_metatable")
    o.defaults = DefaultMode::Metatable;
  else if (name == "enable_hooks")
    o.hooks = true;
  else if (name == "disable_hooks")
    o.hooks = false;
  else if (name == "encode_default_values")
    o.encode_default_values = true;
  else if (name == "no_encode_default_values")
    o.encode_default_values = false;
  else if (name == "decode_default_array")
    o.decode_default_array = true;
  else if (name == "no_decode_default_array")
    o.decode_default_array = false;
  else if (name == "decode_default_message")
    o.decode_default_message = true;
  else if (name == "no_decode_default_message")
    o.decode_default_message = false;
  // Messages are always encoded in field order, the same bytes for the same table.
  else if (name != "encode_order" && name != "no_encode_order")
    return luaL_argerror(L, 1, lua_pushfstring(L, "invalid option '%s'", name.data()));
  return 0;
}

// The library's own messages (a string field that is not UTF-8, for instance) go to the engine
// log instead of straight to the terminal.
void LogProtobufMessage(protobuf::LogLevel level, const char*, int, const std::string& message) {
  // Fatal ranks above error and goes the same way; info messages arrive as warnings.
  if (level >= protobuf::LOGLEVEL_ERROR)
    Debug::LogError("[protobuf] " + message);
  else
    Debug::LogWarning("[protobuf] " + message);
}

// Runs as __gc once nothing refers to the userdata or the state closes. Lua owns the memory, so
// only the destructor is called.
int CollectSchema(lua_State* L) {
  static_cast<Schema*>(lua_touserdata(L, 1))->~Schema();
  return 0;
}

// The names that scripts see under the module; the empty row ends the list for luaL_setfuncs.
const luaL_Reg kFunctions[] = {
    {"load", LuaLoad},
    {"loadfile", LuaLoadFile},
    {"encode", LuaEncode},
    {"decode", LuaDecode},
    {"clear", LuaClear},
    {"types", LuaTypes},
    {"type", LuaType},
    {"fields", LuaFields},
    {"field", LuaField},
    {"enum", LuaEnum},
    {"defaults", LuaDefaults},
    {"hook", LuaHook},
    {"encode_hook", LuaEncodeHook},
    {"tohex", LuaToHex},
    {"fromhex", LuaFromHex},
    {"option", LuaOption},
    {nullptr, nullptr},
};

}  // namespace

int OpenPb(lua_State* L) {
  // protobuf has one log handler for the whole process, while this function may run for several
  // Lua states.
  static std::once_flag log_handler;
  std::call_once(log_handler, [] { protobuf::SetLogHandler(LogProtobufMessage); });
  lua_newtable(L);
  // Built in memory that Lua owns, with one user value slot for the hooks and default tables. The
  // metatable follows only after the constructor, so __gc never meets a Schema that was not built.
  new (lua_newuserdatauv(L, sizeof(Schema), 1)) Schema();
  lua_createtable(L, 0, 1);
  lua_pushcfunction(L, CollectSchema);
  lua_setfield(L, -2, "__gc");
  lua_setmetatable(L, -2);
  lua_createtable(L, 3, 0);
  // All three must exist before the first call, since the callers of PushStateTable index its
  // result without a check.
  for (int which : {kDecodeHooks, kEncodeHooks, kDefaultTables}) {
    lua_newtable(L);
    lua_rawseti(L, -2, which);
  }
  lua_setiuservalue(L, -2, 1);
  // Gives each function the same userdata as its upvalue and pops it, which leaves the module
  // table on top as the result.
  luaL_setfuncs(L, kFunctions, 1);
  return 1;
}

}  // namespace rt::lua
