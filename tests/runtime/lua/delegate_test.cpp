/*
 * Follows callbacks across the border between Lua and C++ in both directions, including errors,
 * threads and states that close early. Scripts hand functions to a Notifier, native code calls or
 * drops them, and the tests read the effect from Lua globals, the log and the number of functions
 * in the Lua registry. Dropping a callback does not release its Lua function at once;
 * Maintenance::Tick does that later. Tests about lifetime build their own state, so they can
 * choose whether it or the callback goes first. A last test covers the protected call by itself.
 */
#include "runtime/lua/delegate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "lua_test_util.h"
#include "runtime/core/actions.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/lua/class_binder.h"
#include "runtime/lua/maintenance.h"
#include "runtime/lua/math_types.h"
#include "runtime/lua/protected_call.h"
#include "runtime/lua/state.h"

namespace {

// Native code that keeps the callbacks scripts hand it.
struct Notifier {
  ACTION on_done;
  ACTION_FLOAT on_tick;
  ACTION_STRING_FLOAT on_progress;
  ACTION_VECTOR3 on_point;
  ACTION_SCENEOBJECT on_object;
  // The optional result gives nil a native form: a loader that returns nothing yields
  // std::nullopt.
  std::function<std::optional<std::string>(const std::string&)> loader;
};

class DelegateTest : public testing::Test {
 protected:
  void SetUp() override {
    // Callbacks can arrive in two ways, as an argument to a method or by assignment to a field.
    // The fields can also be read, which brings a delegate back into Lua.
    rt::lua::Class<Notifier>("Notifier")
        .Constructor<>()
        .Method("OnDone", [](Notifier& n, ACTION f) { n.on_done = std::move(f); })
        .Method("OnTick", [](Notifier& n, ACTION_FLOAT f) { n.on_tick = std::move(f); })
        .Method("OnProgress",
                [](Notifier& n, ACTION_STRING_FLOAT f) { n.on_progress = std::move(f); })
        .Method("OnPoint", [](Notifier& n, ACTION_VECTOR3 f) { n.on_point = std::move(f); })
        .Method("OnObject", [](Notifier& n, ACTION_SCENEOBJECT f) { n.on_object = std::move(f); })
        .Method("SetLoader",
                [](Notifier& n, std::function<std::optional<std::string>(const std::string&)> f) {
                  n.loader = std::move(f);
                })
        .Field("on_done", &Notifier::on_done)
        .Field("on_tick", &Notifier::on_tick)
        .Field("loader", &Notifier::loader)
        .Register(L);
    // on_object needs this registration, because an object of an unregistered class cannot be
    // passed to Lua.
    rt::lua::Class<rt::SceneObject>("SceneObject")
        .Property("name", [](const rt::SceneObject& o) { return o.name(); })
        .Register(L);
    rt::lua::RegisterMathTypes(L);
    // A raw pointer is pushed, so Lua does not own the notifier; the fixture does.
    test::SetLuaGlobal<Notifier*>(L, "notifier", &notifier);
  }
  void TearDown() override { EXPECT_EQ(lua_gettop(L), 0); }

  std::string Eval(const std::string& expression) { return test::EvalLua(L, expression); }
  std::string Run(const std::string& code) { return test::RunLua(L, code); }

