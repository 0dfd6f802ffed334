// The shell as the scripts see it: its static fields, its methods and the scene callbacks.

#include <gtest/gtest.h>

#include <string>

#include "../runtime/lua/lua_test_util.h"
#include "app/composition.h"
#include "app/main_application.h"
#include "engine/logic_context.h"
#include "lua/lua_script_mgr.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_manager.h"
#include "runtime/core/scene_object.h"
#include "runtime/lua/stack.h"
#include "runtime/types/type_registry.h"
#include "runtime/io/app_paths.h"
#include "temp_dir.h"
#include "ui/bubble_text.h"
#include "ui/progress_handler.h"

namespace {

using Quillory::MainApplication;
using Tessary::LuaScriptMgr;

// Starts the whole application once for the suite. The tests share one player, one Lua environment
// and the application's static fields, so what one test changes is still changed in the next.
class AppBindingsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder = new test::TempDir;
    // Set before the player and the application are made, so that they find the temporary folders
    // from the start.
    rt::AppPaths::SetCurrent({folder->path() / "app", folder->path() / "data"});
    player = new rt::Player;
    Quillory::RegisterHostTypes();
    MainApplication::Instance().Init();
  }
  // The value of a Lua expression as text.
  static std::string Eval(const std::string& expression) {
    // The expression goes through tostring into the global "result", so nil and booleans come back
    // as "nil", "true" or "false". The next call overwrites the global.
    LuaScriptMgr::Instance().DoString("result = tostring(" + expression + ")", "test");
    lua_State* L = LuaScriptMgr::Instance().LuaEnv();
    lua_getglobal(L, "result");
    // Copied before the pop, since Lua owns the characters and may free them once the value has
    // left the stack.
    std::string value = lua_tostring(L, -1);
    lua_pop(L, 1);
    return value;
  }

  static inline test::TempDir* folder = nullptr;
  static inline rt::Player* player = nullptr;
};

TEST_F(AppBindingsTest, ScenesAndScriptsAddTheHostsRenderBehaviours) {
  for (const char* name : {"FPSCounter", "GizmosHelper", "TextureAtlasManager",
                           "SpriteCollection", "Quillory.UI.SpriteDatabase",
                           "SpriteAtalasPosSetter", "SpriteRendererAutoSize", "SG.PoolObject",
                           "ObjectManager", "RawImageAgent", "MeshRendererAgent"}) {
    // The types are looked up by the names scripts use, which may contain a namespace, as in
    // "SG.PoolObject".
    EXPECT_TRUE(rt::TypeRegistry::Global().Find(std::string_view(name))) << name;
  }
  lua_State* L = LuaScriptMgr::Instance().LuaEnv();
  // Hands the object made here to the scripts as the global "holder".
  test::SetLuaGlobal<rt::Ref<rt::SceneObject>>(L, "holder", rt::SceneObject::Create("holder"));
  LuaScriptMgr::Instance().DoString(
      "local pool = holder:AddComponent(typeof(SG.PoolObject))\n"
      "pool.poolName = 'coins'\n"
      "holder:AddComponent(typeof(SpriteCollection)).collectionName = 'icons'\n",
      "test");
  // The component is fetched anew, so the value has to be stored in the component and not just in
  // the script's local variable.
  EXPECT_EQ(Eval("holder:GetComponent(typeof(SG.PoolObject)).poolName"), "coins");
  EXPECT_EQ(Eval("holder:GetComponent(typeof(SpriteCollection)).collectionName"), "icons");
}

TEST_F(AppBindingsTest, StaticFieldsAndMethods) {
  // Relies on nothing having set the field earlier in this suite; the next script sets it to true,
  // and it stays so.
  EXPECT_EQ(Eval("Quillory.MainApplication.firstLaunch"), "false");
  LuaScriptMgr::Instance().DoString("Quillory.MainApplication.firstLaunch = true", "test");
  EXPECT_TRUE(MainApplication::firstLaunch);
  // These four are made by Init, so a script finds them without creating anything itself.
  EXPECT_EQ(Eval("Quillory.MainApplication.scheduler ~= nil"), "true");
  EXPECT_EQ(Eval("Quillory.MainApplication.httpClient ~= nil"), "true");
  EXPECT_EQ(Eval("Quillory.MainApplication.luaSceneManager ~= nil"), "true");
  EXPECT_EQ(Eval("Quillory.MainApplication.s_goEngineRoot ~= nil"), "true");

  LuaScriptMgr::Instance().DoString(
      "local app = Quillory.MainApplication.Instance\n"
      "app:SetUid('from-lua')\n"
      "app:DcEx('event', 'value')\n",
      "test");
  // The uid set by the script is read back on both sides: from the logic context in C++ and
  // through the Lua getter.
  EXPECT_EQ(LogicContext::Instance().UID(), "from-lua");
  EXPECT_EQ(Eval("Quillory.MainApplication.Instance:GetUid()"), "from-lua");
}

