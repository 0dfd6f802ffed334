// The application shell over our runtime: what Init attaches, the scene hooks, the user id and
// where crash reporting starts.

#include "app/main_application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bridge_core.h"
#include "engine/http_client.h"
#include "engine/logic_context.h"
#include "engine/lua_scene_manager.h"
#include "engine/scheduler.h"
#include "lua/lua_script_mgr.h"
#include "lua/script.h"
#include "resources/sprite_atlas_loader.h"
#include "runtime/assets/asset_bundle.h"
#include "runtime/assets/package_writer.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_manager.h"
#include "runtime/core/transform.h"
#include "runtime/device/crash_report_agent.h"
#include "runtime/device/device_info.h"
#include "runtime/io/app_paths.h"
#include "runtime/ui/ui_components.h"
#include "temp_dir.h"

namespace {

using Quillory::MainApplication;

// One player for the program: the shell subscribes to the scene events of the player that is
// running when it is made, and lives on.
class MainApplicationTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder = new test::TempDir;
    // The paths are set before the player is made, so that it starts out with the temporary
    // folders.
    rt::AppPaths::SetCurrent({folder->path() / "app", folder->path() / "data"});
    player = new rt::Player;
  }
  void PlayPlatform(rt::RuntimePlatform platform) {
    // Changes the platform in a copy of the current settings, leaving the others as they are.
    // Nothing sets it back afterwards, so a test that depends on the platform has to choose its
    // own.
    rt::DeviceSettings settings = rt::DeviceInfo::Settings();
    settings.platform = platform;
    rt::DeviceInfo::SetSettings(settings);
  }

  static inline test::TempDir* folder = nullptr;
  static inline rt::Player* player = nullptr;
};

// The exact component counts hold only if no Init has run before in this program, since each one
// attaches another set to the same root. This test therefore has to run ahead of the others that
// call Init.
TEST_F(MainApplicationTest, WithoutSdksInitAttachesOnlyTheHostServices) {
  PlayPlatform(rt::RuntimePlatform::Other);
  MainApplication& app = MainApplication::Instance();
  app.Init();
  const rt::Ref<rt::SceneObject> root = MainApplication::s_goEngineRoot;
  ASSERT_TRUE(root);
  EXPECT_EQ(root->name(), "__EngineRoot__");
  EXPECT_EQ(root->scene().name(), rt::SceneManager::kPersistentSceneName);
  EXPECT_TRUE(root->GetComponent<Tessary::SpriteAtlasLoader>());
  EXPECT_EQ(MainApplication::httpClient, root->GetComponent<Quillory::HttpClient>());
  EXPECT_EQ(MainApplication::luaSceneManager, root->GetComponent<Quillory::LuaSceneManager>());
  EXPECT_EQ(MainApplication::scheduler, root->GetComponent<Quillory::Scheduler>());
  // Exactly the four services looked up above: atlas loader, HTTP client, scene manager and
  // scheduler. The audio manager sits on its own child object and is not counted.
  EXPECT_EQ(root->GetComponents<rt::Behaviour>().size(), 4u);
  ASSERT_TRUE(MainApplication::s_goAudioRoot);
  EXPECT_EQ(MainApplication::s_goAudioRoot->transform()->parent(), root->transform());
  EXPECT_EQ(MainApplication::s_goAudioRoot->name(), "AudioRoot");
  ASSERT_TRUE(MainApplication::audioManager);
  EXPECT_EQ(MainApplication::audioManager->gameObject(), MainApplication::s_goAudioRoot);

  // A second Init finds the same root and attaches a second set.
  app.Init();
  EXPECT_EQ(MainApplication::s_goEngineRoot, root);
  EXPECT_EQ(root->GetComponents<Quillory::Scheduler>().size(), 2u);
  // Unlike the services, the audio root is not made a second time.
  EXPECT_EQ(root->transform()->childCount(), 1);

  app.Start();
  EXPECT_TRUE(root->GetComponent<Quillory::Script>());
  EXPECT_FALSE(rt::CrashReportAgent::Instance().IsInitialized());
  app.SetUid("player-7");
  EXPECT_EQ(app.GetUid(), "player-7");
  EXPECT_EQ(LogicContext::Instance().UID(), "player-7");
  // The id reaches the logic context, but not the crash agent, which was never started on this
  // platform.
  EXPECT_EQ(rt::CrashReportAgent::Instance().UserId(), "");
}