  Notifier notifier;
  // Declared after notifier and so destroyed before it: callbacks left in notifier outlive their
  // state.
  rt::lua::State L;
};

TEST_F(DelegateTest, LuaFunctionsBecomeNativeCallbacks) {
  ASSERT_EQ(Run("log = {}\n"
                "notifier:OnDone(function() log[#log + 1] = 'done' end)\n"
                "notifier:OnTick(function(dt) log[#log + 1] = 'tick ' .. dt end)\n"
                "notifier:OnProgress(function(name, p) log[#log + 1] = name .. ' ' .. p end)\n"
                "notifier:SetLoader(function(path) if path == 'a/b' then return 'bytes' end end)"),
            "");
  notifier.on_done();
  notifier.on_tick(0.5f);
  notifier.on_progress("bin.x", 0.25f);
  EXPECT_EQ(Eval("table.concat(log, ', ')"), "done, tick 0.5, bin.x 0.25");
  ASSERT_EQ(Run("notifier:OnPoint(function(p) log[#log + 1] = tostring(p * 2) end)\n"
                "notifier:OnObject(function(o) log[#log + 1] = tostring(o and o.name) end)"),
            "");
  notifier.on_point(rt::Vector3(1, 2, 3));
  {
    rt::Player player;
    rt::Ref<rt::SceneObject> object = rt::SceneObject::Create("hero");
    notifier.on_object(object);
    // The reference still exists but its object is destroyed, and the next call must hand Lua nil,
    // which the script logs as 'nil'.
    rt::Object::DestroyImmediate(object);
    notifier.on_object(object);
  }
  // Starts at entry 4, since the first three were checked above. The point (1, 2, 3) was doubled
  // in Lua.
  EXPECT_EQ(Eval("table.concat(log, ', ', 4)"), "(2.00, 4.00, 6.00), hero, nil");
  EXPECT_EQ(notifier.loader("a/b"), std::optional<std::string>("bytes"));
  // For any path but 'a/b' the Lua function ends without a return, which reads as no value.
  EXPECT_EQ(notifier.loader("other"), std::nullopt);
  EXPECT_EQ(lua_gettop(L), 0);
  // nil hands over an empty callback.
  ASSERT_EQ(Run("notifier:OnDone(nil)"), "");
  // An empty std::function, not one wrapping nil, so native code can test it before calling.
  EXPECT_FALSE(notifier.on_done);
}

TEST_F(DelegateTest, ErrorsInCallbacksAreLoggedAndLeakNothing) {
  ASSERT_EQ(Run("calls = 0\n"
                "notifier:OnTick(function(dt) calls = calls + 1; error('tick failed ' .. dt) end)"),
            "");
  const int top = lua_gettop(L);
  // Counted after the callback is stored, so its own reference is part of the baseline.
  const int functions = test::RegistryFunctions(L);
  rt::LogCapture capture;
  // Many failing calls in a row make even one leaked stack slot or reference per call show up in
  // the counts below.
  for (int frame = 0; frame < 1000; ++frame) notifier.on_tick(0.25f);
  // The counter rises before the error, so 1000 shows that the function was entered in every round
  // and not disabled after a failure.
  EXPECT_EQ(Eval("calls"), "1000");
  EXPECT_EQ(capture.Count(rt::LogType::Error), 1000u);
  EXPECT_TRUE(capture.Contains(rt::LogType::Error, "tick failed 0.25"));
  EXPECT_TRUE(capture.Contains(rt::LogType::Error, "stack traceback:"));
  EXPECT_EQ(lua_gettop(L), top);
  EXPECT_EQ(test::RegistryFunctions(L), functions);
  // A loader that fails gives nothing; one that returns the wrong type too.
  ASSERT_EQ(Run("notifier:SetLoader(function() error('no disk') end)"), "");
  // The error is logged and does not reach the native caller, which gets the same empty result as
  // for a missing file.
  EXPECT_EQ(notifier.loader("x"), std::nullopt);
  ASSERT_EQ(Run("notifier:SetLoader(function() return {} end)"), "");
  EXPECT_EQ(notifier.loader("x"), std::nullopt);
  EXPECT_TRUE(capture.Contains(rt::LogType::Error, "returned an unusable table"));
  EXPECT_EQ(lua_gettop(L), top);
}

TEST_F(DelegateTest, DroppedCallbacksAreReleasedAtTheTick) {
  const int functions = test::RegistryFunctions(L);
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 100; ++i) {
      ASSERT_EQ(Run("notifier:OnDone(function() end)"), "");
      // Drops the last native holder of this round's function; its registry reference stays until
      // the tick.
      notifier.on_done = nullptr;
    }
    // All 100 are still referenced here, then one Tick reports 100 released and the count returns
    // to the baseline. Three rounds show that nothing builds up.
    EXPECT_EQ(test::RegistryFunctions(L), functions + 100);
    EXPECT_EQ(rt::lua::Maintenance::Tick(L), 100u);
    EXPECT_EQ(test::RegistryFunctions(L), functions);
  }
  EXPECT_EQ(rt::lua::Maintenance::Tick(L), 0u);
}

