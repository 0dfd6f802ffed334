// What a script pays per call of the scene helpers, beside a hand-written lua_CFunction doing the
// same work straight on the C API (the floor the binding is measured against): setters and
// getters of a scene object, and a deep search of a 10,000-object tree. Each Lua loop makes
// kCalls calls; the figure is per call. Then a world-position read after moving the root of a
// 10-deep chain.

#include <benchmark/benchmark.h>

#include <lua.hpp>
#include <string>

#include "lua/bindings.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/lua/class_info.h"
#include "runtime/lua/class_keys.h"
#include "runtime/lua/stack.h"
#include "runtime/lua/state.h"
#include "runtime/math/vector3.h"
#include "ui/scene_object_extensions.h"

namespace {

constexpr int kCalls = 1000;
constexpr int kTreeSize = 10000;

rt::SceneObject* SceneObjectAt(lua_State* L, int index) {
  void* object = rt::lua::ToObject(L, index, rt::lua::ClassOf<rt::SceneObject>());
  if (object == nullptr) luaL_typeerror(L, index, "SceneObject");
  return static_cast<rt::SceneObject*>(object);
}

int RawSetLocalPosition(lua_State* L) {
  rt::SceneObject* go = SceneObjectAt(L, 1);
  const rt::Vector3 position(static_cast<float>(luaL_checknumber(L, 2)),
                             static_cast<float>(luaL_checknumber(L, 3)),
                             static_cast<float>(luaL_checknumber(L, 4)));
  go->transform()->SetLocalPosition(position);
  return 0;
}

int RawGetLocalPosition(lua_State* L) {
  rt::lua::PushValue(L, SceneObjectAt(L, 1)->transform()->localPosition());
  return 1;
}

int RawGetPositionX(lua_State* L) {
  lua_pushnumber(L, SceneObjectAt(L, 1)->transform()->position().x);
  return 1;
}

int RawFindDeep(lua_State* L) {
  rt::SceneObject* go = SceneObjectAt(L, 1);
  std::size_t length = 0;
  const char* name = luaL_checklstring(L, 2, &length);
  const bool include_inactive = lua_toboolean(L, 3);
  rt::lua::Stack<rt::Ref<rt::SceneObject>>::Push(
      L, SceneObjectExtensions::FindDeep(*go, std::string_view(name, length), include_inactive));
  return 1;
}

// One interpreter with the bindings, a scene object `go` under the root of a tree of
// kTreeSize objects (ten children per object) whose last object in pre-order is "last", and the
// hand-written functions as globals.
class Scene {
 public:
  Scene() {
    Tessary::OpenBindings(L_);
    root_ = rt::SceneObject::Create("root");
    int made = 1;
    Grow(root_, 3, made);
    go_ = rt::SceneObject::Create("go");
    rt::lua::Stack<rt::Ref<rt::SceneObject>>::Push(L_, go_);
    lua_setglobal(L_, "go");
    rt::lua::Stack<rt::Ref<rt::SceneObject>>::Push(L_, root_);
    lua_setglobal(L_, "root");
    lua_register(L_, "RawSetLocalPosition", RawSetLocalPosition);
    // The hand-written functions are also methods of SceneObject, so that a script reaches
    // both kinds through the same member lookup.
    rt::lua::PushClassMetatable(L_, rt::lua::ClassOf<rt::SceneObject>());
    lua_rawgetp(L_, -1, &rt::lua::kMethodsKey);
    const luaL_Reg raw[] = {{"RawSetLocalPosition", RawSetLocalPosition},
                            {"RawGetLocalPosition", RawGetLocalPosition},
                            {"RawGetPositionX", RawGetPositionX},
                            {"RawFindDeep", RawFindDeep},
                            {nullptr, nullptr}};
    luaL_setfuncs(L_, raw, 0);
    lua_pop(L_, 2);
  }

  // Compiles a loop body into a function of the call count.
  int Compile(const std::string& setup, const std::string& body) {
    const std::string chunk =
        "return function(n)\n" + setup + "\nfor i = 1, n do " + body + " end\nend";
    if (luaL_dostring(L_, chunk.c_str()) != LUA_OK) throw std::runtime_error(lua_tostring(L_, -1));
    return luaL_ref(L_, LUA_REGISTRYINDEX);
  }

  void Run(int function, int calls) {
    lua_rawgeti(L_, LUA_REGISTRYINDEX, function);
    lua_pushinteger(L_, calls);
    if (lua_pcall(L_, 1, 0, 0) != LUA_OK) throw std::runtime_error(lua_tostring(L_, -1));
  }

 private:
  void Grow(const rt::Ref<rt::SceneObject>& parent, int depth, int& made) {
    for (int i = 0; i < 10 && made < kTreeSize; ++i) {
      auto child = rt::SceneObject::Create(made + 1 == kTreeSize ? "last" : "node");
      ++made;
      child->transform()->SetParent(parent->transform());
      if (depth > 0) Grow(child, depth - 1, made);
    }
  }