TEST_F(AppBindingsTest, SceneCallbacksGetTheSceneAndTheMode) {
  // The scene's builder is empty, as the callbacks need just a scene with a name.
  rt::SceneManager::AddScene("Harbour", [](rt::Scene) {});
  LuaScriptMgr::Instance().DoString(
      "seen = ''\n"
      "local app = Quillory.MainApplication.Instance\n"
      "app:SetLuaSceneLoadedCallback(function(scene, mode)\n"
      "  seen = seen .. 'loaded ' .. scene.name .. ' ' .. mode .. ';' end)\n"
      "app:SetLuaSceneUnloadedCallback(function(scene)\n"
      "  seen = seen .. 'unloaded ' .. scene.name .. ';' end)\n",
      "test");
  // The additive mode reaches the script as the number 1, hence "loaded Harbour 1;" below.
  rt::SceneManager::LoadScene("Harbour", rt::LoadSceneMode::Additive);
  player->Step(0.02f);
  rt::SceneManager::UnloadSceneAsync("Harbour");
  player->Step(0.02f);
  LuaScriptMgr::Instance().DoString(
      "Quillory.MainApplication.Instance:ClearLuaSceneLoadedCallback()\n"
      "Quillory.MainApplication.Instance:ClearLuaSceneUnloadedCallback()\n",
      "test");
  // Loads the scene once more after both callbacks were cleared; the text in "seen" must not grow.
  rt::SceneManager::LoadScene("Harbour", rt::LoadSceneMode::Additive);
  player->Step(0.02f);
  EXPECT_EQ(Eval("seen"), "loaded Harbour 1;unloaded Harbour;");
}

TEST_F(AppBindingsTest, NilClearsASceneCallback) {
  rt::SceneManager::AddScene("Market", [](rt::Scene) {});
  int laterListener = 0;
  rt::SceneManager::sceneLoaded().AddListener(
      [&](rt::Scene, rt::LoadSceneMode) { ++laterListener; });
  // Real functions are set first so that nil has something to clear. Passing nil to the setters
  // has to act like the Clear methods used in the test above.
  LuaScriptMgr::Instance().DoString(
      "seen = ''\n"
      "local app = Quillory.MainApplication.Instance\n"
      "app:SetLuaSceneLoadedCallback(function() seen = seen .. 'loaded;' end)\n"
      "app:SetLuaSceneUnloadedCallback(function() seen = seen .. 'unloaded;' end)\n"
      "app:SetLuaSceneLoadedCallback(nil)\n"
      "app:SetLuaSceneUnloadedCallback(nil)\n",
      "test");
  // Begins after the callbacks are cleared, so it records just what the scene changes log.
  rt::LogCapture capture;
  // Each round loads and unloads the scene, with one frame after each step for the change to be
  // reported.
  for (int round = 0; round < 2; ++round) {
    rt::SceneManager::LoadScene("Market", rt::LoadSceneMode::Additive);
    player->Step(0.02f);
    rt::SceneManager::UnloadSceneAsync("Market");
    player->Step(0.02f);
  }
  EXPECT_EQ(Eval("seen"), "");
  EXPECT_EQ(laterListener, 2);
  // Calling a nil function would raise a Lua error, so a clean log shows that the callbacks are
  // gone, not merely failing.
  EXPECT_EQ(capture.Count(rt::LogType::Exception) + capture.Count(rt::LogType::Error), 0u);
}

TEST_F(AppBindingsTest, ScriptsAddTheTextBehavioursByType) {
  // The script finds this object by its name, so the name here and in the script must match.
  auto host = rt::SceneObject::Create("textHost");
  LuaScriptMgr::Instance().DoString(
      "local go = SceneObject.Find('textHost')\n"
      "handler = go:AddComponent(typeof(Quillory.ProgressHandler))\n"
      "bubble = go:AddComponent(typeof(Quillory.BubbleText))\n"
      "handler.duration = 0.25",
      "test");
  // "handler" and "bubble" are Lua globals, but the check goes through the object, which shows
  // that the script added real components.
  auto handler = host->GetComponent<Quillory::ProgressHandler>();
  ASSERT_TRUE(handler);
  EXPECT_FLOAT_EQ(handler->duration, 0.25f);
  EXPECT_TRUE(host->GetComponent<Quillory::BubbleText>());
  EXPECT_EQ(Eval("Quillory.GameUtil.GetLocalizationCharCount('ab')"), "2");
  // The player is shared by the suite, so the object would otherwise stay alive in later tests.
  rt::Object::Destroy(host);
}

}  // namespace