TEST_F(DelegateTest, CallbackDroppedOnAWorkerIsReleasedOnTheMainThread) {
  // A table with weak keys shows whether f is alive without keeping it alive. f is a local, so
  // after the chunk the callback's reference alone holds it.
  ASSERT_EQ(Run("watch = setmetatable({}, {__mode = 'k'})\n"
                "local f = function() end\n"
                "watch[f] = true\n"
                "notifier:OnDone(f)"),
            "");
  const int functions = test::RegistryFunctions(L);
  ACTION moved = std::move(notifier.on_done);
  // The lambda is mutable so that it can clear its own captured callback, which makes the worker
  // the thread that drops it.
  std::thread worker([callback = std::move(moved)]() mutable { callback = nullptr; });
  worker.join();
  // Nothing touched the state on the worker: the function is still referenced.
  EXPECT_EQ(test::RegistryFunctions(L), functions);
  ASSERT_EQ(Run("collectgarbage()"), "");
  // Even after a full collection the entry is there, because the registry still refers to the
  // function.
  EXPECT_EQ(Eval("next(watch) ~= nil"), "true");
  EXPECT_EQ(rt::lua::Maintenance::Tick(L), 1u);
  EXPECT_EQ(test::RegistryFunctions(L), functions - 1);
  // The tick only removed the reference; the function itself goes, and its weak entry with it,
  // when the collector runs.
  ASSERT_EQ(Run("collectgarbage()"), "");
  EXPECT_EQ(Eval("next(watch) == nil"), "true");
}

TEST_F(DelegateTest, CallsOffTheMainThreadAreRefused) {
  ASSERT_EQ(Run("calls = 0; notifier:OnDone(function() calls = calls + 1 end)"), "");
  rt::LogCapture capture;
  // A Lua state must not be entered by two threads at once, so the call is refused with a log
  // entry and the function does not run.
  std::thread worker([this] { notifier.on_done(); });
  worker.join();
  EXPECT_EQ(Eval("calls"), "0");
  EXPECT_TRUE(capture.Contains(rt::LogType::Error, "off the main thread"));
}

TEST_F(DelegateTest, DelegatesOverLuaFunctionsReadBackAsThoseFunctions) {
  const int functions = test::RegistryFunctions(L);
  // Reading the field gives back f itself and not a new wrapper, which is why the comparison with
  // == holds.
  ASSERT_EQ(Run("f = function() end\n"
                "notifier.on_done = f\n"
                "same = notifier.on_done == f\n"
                "notifier.on_done = nil\n"
                "cleared = notifier.on_done == nil"),
            "");
  EXPECT_EQ(Eval("same"), "true");
  EXPECT_EQ(Eval("cleared"), "true");
  rt::lua::Maintenance::Tick(L);
  // Assigning, reading and clearing leave no reference behind once the tick has run.
  EXPECT_EQ(test::RegistryFunctions(L), functions);
}

TEST_F(DelegateTest, NativeDelegatesAreCallableFromLua) {
  auto loads = std::make_shared<int>(0);
  notifier.loader = [loads](const std::string& path) -> std::optional<std::string> {
    ++*loads;
    if (path == "a/b") return "bytes";
    return std::nullopt;
  };
  notifier.on_tick = [](float dt) {
    if (dt < 0) throw std::runtime_error("negative tick");
  };
  // The first load in the list is cut to one result, so found is 'bytes' and missing is nil.
  ASSERT_EQ(Run("load = notifier.loader\n"
                "found, missing = load('a/b'), load('c')\n"
                "bad_ok, bad = pcall(load, {})\n"
                "tick_ok, tick = pcall(notifier.on_tick, -1)"),
            "");
  EXPECT_EQ(Eval("type(load)"), "function");
  EXPECT_EQ(Eval("found"), "bytes");
  EXPECT_EQ(Eval("missing"), "nil");
  // Two, not three: load({}) fails while its argument is converted, before the native body can
  // count it.
  EXPECT_EQ(*loads, 2);
  EXPECT_EQ(Eval("bad_ok"), "false");
  EXPECT_NE(Eval("bad").find("string expected, got table"), std::string::npos) << Eval("bad");
  EXPECT_EQ(Eval("tick_ok"), "false");
  // The C++ exception arrives in the script as an ordinary Lua error that pcall can catch.
  EXPECT_NE(Eval("tick").find("negative tick"), std::string::npos) << Eval("tick");
}