  rt::Player player_;
  rt::lua::State L_;
  rt::Ref<rt::SceneObject> root_;
  rt::Ref<rt::SceneObject> go_;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void RunLoop(benchmark::State& state, const std::string& setup, const std::string& body,
             int calls) {
  Scene& scene = TheScene();
  const int function = scene.Compile(setup, body);
  for (auto _ : state) scene.Run(function, calls);
  state.SetItemsProcessed(state.iterations() * calls);
}

void BM_Script_SetLocalPosition(benchmark::State& state) {
  RunLoop(state, "local go = go", "go:SetLocalPosition(i, 2, 3)", kCalls);
}
void BM_Raw_SetLocalPosition(benchmark::State& state) {
  RunLoop(state, "local go = go", "go:RawSetLocalPosition(i, 2, 3)", kCalls);
}
// The same pair called as local functions: the binding's dispatch without the member lookup.
void BM_ScriptFunction_SetLocalPosition(benchmark::State& state) {
  RunLoop(state, "local go, f = go, go.SetLocalPosition", "f(go, i, 2, 3)", kCalls);
}
void BM_RawFunction_SetLocalPosition(benchmark::State& state) {
  RunLoop(state, "local go, f = go, RawSetLocalPosition", "f(go, i, 2, 3)", kCalls);
}
void BM_Script_GetLocalPosition(benchmark::State& state) {
  RunLoop(state, "local go = go", "local v = go:GetLocalPosition()", kCalls);
}
void BM_Raw_GetLocalPosition(benchmark::State& state) {
  RunLoop(state, "local go = go", "local v = go:RawGetLocalPosition()", kCalls);
}
void BM_Script_GetPositionX(benchmark::State& state) {
  RunLoop(state, "local go = go", "local x = go:GetPositionX()", kCalls);
}
void BM_Raw_GetPositionX(benchmark::State& state) {
  RunLoop(state, "local go = go", "local x = go:RawGetPositionX()", kCalls);
}
void BM_Script_FindDeep(benchmark::State& state) {
  RunLoop(state, "local root = root", "local found = root:FindDeep('last', false)", 1);
}
void BM_Raw_FindDeep(benchmark::State& state) {
  RunLoop(state, "local root = root", "local found = root:RawFindDeep('last', false)", 1);
}

// A 10-deep chain, each link turned and moved from its parent.
rt::Ref<rt::SceneObject> MakeChain(rt::Ref<rt::SceneObject>& root) {
  TheScene();  // its player runs the frame
  root = rt::SceneObject::Create("root");
  rt::Ref<rt::SceneObject> leaf = root;
  for (int depth = 1; depth < 10; ++depth) {
    auto next = rt::SceneObject::Create("link");
    next->transform()->SetParent(leaf->transform());
    next->transform()->SetLocalPosition({1, 0, 0});
    next->transform()->SetLocalEulerAngles({0, 0, 10});
    leaf = next;
  }
  return leaf;
}

// Moving the root of the chain, then reading the leaf's world position.
void BM_WorldPositionAfterMovingTheRoot(benchmark::State& state) {
  rt::Ref<rt::SceneObject> root;
  auto leaf = MakeChain(root);
  float x = 0.0f;
  for (auto _ : state) {
    x += 0.001f;
    root->transform()->SetPosition({x, 0, 0});
    benchmark::DoNotOptimize(leaf->transform()->position());
  }
}

// The same read through the parent's world matrix (the product of the ancestors' matrices).
void BM_WorldPositionThroughTheMatrices(benchmark::State& state) {
  rt::Ref<rt::SceneObject> root;
  auto leaf = MakeChain(root);
  float x = 0.0f;
  for (auto _ : state) {
    x += 0.001f;
    root->transform()->SetPosition({x, 0, 0});
    const auto t = leaf->transform();
    benchmark::DoNotOptimize(
        t->parent()->localToWorldMatrix().MultiplyPoint3x4(t->localPosition()));
  }
}

BENCHMARK(BM_Script_SetLocalPosition);
BENCHMARK(BM_Raw_SetLocalPosition);
BENCHMARK(BM_ScriptFunction_SetLocalPosition);
BENCHMARK(BM_RawFunction_SetLocalPosition);
BENCHMARK(BM_Script_GetLocalPosition);
BENCHMARK(BM_Raw_GetLocalPosition);
BENCHMARK(BM_Script_GetPositionX);
BENCHMARK(BM_Raw_GetPositionX);
BENCHMARK(BM_Script_FindDeep);
BENCHMARK(BM_Raw_FindDeep);
BENCHMARK(BM_WorldPositionAfterMovingTheRoot);
BENCHMARK(BM_WorldPositionThroughTheMatrices);

}  // namespace

BENCHMARK_MAIN();
