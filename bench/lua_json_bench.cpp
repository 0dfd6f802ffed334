// The "rapidjson" module against Debian's lua-cjson, decoding and encoding the same 1 MB
// game-server-like reply in the same process and the same Lua state. lua-cjson is a C module;
// it is loaded into our C++-built Lua through `require`, which works because the C++ build of
// Lua exports the same unmangled C API.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <lua.hpp>
#include <string>

#include "runtime/lua/rapidjson_module.h"
#include "runtime/lua/state.h"

namespace {

constexpr const char* kCjsonFolder = "/usr/lib/x86_64-linux-gnu/lua/5.4/";

// A deterministic reply of about 1 MB: a header and an array of player records with numbers,
// floats, text, nested objects and arrays, and nulls.
std::string MakeDocument() {
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  const char* names[] = {"Ann", "Bo", "Celia", "Dmitri", "Éloïse", "Farah", "Guo 郭", "Hugo"};
  const char* kinds[] = {"farm", "mill", "bakery", "harbour", "market", "tower"};
  std::string out = R"({"code":0,"msg":"ok","server_time":1700000000123,"data":{"players":[)";
  for (int i = 0; out.size() < 1024 * 1024 - 2048; ++i) {
    if (i > 0) out += ',';
    char head[512];
    std::snprintf(head, sizeof head,
                  R"({"id":%d,"name":"%s_%u","level":%u,"exp":%u,"gold":%u,"ratio":%.4f,)"
                  R"("online":%s,"guild":%s,"pos":{"x":%.3f,"y":%.3f,"z":%.3f},)"
                  R"("note":"line one\nline \"two\"\t\u00e9","items":[)",
                  100000 + i, names[next() % 8], next() % 1000, next() % 100, next(), next(),
                  (next() % 10000) / 10000.0, next() % 2 ? "true" : "false",
                  next() % 3 ? "null" : R"({"id":77,"name":"Riverside"})",
                  (static_cast<int>(next() % 20000) - 10000) / 8.0,
                  (static_cast<int>(next() % 20000) - 10000) / 8.0, (next() % 100) / 4.0);
    out += head;
    const unsigned items = 2 + next() % 5;
    for (unsigned k = 0; k < items; ++k) {
      char item[128];
      std::snprintf(item, sizeof item, R"(%s{"id":%u,"count":%u,"bound":%s})", k ? "," : "",
                    2000 + next() % 500, next() % 99, next() % 2 ? "true" : "false");
      out += item;
    }
    out += R"(],"buildings":[)";
    const unsigned buildings = 1 + next() % 4;
    for (unsigned k = 0; k < buildings; ++k) {
      char building[192];
      std::snprintf(building, sizeof building,
                    R"(%s{"type":"%s","level":%u,"progress":%.2f,"slots":[%u,%u,%u]})",
                    k ? "," : "", kinds[next() % 6], 1 + next() % 20, (next() % 100) / 100.0,
                    next() % 9, next() % 9, next() % 9);
      out += building;
    }
    out += R"(],"tags":["daily","event_)" + std::to_string(next() % 40) + R"("]})";
  }
  out += "]}}";
  return out;
}

// One state with both modules, the document as the global "doc", and each module's decoded copy
// of it ("rj_value", "cj_value") for the encoders.
struct Fixture {
  Fixture() : document(MakeDocument()) {
    luaL_requiref(L, "rapidjson", rt::lua::OpenRapidJson, 1);
    lua_pop(L, 1);
    lua_pushlstring(L, document.data(), document.size());
    lua_setglobal(L, "doc");
    const std::string setup = std::string("package.cpath = '") + kCjsonFolder +
                              "?.so;' .. package.cpath\n"
                              "cjson = require 'cjson'\n"
                              "rj_value = assert(rapidjson.decode(doc))\n"
                              "cj_value = cjson.decode(doc)\n";
    if (luaL_dostring(L, setup.c_str()) != LUA_OK) {
      error = lua_tostring(L, -1);
      lua_pop(L, 1);
    }
  }

  // Pushes module.function.
  void PushFunction(const char* module, const char* function) {
    lua_getglobal(L, module);
    lua_getfield(L, -1, function);
    lua_remove(L, -2);
  }

  rt::lua::State L;
  std::string document;
  std::string error;
};

Fixture& Shared() {
  static Fixture* fixture = new Fixture();
  return *fixture;
}

void RunCall(benchmark::State& state, const char* module, const char* function,
             const char* argument) {
  Fixture& f = Shared();
  if (!f.error.empty()) {
    state.SkipWithError(f.error.c_str());
    return;
  }
  lua_State* L = f.L;
  for (auto _ : state) {
    // Every run starts from a collected heap, so that neither side pays for the other's garbage.
    state.PauseTiming();
    lua_gc(L, LUA_GCCOLLECT);
    state.ResumeTiming();
    f.PushFunction(module, function);
    lua_getglobal(L, argument);
    lua_call(L, 1, 1);
    if (lua_isnil(L, -1)) {
      state.SkipWithError("call failed");
      lua_pop(L, 1);
      return;
    }
    lua_pop(L, 1);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(f.document.size()));
}

void BM_RapidJsonDecode(benchmark::State& state) { RunCall(state, "rapidjson", "decode", "doc"); }
void BM_CjsonDecode(benchmark::State& state) { RunCall(state, "cjson", "decode", "doc"); }
void BM_RapidJsonEncode(benchmark::State& state) {
  RunCall(state, "rapidjson", "encode", "rj_value");
}
void BM_CjsonEncode(benchmark::State& state) { RunCall(state, "cjson", "encode", "cj_value"); }

BENCHMARK(BM_RapidJsonDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CjsonDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RapidJsonEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CjsonEncode)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