// A native delegate that a script reads and hands back is the native delegate again: it runs
// without Lua, so also off the main thread.
TEST_F(DelegateTest, NativeDelegatesHandedBackStayNative) {
  // Atomic because the worker thread increments it.
  auto calls = std::make_shared<std::atomic<int>>(0);
  notifier.on_done = [calls] { ++*calls; };
  // The field is cleared in between, so the value held by the script must be enough to restore the
  // delegate.
  ASSERT_EQ(Run("local done = notifier.on_done\n"
                "notifier.on_done = nil\n"
                "notifier:OnDone(done)"),
            "");
  ASSERT_TRUE(notifier.on_done);
  rt::LogCapture capture;
  // A callback wrapped around a Lua function would be refused on this thread. One call counted and
  // no error logged show that the original delegate was unpacked.
  std::thread worker([this] { notifier.on_done(); });
  worker.join();
  EXPECT_EQ(*calls, 1);
  EXPECT_EQ(capture.Count(rt::LogType::Error), 0u);
  // Of another shape, it is a Lua function like any other.
  ASSERT_EQ(Run("notifier:OnTick(notifier.on_done)"), "");
  // on_done takes no argument and on_tick passes one, so this call goes through Lua, which works
  // on the main thread; the surplus number does no harm.
  notifier.on_tick(0.5f);
  EXPECT_EQ(*calls, 2);
}

TEST(DelegateLifetimeTest, NativeDelegateReadByLuaOutlivesItsOwner) {
  auto calls = std::make_shared<int>(0);
  rt::lua::State L;
  rt::lua::Class<Notifier>("Notifier").Field("on_done", &Notifier::on_done).Register(L);
  std::weak_ptr<Notifier> watch;
  {
    auto owner = std::make_shared<Notifier>();
    // The lambda holds a second reference to calls, so use_count tells later whether a copy of the
    // delegate still exists.
    owner->on_done = [calls] { ++*calls; };
    watch = owner;
    test::SetLuaGlobal<std::shared_ptr<Notifier>>(L, "notifier", owner);
  }
  ASSERT_EQ(test::RunLua(L, "kept = notifier.on_done; notifier = nil; collectgarbage()"), "");
  // The Notifier is gone, so the calls through kept below cannot depend on its field.
  ASSERT_TRUE(watch.expired());
  ASSERT_EQ(test::RunLua(L, "kept(); kept()"), "");
  EXPECT_EQ(*calls, 2);
  // The Lua value owns its copy: collecting it frees what the copy holds.
  ASSERT_EQ(test::RunLua(L, "kept = nil; collectgarbage()"), "");
  // One reference remains, the test's own: both the owner's delegate and the copy held by Lua have
  // been destroyed.
  EXPECT_EQ(calls.use_count(), 1);
}

TEST(DelegateLifetimeTest, DelegateOverAClosedStateReadsAsAHarmlessFunction) {
  Notifier notifier;
  // Both states are bound to the same notifier, so a delegate stored through the first can be read
  // through the second.
  const auto bind = [&notifier](lua_State* L) {
    rt::lua::Class<Notifier>("Notifier").Field("on_done", &Notifier::on_done).Register(L);
    test::SetLuaGlobal<Notifier*>(L, "notifier", &notifier);
  };
  {
    rt::lua::State first;
    bind(first);
    ASSERT_EQ(test::RunLua(first, "notifier.on_done = function() end"), "");
  }
  rt::lua::State second;
  bind(second);
  rt::LogCapture capture;
  // The function belonged to the closed state. What the second state reads in its place is
  // callable, logs an error and returns normally, so Run reports no error.
  ASSERT_EQ(test::RunLua(second, "kept = notifier.on_done; kept()"), "");
  EXPECT_EQ(test::EvalLua(second, "type(kept)"), "function");
  EXPECT_TRUE(capture.Contains(rt::LogType::Error, "after its Lua state was closed"));
  notifier.on_done = nullptr;
}