// Bridge.Core's object tests and collector are the shell's own, set up by Init.
TEST_F(MainApplicationTest, InitGivesTheScriptsImageTestsAndACollector) {
  PlayPlatform(rt::RuntimePlatform::Other);
  MainApplication::Instance().Init();
  const rt::Ref<rt::SceneObject> picture = rt::SceneObject::Create("Picture");
  struct Case {
    const char* label;
    rt::Ref<rt::Object> object;
    bool image, rawImage;
  };
  // All three components sit on the same scene object, so the answers must depend on the object
  // passed in, not on its neighbours. The scene object itself is no image although it carries one,
  // and null gives false for both.
  const Case cases[] = {
      {"image", picture->AddComponent<rt::Image>(), true, false},
      {"raw image", picture->AddComponent<rt::RawImage>(), false, true},
      {"text", picture->AddComponent<rt::Text>(), false, false},
      {"scene object", picture, false, false},
      {"none", nullptr, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Bridge::Core::IsImage(c.object), c.image) << c.label;
    EXPECT_EQ(Bridge::Core::IsRawImage(c.object), c.rawImage) << c.label;
  }

  rt::PackageWriter writer("collect.x");
  writer.AddAsset({"Assets/WendMoor/data/unused.bin", rt::AssetType::Binary, "bytes", ""});
  const rt::Result<rt::BuiltPackage> built = writer.Build();
  ASSERT_TRUE(built.ok()) << built.error();
  rt::Ref<rt::AssetBundle> bundle = rt::AssetBundle::LoadFromMemory(built.value().bytes);
  ASSERT_TRUE(bundle);
  // Keeps only a weak reference; the strong one returned by LoadAsset is a temporary that ends
  // with this statement, so nobody holds the asset afterwards.
  const rt::Ref<rt::Object> unused = bundle->LoadAsset("Assets/WendMoor/data/unused.bin").Weak();
  // Alive before the collection, so that its loss further down can be put down to GC.
  ASSERT_TRUE(unused);
  Tessary::LuaScriptMgr& scripts = Tessary::LuaScriptMgr::Instance();
  // Nothing refers to the table once it is created, so its finalizer sets the flag as soon as the
  // interpreter collects it.
  scripts.DoString(
      "collected = false\n"
      "setmetatable({}, {__gc = function() collected = true end})",
      "test");
  // One call has to do both jobs: unload unused assets and collect the interpreter's garbage.
  Bridge::Core::GC();
  EXPECT_FALSE(unused) << "an asset nobody holds is unloaded";
  lua_getglobal(scripts.LuaEnv(), "collected");
  EXPECT_TRUE(lua_toboolean(scripts.LuaEnv(), -1)) << "the interpreter's garbage is collected";
  // Takes off the value pushed by lua_getglobal, leaving the stack as it was.
  lua_pop(scripts.LuaEnv(), 1);
  bundle->Unload(true);
}

// Nothing here shuts the agent down again, so the first test, which expects it not to be
// initialised, has to run before this one.
TEST_F(MainApplicationTest, OnSdkPlatformsStartBeginsCrashReporting) {
  PlayPlatform(rt::RuntimePlatform::Android);
  MainApplication& app = MainApplication::Instance();
  app.Init();
  app.Start();
  rt::CrashReportAgent& agent = rt::CrashReportAgent::Instance();
  // An assertion that stops the test, as the configuration read below means little without a
  // started agent.
  ASSERT_TRUE(agent.IsInitialized());
  EXPECT_EQ(agent.DefaultConfig().version, "7.1.0r");
  EXPECT_EQ(agent.DefaultConfig().channel, "distribute");
  // Until a user id is set, the device's identifier stands in for the user; SetUid then passes the
  // real id on to the agent.
  EXPECT_EQ(agent.DefaultConfig().user, rt::DeviceInfo::UniqueIdentifier());
  app.SetUid("player-8");
  EXPECT_EQ(agent.UserId(), "player-8");
}

TEST_F(MainApplicationTest, SceneEventsReachTheScriptsCallbacksWhileSet) {
  MainApplication& app = MainApplication::Instance();
  std::vector<std::string> seen;
  // The callbacks capture a local list while the shell lives on after the test, so they must be
  // cleared before the test returns.
  app.SetLuaSceneLoadedCallback([&](rt::Scene scene, rt::LoadSceneMode mode) {
    seen.push_back("loaded " + scene.name() + (mode == rt::LoadSceneMode::Additive ? " +" : ""));
  });
  app.SetLuaSceneUnloadedCallback(
      [&](rt::Scene scene) { seen.push_back("unloaded " + scene.name()); });
  rt::SceneManager::AddScene("A", [](rt::Scene) {});
  rt::SceneManager::AddScene("B", [](rt::Scene) {});
  rt::SceneManager::LoadScene("A");
  // Scene changes are carried out during a player step, so each request is followed by one before
  // its events are expected.
  player->Step(0.02f);
  // Loading A replaces the scene before it, which may add an "unloaded" entry first. Only the last
  // entry is kept, so the list starts with "loaded A" whichever scene was there.
  seen.erase(seen.begin(), seen.end() - 1);  // the scene that was loaded before
  rt::SceneManager::LoadScene("B", rt::LoadSceneMode::Additive);
  player->Step(0.02f);
  rt::SceneManager::UnloadSceneAsync("B");
  player->Step(0.02f);
  app.ClearLuaSceneLoadedCallback();
  app.ClearLuaSceneUnloadedCallback();
  // With the callbacks still set, this load would add further entries to the list; the comparison
  // below shows that none arrive.
  rt::SceneManager::LoadScene("B");
  player->Step(0.02f);
  EXPECT_EQ(seen, (std::vector<std::string>{"loaded A", "loaded B +", "unloaded B"}));
}

}  // namespace
