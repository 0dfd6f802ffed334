// The "pb" module encoding and decoding a message of 1,000 fields (ten scalar kinds in turn, a
// string every tenth field), reported as messages per second. Beside it, libprotobuf itself
// serializing and parsing the same message through reflection, the floor under the module's
// Lua-table work.
#include <benchmark/benchmark.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>

#include <cstdint>
#include <lua.hpp>
#include <memory>
#include <string>

#include "runtime/lua/pb_module.h"
#include "runtime/lua/state.h"

namespace {

namespace protobuf = google::protobuf;

// Builds a wide message type in code and feeds the same schema to the Lua module and to a
// libprotobuf descriptor pool. The fixture has the module encode a Lua table once, then parses
// those bytes with libprotobuf, so both sides work on the same message. RunCall drives the
// module's two benchmarks through the Lua stack, while the libprotobuf pair uses the parsed
// message and its prototype directly. All four share one fixture, built by whichever runs first.
constexpr int kFields = 1000;

// Field i takes entry (i - 1) % 10, so f1 is an int32, f10 a string and f11 an int32 again.
// LuaValue switches on the same index, so the order here and its cases must change together.
constexpr protobuf::FieldDescriptorProto::Type kTypes[] = {
    protobuf::FieldDescriptorProto::TYPE_INT32,   protobuf::FieldDescriptorProto::TYPE_INT64,
    protobuf::FieldDescriptorProto::TYPE_UINT32,  protobuf::FieldDescriptorProto::TYPE_SINT64,
    protobuf::FieldDescriptorProto::TYPE_FIXED32, protobuf::FieldDescriptorProto::TYPE_DOUBLE,
    protobuf::FieldDescriptorProto::TYPE_FLOAT,   protobuf::FieldDescriptorProto::TYPE_BOOL,
    protobuf::FieldDescriptorProto::TYPE_SINT32,  protobuf::FieldDescriptorProto::TYPE_STRING,
};

// bench.Wide: fields f1 .. f1000.
protobuf::FileDescriptorSet WideSchema() {
  protobuf::FileDescriptorSet set;
  protobuf::FileDescriptorProto* file = set.add_file();
  file->set_name("wide.proto");
  file->set_package("bench");
  // In proto3 a plain scalar field that holds its default value is left out of the encoded bytes,
  // so a zero from LuaValue would shrink the message.
  file->set_syntax("proto3");
  protobuf::DescriptorProto* message = file->add_message_type();
  message->set_name("Wide");
  // Protobuf field numbers start at 1. Fields 1 to 15 have a one-byte tag and 16 to 1000 a
  // two-byte one.
  for (int i = 1; i <= kFields; ++i) {
    protobuf::FieldDescriptorProto* field = message->add_field();
    field->set_name("f" + std::to_string(i));
    field->set_number(i);
    field->set_label(protobuf::FieldDescriptorProto::LABEL_OPTIONAL);
    field->set_type(kTypes[(i - 1) % 10]);
  }
  return set;
}

// A Lua expression for the value of field i: non-zero, so that every field is on the wire.
std::string LuaValue(int i) {
  switch ((i - 1) % 10) {
    case 1:
      // The cast comes first so that the product is formed in 64 bits: f2 gets 2 * 1000003 *
      // 1000003 = 2000012000018, far beyond 32 bits.
      return std::to_string(static_cast<std::int64_t>(i) * 1000003 * 1000003);
    case 3:
      return std::to_string(-static_cast<std::int64_t>(i) * 1000003);
    case 5:
      // An eighth is exact in binary, so f6 = 6.125 passes through a double without rounding.
      return std::to_string(i) + ".125";
    case 6:
      return "0.5";
    case 7:
      return "true";
    case 8:
      return std::to_string(-i);
    case 9:
      return "'name of field " + std::to_string(i) + "'";
    default:
      // Covers the int32, uint32 and fixed32 cases, which are 0, 2 and 4: f1 is 7, f3 is 21 and f5
      // is 35.
      return std::to_string(i * 7);
  }
}

struct Fixture {
  Fixture() {
    // The last argument also sets the global pb, which the set-up script and RunCall look up; the
    // copy left on the stack is popped.
    luaL_requiref(L, "pb", rt::lua::OpenPb, 1);
    lua_pop(L, 1);
    const std::string schema = WideSchema().SerializeAsString();
    lua_pushlstring(L, schema.data(), schema.size());
    lua_setglobal(L, "schema");
    // The schema must be loaded before the encode at the end of the script. The table reads {f1 =
    // 7,f2 = 2000012000018,...,}; Lua allows the trailing comma.
    std::string setup = "assert(pb.load(schema))\nwide = {";
    for (int i = 1; i <= kFields; ++i) setup += "f" + std::to_string(i) + " = " + LuaValue(i) + ",";
    setup += "}\nbytes = pb.encode('bench.Wide', wide)\n";
    if (luaL_dostring(L, setup.c_str()) != LUA_OK) {
      // The text belongs to Lua and is certain to live only while it is on the stack, so it is
      // copied before the pop. RunCall later skips with this message.
      error = lua_tostring(L, -1);
      lua_pop(L, 1);
      return;
    }
    lua_getglobal(L, "bytes");
    size_t length = 0;
    const char* data = lua_tolstring(L, -1, &length);
    // Encoded bytes can contain zeros, so the length from Lua is used instead of stopping at a
    // terminator.
    bytes.assign(data, length);
    lua_pop(L, 1);
    pool.BuildFile(WideSchema().file(0));
    // The factory owns the prototype; messages made from it with New belong to the caller, hence
    // the unique_ptr.
    prototype = factory.GetPrototype(pool.FindMessageTypeByName("bench.Wide"));
    parsed.reset(prototype->New());
    parsed->ParseFromString(bytes);
  }