TEST(DelegateArgumentTest, ArgumentThatCannotReachLuaIsLoggedNotFatal) {
  Notifier notifier;
  rt::lua::State L;
  rt::lua::Class<Notifier>("Notifier")
      .Method("OnObject", [](Notifier& n, ACTION_SCENEOBJECT f) { n.on_object = std::move(f); })
      .Register(L);
  test::SetLuaGlobal<Notifier*>(L, "notifier", &notifier);
  ASSERT_EQ(test::RunLua(L, "calls = 0; notifier:OnObject(function() calls = calls + 1 end)"), "");
  rt::Player player;
  rt::LogCapture capture;
  // SceneObject is not registered in this state, so the argument cannot be pushed. The call is
  // given up and logged before the Lua function is entered.
  notifier.on_object(rt::SceneObject::Create("unbound"));
  EXPECT_TRUE(capture.Contains(rt::LogType::Error, "is not registered with Lua"));
  EXPECT_EQ(test::EvalLua(L, "calls"), "0");
  // The abandoned call must also take back what it had already pushed.
  EXPECT_EQ(lua_gettop(L), 0);
  notifier.on_object = nullptr;
}

TEST(DelegateLifetimeTest, CallbackOutlivingItsStateIsHarmless) {
  // Declared outside the inner block so that it, and the callback in it, survive the state.
  Notifier notifier;
  {
    rt::lua::State L;
    rt::lua::Class<Notifier>("Notifier")
        .Method("OnDone", [](Notifier& n, ACTION f) { n.on_done = std::move(f); })
        .Register(L);
    test::SetLuaGlobal<Notifier*>(L, "notifier", &notifier);
    ASSERT_EQ(test::RunLua(L, "notifier:OnDone(function() end)"), "");
  }
  rt::LogCapture capture;
  // The state was closed at the end of the block, so the call must notice that and log instead of
  // using a dead pointer.
  notifier.on_done();
  EXPECT_TRUE(capture.Contains(rt::LogType::Error, "after its Lua state was closed"));
  notifier.on_done = nullptr;
}

TEST(ProtectedCallTest, ErrorsAreLoggedWithTracebackAndTheStackIsRestored) {
  rt::lua::State L;
  // inner raises a table, which has no text of its own, so the message needs a placeholder naming
  // the type.
  ASSERT_EQ(test::RunLua(L,
                         "function inner() error({code = 1}) end\n"
                         "function outer() inner() end\n"
                         "function fine(a, b) return a + b end"),
            "");
  rt::LogCapture capture;
  // The 99 marks the stack below the call: afterwards exactly this one value must remain, with the
  // function and its error gone.
  lua_pushinteger(L, 99);
  lua_getglobal(L, "outer");
  std::string error;
  EXPECT_FALSE(rt::lua::ProtectedCall(L, 0, 0, &error));
  EXPECT_EQ(lua_gettop(L), 1);
  EXPECT_NE(error.find("(error object is a table value)"), std::string::npos);
  EXPECT_NE(error.find("in function 'inner'"), std::string::npos);
  // The same text goes to the caller and to the log, and it is logged once.
  EXPECT_EQ(capture.Messages(rt::LogType::Error), std::vector<std::string>{error});

  lua_getglobal(L, "fine");
  lua_pushinteger(L, 2);
  lua_pushinteger(L, 3);
  // Takes the function and two arguments off the stack and leaves one result, 2 + 3 = 5, on top.
  // The error pointer may be left out.
  EXPECT_TRUE(rt::lua::ProtectedCall(L, 2, 1));
  EXPECT_EQ(lua_tointeger(L, -1), 5);
  lua_settop(L, 0);
}

}  // namespace
