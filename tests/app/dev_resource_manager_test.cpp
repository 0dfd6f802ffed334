/*
 * Checks how the develop-mode resource manager loads packages and assets, using one engine that a
 * global environment starts before the first test. The suite set-up builds packages into the
 * project folder and writes plain text resources into the application folder, with different text
 * for ui/panel in the two places. The tests then call the manager directly or through the static
 * AssetLoaderUtil functions and look at callbacks, caches and log lines. Nothing here resets the
 * engine between tests, so what one test loads may still be there in the next; they keep apart by
 * using different names.
 */
#include "resources/dev_resource_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/composition.h"
#include "app/content_packer.h"
#include "asset_load_support.h"
#include "develop_environment.h"
#include "engine/exceptions.h"
#include "engine/lua_type_dictionaries.h"
#include "engine/lua_type_lists.h"
#include "resources/asset_loader_util.h"
#include "resources/resource_manager.h"
#include "resources/sprite_atlas_loader.h"
#include "runtime/assets/sprite_atlas_manager.h"
#include "runtime/assets/texture2d.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/scene_object.h"

namespace {

using Tessary::AssetLoaderUtil;
using Tessary::DevResourceManager;
using test::EngineEnvironment;
using ::testing::ElementsAre;

// Registered while namespace-scope objects are initialised, so its SetUp runs before
// SetUpTestSuite, which needs the current folder already moved to the project. GoogleTest owns and
// deletes the object.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new test::DevelopEnvironment);

// Creates the missing parent folders before writing. A failed write is recorded as a test failure
// but ends just this function, so the caller carries on.
void Write(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  ASSERT_TRUE(rt::FileSystem::Current().WriteFile(file, bytes, false).ok()) << file;
}

class DevResourceManagerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    test::TempDir source;
    // Differs from the built-in ui/panel text written below, so a loaded text shows which of the
    // two sources it came from.
    Write(source.path() / "ui/panel.bytes", "packed panel");
    Write(source.path() / "sound/click.bytes", "packed click");
    Write(source.path() / "pack.json", R"({"packages": [
        {"name": "ui.x", "folders": ["ui"]}, {"name": "sound.x", "folders": ["sound"]},
        {"name": "prefab/spriteatlas/ui_main.x", "folders": ["prefab"]}]})");
    rt::Texture2D page(4, 4);
    Write(source.path() / "prefab/spriteatlas/UI_Main.spriteatlas", page.EncodeToPNG());
    Write(source.path() / "prefab/spriteatlas/UI_Main.spriteatlas.meta",
          R"({"sprites": [{"name": "a", "rect": {"x": 0, "y": 0, "width": 4, "height": 4}}]})");
    Quillory::PackOptions options;
    options.source = source.path();
    // Relative to the current folder, which the environment has set to the project folder; run
    // before that, the packages would land elsewhere.
    options.output = std::filesystem::current_path() / "Assets/WendMoor";
    const auto packed = Quillory::ContentPacker::Pack(options);
    ASSERT_TRUE(packed.ok()) << packed.error();
    const std::filesystem::path resources = EngineEnvironment::AppFolder() / "Resources";
    Write(resources / "ui/panel.txt", "panel");
    Write(resources / "ui/title.txt", "title");
    Write(resources / "ui/icon.txt", "icon");
  }

  static std::shared_ptr<Tessary::BaseResourceManager> manager() {
    return AssetLoaderUtil::ResMgr();
  }
};

TEST_F(DevResourceManagerTest, StartUpPutsTheDevelopManagerInPlace) {
  EXPECT_TRUE(std::dynamic_pointer_cast<DevResourceManager>(manager()));
  EXPECT_TRUE(EngineEnvironment::engine->FileManager());
}

TEST_F(DevResourceManagerTest, PackagesLoadAtOnceFromTheProjectFolderWithoutATask) {
  rt::LogCapture log;
  bool finished = false;
  bool processed = false;
  // One name has a package, one is empty and one has no file. The finish callback is still
  // expected, and before any frame is stepped, since the next lines check it straight away.
  manager()->LoadBundles(
      std::vector<std::string>{"ui.x", "", "ghost.x"},
      [&](const auto& sender) { finished = sender == nullptr; },
      [&](const auto&) { processed = true; }, true);
  EXPECT_TRUE(finished) << "at once, with none";
  EXPECT_FALSE(processed);
  EXPECT_TRUE(manager()->GetBundleCache()->IsLoaded("ui.x"));
  EXPECT_FALSE(manager()->GetBundleCache()->IsLoaded("ghost.x"));
  EXPECT_TRUE(log.Contains(rt::LogType::Log, "[ImmediatelyLoad]:Assets/WendMoor/ui.x"));
  EXPECT_TRUE(log.Contains(
      rt::LogType::Error, "BundleProxy Immediately Read Failed From File Assets/WendMoor/ghost.x"));
  // finished is still true from the first load and this callback would clear it, so a true value
  // afterwards proves it was not called.
  manager()->LoadBundles(
      std::nullopt, [&](const auto&) { finished = false; }, nullptr, false);
  EXPECT_TRUE(finished) << "a null list calls nothing";
  manager()->SetBundlePersist("ui.x", true);
  manager()->GetBundleCache()->ReleaseProxyByName("ui.x");
  EXPECT_FALSE(manager()->GetBundleCache()->IsLoaded("ui.x")) << "never made persistent";
}