  rt::lua::State L;
  std::string bytes;
  std::string error;
  // Declared before the factory, which takes its address and needs it to outlive it.
  protobuf::DescriptorPool pool;
  protobuf::DynamicMessageFactory factory{&pool};
  const protobuf::Message* prototype = nullptr;
  std::unique_ptr<protobuf::Message> parsed;
};

Fixture& Shared() {
  static Fixture* fixture = new Fixture();
  return *fixture;
}

// Calls pb.<function>('bench.Wide', <global>) once per iteration.
void RunCall(benchmark::State& state, const char* function, const char* argument) {
  Fixture& f = Shared();
  if (!f.error.empty()) {
    state.SkipWithError(f.error.c_str());
    return;
  }
  lua_State* L = f.L;
  for (auto _ : state) {
    lua_getglobal(L, "pb");
    lua_getfield(L, -1, function);
    // Drops the module table from under the function, leaving the function, then its two
    // arguments, as lua_call expects.
    lua_remove(L, -2);
    lua_pushliteral(L, "bench.Wide");
    lua_getglobal(L, argument);
    lua_call(L, 2, 1);
    // Removes the one result; without this the stack would grow by a slot in each iteration.
    lua_pop(L, 1);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
  // The encoded size, reported for encoding and decoding alike.
  state.counters["bytes"] = static_cast<double>(f.bytes.size());
}

void BM_PbEncodeWide(benchmark::State& state) { RunCall(state, "encode", "wide"); }
void BM_PbDecodeWide(benchmark::State& state) { RunCall(state, "decode", "bytes"); }

void BM_LibprotobufSerializeWide(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    // A new string each time, so its allocation is part of the measured cost.
    std::string out;
    f.parsed->SerializeToString(&out);
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void BM_LibprotobufParseWide(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    // Creating and destroying the message are timed along with the parse.
    std::unique_ptr<protobuf::Message> message(f.prototype->New());
    message->ParseFromString(f.bytes);
    benchmark::DoNotOptimize(message);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

BENCHMARK(BM_PbEncodeWide)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PbDecodeWide)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LibprotobufSerializeWide)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LibprotobufParseWide)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