TEST_F(DevResourceManagerTest, TheFacadeLoadsNoPackagesInDevelopMode) {
  bool finished = false;
  // sound.x was built by the suite set-up, so its absence from the cache cannot be put down to a
  // missing file.
  AssetLoaderUtil::LoadBundles(
      std::vector<std::string>{"sound.x"},
      [&](const auto& sender) { finished = sender == nullptr; }, nullptr, false);
  EXPECT_TRUE(finished);
  EXPECT_FALSE(manager()->GetBundleCache()->IsLoaded("sound.x"));
}

TEST_F(DevResourceManagerTest, AssetsComeFromTheBuiltInResourcesAndAreAlwaysCached) {
  // Must come before the load below, which puts ui/title into the cache and makes the same call
  // succeed.
  EXPECT_FALSE(AssetLoaderUtil::LoadAssetSync("ui/title")) << "only from the cache";
  rt::LogCapture log;
  std::shared_ptr<Tessary::LuaType::UObjectDictionary> assets;
  bool done = false;
  AssetLoaderUtil::LoadAssets2(
      std::vector<std::string>{"ui/title", "", "ui/missing"},
      [&](const auto& sender) {
        assets = std::dynamic_pointer_cast<Tessary::LuaType::UObjectDictionary>(sender);
      },
      [&](const auto&) { done = true; });
  // The load finishes over player frames, so the test has to step them until the last callback
  // sets done.
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return done; }));
  ASSERT_TRUE(assets);
  EXPECT_EQ(test::TextOf(assets->GetValue("ui/title")), "title");
  EXPECT_TRUE(AssetLoaderUtil::HasAsset("ui/title")) << "cached even without caching asked";
  EXPECT_EQ(test::TextOf(AssetLoaderUtil::GetAsset("ui/title")), "title");
  EXPECT_EQ(test::TextOf(AssetLoaderUtil::LoadAssetSync("ui/title")), "title");
  EXPECT_TRUE(log.Contains(rt::LogType::Warning, "Can't Load Asset in Assets/WendMoor/ui/missing"));
  EXPECT_TRUE(log.Contains(
      rt::LogType::Warning,
      "ResourceManagerLoader:loadFinishedEventHandler ### Asset: 'ui/missing' is Loaded Failed!"));

  std::vector<std::pair<std::int64_t, std::int64_t>> progress;
  std::vector<std::string> names;
  // Cleared again, or the next StepUntil would return at once on the value left by the first load.
  done = false;
  AssetLoaderUtil::LoadAssets(
      std::vector<std::string>{"ui/panel", "ui/icon"},
      [&](const auto& sender) {
        names = *std::dynamic_pointer_cast<Tessary::LuaType::StringList>(sender);
      },
      [&](const auto&) { done = true; },
      [&](const auto& sender) {
        const auto values = std::dynamic_pointer_cast<Tessary::LuaType::ObjectDictionary>(sender);
        progress.emplace_back(std::get<std::int64_t>(values->GetValue("curNum")),
                              std::get<std::int64_t>(values->GetValue("totalNum")));
      });
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return done; }));
  EXPECT_THAT(names, ElementsAre("ui/panel", "ui/icon"));
  EXPECT_THAT(progress, ElementsAre(std::pair<std::int64_t, std::int64_t>{1, 2},
                                    std::pair<std::int64_t, std::int64_t>{2, 2}));
  EXPECT_EQ(test::TextOf(AssetLoaderUtil::GetAsset("ui/panel")), "panel")
      << "the built-in resource, not the packed one";
}

TEST_F(DevResourceManagerTest, NullListsAreIgnoredExceptByTheFacadesCachingLoad) {
  bool called = false;
  AssetLoaderUtil::LoadAssets2(
      std::nullopt, [&](const auto&) { called = true; }, nullptr);
  manager()->LoadAssets(
      std::nullopt, true, [&](const auto&) { called = true; }, nullptr);
  // Gives a deferred callback three frames in which to arrive before its absence is checked.
  for (int frame = 0; frame < 3; ++frame) EngineEnvironment::player->Step(1.0f / 60.0f);
  EXPECT_FALSE(called);
  EXPECT_THROW(AssetLoaderUtil::LoadAssets(std::nullopt, nullptr, nullptr, nullptr),
               Tessary::ArgumentException);
}

TEST_F(DevResourceManagerTest, AtlasRequestsStayUnansweredWithoutAPackageTask) {
  auto loader =
      rt::SceneObject::Create("__EngineRoot__")->AddComponent<Tessary::SpriteAtlasLoader>();
  loader->SetDelegate(manager());
  int answers = 0;
  // Raises the request by hand. The atlas name UI_Main leads to the package
  // prefab/spriteatlas/ui_main.x, in lower case, and the callback counts the answers.
  rt::SpriteAtlasManager::atlasRequested().Invoke(
      "UI_Main", [&](const rt::Ref<rt::SpriteAtlas>&) { ++answers; });
  for (int frame = 0; frame < 5; ++frame) EngineEnvironment::player->Step(1.0f / 60.0f);
  // With the package loaded, the missing answer below cannot come from a file that was not found.
  EXPECT_TRUE(manager()->GetBundleCache()->IsLoaded("prefab/spriteatlas/ui_main.x"));
  EXPECT_EQ(answers, 0) << "the load finishes without a task to take the atlas from";
  // Removes the loader with its scene object, so it does not outlive this test in the shared
  // engine.
  rt::Object::DestroyImmediate(loader->gameObject());
}

}  // namespace
