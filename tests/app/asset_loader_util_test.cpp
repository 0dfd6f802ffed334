/*
 * Follows assets from their names through package loading into the caches and out again, against
 * real packages built for the suite. Requests finish over several frames, so the tests step the
 * player until a callback sets a flag. Two lifetimes are kept apart: a package leaves the cache
 * some time after its last user, while an asset lives as long as the strong cache or a caller
 * holds it. The caches belong to the shared engine and outlast a test, so some tests drop their
 * assets at the end.
 */
#include "resources/asset_loader_util.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "asset_load_support.h"
#include "engine/exceptions.h"
#include "engine/lua_type_dictionaries.h"
#include "engine/lua_type_lists.h"
#include "resources/file_manager.h"
#include "resources/load_bundle_task.h"
#include "resources/resource_manager.h"
#include "resources/utils.h"
#include "runtime/core/debug_log.h"

namespace {

using Tessary::AssetLoaderUtil;
using Tessary::LuaType::ObjectDictionary;
using Tessary::LuaType::StringList;
using Tessary::LuaType::UObjectDictionary;
using test::EngineEnvironment;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Registered during static initialization, so the engine is up before SetUpTestSuite packs the
// content.
const auto* const g_environment =
    ::testing::AddGlobalTestEnvironment(new test::DeviceEngineEnvironment);

// What one LoadAssets call handed back, in the order it came.
struct Callbacks {
  // One word per callback as it arrives: "process", "finish" or "after".
  std::vector<std::string> order;
  // The pairs of curNum and totalNum, one for each progress callback.
  std::vector<std::pair<std::int64_t, std::int64_t>> progress;
  // Whether the package "shared.x" was loaded at the moment of each progress callback, which shows
  // the order of loading.
  std::vector<bool> dependency_loaded;
  std::shared_ptr<rt::SystemObject> finished;
  bool after_finish_got_none = false;
  bool done = false;
};

// The content of every test, packed once into the streaming-assets folder with its index and
// loaded by the engine's file manager, as start-up does.
class AssetLoaderUtilTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    content_ = new test::ShippedContent();
    // Of the six packages, "ui.x" alone names a dependency, so loading from it must bring in
    // "shared.x" too.
    Put("pack.json", R"({"packages": [
        {"name": "shared.x", "folders": ["shared"]},
        {"name": "ui.x", "folders": ["ui"], "dependencies": ["shared.x"]},
        {"name": "solo.x", "folders": ["solo"]},
        {"name": "trio.x", "folders": ["trio"]},
        {"name": "keep.x", "folders": ["keep"]},
        {"name": "icons.x", "folders": ["icons"]}]})");
    Put("shared/s.bytes", "shared");
    Put("ui/panel.bytes", "panel");
    Put("solo/one.bytes", "one");
    Put("solo/two.bytes", "two");
    for (const char* name : {"a", "b", "c"}) Put(std::string("trio/") + name + ".bytes", name);
    Put("keep/k.bytes", "k");
    Put("icons/i.bytes", "i");
    // Comes last, because packing takes the files that have been put there so far.
    content_->PackAndLoadIndex();
  }
  static void TearDownTestSuite() {
    delete content_;
    content_ = nullptr;
  }
  static void Put(const std::string& path, const std::string& bytes) { content_->Put(path, bytes); }

  // Long enough for packages nobody holds to leave the cache, so the next test does not find them
  // loaded.
  void TearDown() override { test::StepSeconds(11.0f); }

  static std::shared_ptr<Tessary::BundleCache> cache() {
    return AssetLoaderUtil::ResMgr()->GetBundleCache();
  }

  // AssetLoaderUtil.LoadAssets of the names, stepped to its end.
  static void LoadAssets(const std::vector<std::string>& names, Callbacks& got) {
    AssetLoaderUtil::LoadAssets(
        names,
        [&got](const auto& names) {
          got.order.push_back("finish");
          got.finished = names;
        },
        [&got](const auto& none) {
          got.order.push_back("after");
          got.after_finish_got_none = none == nullptr;
          // Set in the last of the callbacks, so the wait below ends when the whole request is
          // over.
          got.done = true;
        },
        [&got](const auto& sender) {
          got.order.push_back("process");
          const auto progress = std::dynamic_pointer_cast<ObjectDictionary>(sender);
          // A failed ASSERT leaves just this lambda; the test goes on and then fails on the
          // missing progress entry.
          ASSERT_TRUE(progress);
          got.progress.emplace_back(std::get<std::int64_t>(progress->GetValue("curNum")),
                                    std::get<std::int64_t>(progress->GetValue("totalNum")));
          got.dependency_loaded.push_back(cache()->IsLoaded("shared.x"));
        });
    // The call merely starts the request: the callbacks come in later frames, even for names that
    // cannot be found.
    EXPECT_TRUE(got.order.empty()) << "nothing within the call";
    ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return got.done; }));
  }

  static inline test::ShippedContent* content_ = nullptr;
};

TEST_F(AssetLoaderUtilTest, TheEngineMadeItsManagersThroughTheFactoryAndSharesTheIndices) {
  const auto& engine = *EngineEnvironment::engine;
  // The cast succeeds only if the installed factory made the engine's resource manager.
  ASSERT_TRUE(std::dynamic_pointer_cast<Tessary::ResourceManager>(engine.ResourceManager()));
  ASSERT_TRUE(engine.FileManager());
  // Both managers must point to the same index, or a package known to one could be missing in the
  // other.
  EXPECT_EQ(engine.ResourceManager()->ResIndices(), engine.FileManager()->ResIndices());
  EXPECT_EQ(AssetLoaderUtil::ResMgr(), engine.ResourceManager());
  EXPECT_EQ(engine.ResourceManager()->ResIndices()->BundleCount(), 6);
}

TEST_F(AssetLoaderUtilTest, RoadOfOneRequestFromTheNamesToTheAssetOutlivingItsPackage) {
  rt::LogCapture log;
  Callbacks got;
  // "ghost.bytes" is in no package, so one request covers both a success and a failure.
  LoadAssets({"ui/panel.bytes", "ghost.bytes"}, got);
  EXPECT_THAT(got.order, ElementsAre("process", "finish", "after"));
  // One of the two names loaded gives {1, 2}. The missing one brings no progress callback of its
  // own.
  EXPECT_THAT(got.progress, ElementsAre(std::pair<std::int64_t, std::int64_t>{1, 2}));
  EXPECT_THAT(got.dependency_loaded, ElementsAre(true)) << "dependencies first";
  const auto names = std::dynamic_pointer_cast<StringList>(got.finished);
  ASSERT_TRUE(names);
  // The finish callback gets the names that loaded, not the names that were asked for.
  EXPECT_THAT(*names, ElementsAre("ui/panel.bytes"));
  EXPECT_TRUE(got.after_finish_got_none);
  EXPECT_TRUE(log.Contains(
      rt::LogType::Warning,
      "ResourceManagerLoader:loadFinishedEventHandler ### Asset: 'ghost.bytes' is Loaded Failed!"));
  // Exactly one, so the package and its dependency loaded without a warning of their own.
  EXPECT_EQ(log.Count(rt::LogType::Warning), 1u);

  EXPECT_TRUE(AssetLoaderUtil::HasAsset("ui/panel.bytes"));
  EXPECT_EQ(test::TextOf(AssetLoaderUtil::GetAsset("ui/panel.bytes")), "panel");
  EXPECT_TRUE(cache()->IsLoaded("ui.x"));
  // After this wait the package is gone and so is its dependency, which nothing else was using.
  test::StepSeconds(11.0f);
  EXPECT_FALSE(cache()->IsLoaded("ui.x")) << "nobody holds it any more";
  EXPECT_FALSE(cache()->IsLoaded("shared.x"));
  // The strong cache keeps the asset itself, so it can still be read after its package was
  // unloaded.
  EXPECT_EQ(test::TextOf(AssetLoaderUtil::GetAsset("ui/panel.bytes")), "panel");
  // Takes the asset out of the strong cache, which would otherwise carry it into the next test.
  AssetLoaderUtil::DestroyAsset("ui/panel.bytes");
}

TEST_F(AssetLoaderUtilTest, DestroyAssetDropsOnlyTheStrongEntry) {
  Callbacks got;
  LoadAssets({"solo/one.bytes", "solo/two.bytes"}, got);
  ASSERT_TRUE(AssetLoaderUtil::HasAsset("solo/one.bytes"));
  rt::LogCapture log;
  AssetLoaderUtil::DestroyAsset("solo/one.bytes");
  EXPECT_FALSE(AssetLoaderUtil::HasAsset("solo/one.bytes")) << "at once";
  // HasAsset asks the strong cache, while GetAsset also finds an asset that was dropped from it
  // but has not been freed yet.
  EXPECT_EQ(test::TextOf(AssetLoaderUtil::GetAsset("solo/one.bytes")), "one")
      << "until it is freed";
  EXPECT_THAT(log.Messages(rt::LogType::Warning), IsEmpty());

  // The strong entry is already gone, so a second call changes nothing and logs a warning.
  AssetLoaderUtil::DestroyAsset("solo/one.bytes");
  EXPECT_TRUE(log.Contains(rt::LogType::Warning,
                           "AssetLoaderUtil:solo/one.bytes not in cache,can not remove"));
  // An empty name is passed over silently: the count stays at the one warning from the call
  // before.
  AssetLoaderUtil::DestroyAsset("");
  EXPECT_EQ(log.Count(rt::LogType::Warning), 1u);
  EXPECT_TRUE(AssetLoaderUtil::HasAsset("solo/two.bytes")) << "the other stays";

  // Freed by the unload of unreferenced assets: gone without an error.
  Tessary::Utils::MemoryGC();
  log.Clear();
  // A name that was cached once and then freed gives nothing and logs no error, unlike the name
  // below that was never cached.
  EXPECT_FALSE(AssetLoaderUtil::GetAsset("solo/one.bytes"));
  EXPECT_TRUE(AssetLoaderUtil::GetAsset("solo/two.bytes")) << "held by the strong cache";
  EXPECT_THAT(log.Messages(rt::LogType::Error), IsEmpty());
  EXPECT_FALSE(AssetLoaderUtil::GetAsset(""));
  EXPECT_FALSE(AssetLoaderUtil::GetAsset("never/cached.bytes"));
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "AssetLoaderUtil:never/cached.bytes not in cache!"));
  AssetLoaderUtil::DestroyAsset("solo/two.bytes");
}

TEST_F(AssetLoaderUtilTest, DestroyAllAssetsEmptiesTheStrongCacheAndFreesTheAssets) {
  Callbacks got;
  LoadAssets({"trio/a.bytes", "trio/b.bytes", "trio/c.bytes"}, got);
  for (const char* name : {"trio/a.bytes", "trio/b.bytes", "trio/c.bytes"}) {
    // Shows that the assets are there first, so that finding none further down is the work of
    // DestroyAllAssets.
    ASSERT_TRUE(AssetLoaderUtil::GetAsset(name)) << name;
  }
  AssetLoaderUtil::DestroyAllAssets();
  EXPECT_TRUE(AssetLoaderUtil::ResMgr()->AssetCache().empty());
  for (const char* name : {"trio/a.bytes", "trio/b.bytes", "trio/c.bytes"}) {
    EXPECT_FALSE(AssetLoaderUtil::HasAsset(name)) << name;
    // Unlike after DestroyAsset, the assets cannot be reached even by GetAsset, since they have
    // been freed as well.
    EXPECT_FALSE(AssetLoaderUtil::GetAsset(name)) << name;
  }
}

TEST_F(AssetLoaderUtilTest, LoadAssets2HandsBackAssetsWithoutCachingThem) {
  std::shared_ptr<UObjectDictionary> assets;
  bool after = false;
  // The first callback gets a dictionary from name to asset, and the second sets its flag only if
  // that dictionary has already come.
  AssetLoaderUtil::LoadAssets2(
      std::vector<std::string>{"keep/k.bytes", "ghost.bytes"},
      [&](const auto& sender) { assets = std::dynamic_pointer_cast<UObjectDictionary>(sender); },
      [&](const auto& none) { after = assets != nullptr && none == nullptr; });
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return after; }));
  ASSERT_TRUE(assets);
  // Two names were asked for; the one that does not exist is left out of the dictionary.
  EXPECT_EQ(assets->GetCount(), 1);
  EXPECT_FALSE(AssetLoaderUtil::HasAsset("keep/k.bytes"));
  rt::LogCapture log;
  // The name was loaded but never cached, so GetAsset treats it like an unknown one and logs an
  // error.
  EXPECT_FALSE(AssetLoaderUtil::GetAsset("keep/k.bytes"));
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "AssetLoaderUtil:keep/k.bytes not in cache!"));

  // By now the package has had time to go and the strong cache is emptied, so the dictionary held
  // by this test is what keeps the asset alive.
  test::StepSeconds(11.0f);
  AssetLoaderUtil::DestroyAllAssets();
  EXPECT_EQ(test::TextOf(assets->GetValue("keep/k.bytes")), "k") << "alive while held";
}

TEST_F(AssetLoaderUtilTest, ReleaseBundleGivesBackOneReferenceAndSparesPersistentPackages) {
  std::shared_ptr<Tessary::LoadBundleTask> task;
  AssetLoaderUtil::LoadBundles(
      std::vector<std::string>{"solo.x", "icons.x"},
      [&](const auto& sender) {
        // The task is kept because it lists the loaded packages, which are needed below.
        task = std::dynamic_pointer_cast<Tessary::LoadBundleTask>(sender);
      },
      nullptr, false);
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return task != nullptr; }));
  EXPECT_EQ(task->CurBundleCount(), 2);
  // The load took one reference, so one release is enough for this package to leave the cache at
  // once.
  AssetLoaderUtil::ReleaseBundle("solo.x");
  EXPECT_FALSE(cache()->IsLoaded("solo.x"));
  // An empty name is accepted and does nothing.
  AssetLoaderUtil::ReleaseBundle("");

  // Held here so that the package can still be asked about after it has left the cache.
  const auto icons = task->LoadedBundleList().at("icons.x");
  AssetLoaderUtil::SetBundlesPersist(std::vector<std::string>{"icons.x"});
  // One reference from the load and one from making it persistent, so it takes two releases to
  // reach zero.
  EXPECT_EQ(icons->RefCount(), 2);
  rt::LogCapture log;
  AssetLoaderUtil::ReleaseBundle("icons.x");
  AssetLoaderUtil::ReleaseBundle("icons.x");
  EXPECT_FALSE(cache()->IsLoaded("icons.x")) << "the proxy left the cache";
  EXPECT_TRUE(icons->Loaded()) << "but its package stays loaded";
  // The release that reaches zero on a persistent package is reported as an error, and the package
  // is left open.
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "Close a Persist AssetsBundle: icons.x"));
}

TEST_F(AssetLoaderUtilTest, LookupsByName) {
  const auto record = AssetLoaderUtil::ResMgr()->ResIndices()->GetBundleFileInfo("ui.x");
  ASSERT_TRUE(record);
  // The hash is the one recorded in the index, so it can be had without loading the package.
  EXPECT_EQ(AssetLoaderUtil::GetAssetMd5("ui.x"), record->ContentHash());
  EXPECT_EQ(AssetLoaderUtil::GetAssetMd5(""), "");
  EXPECT_EQ(AssetLoaderUtil::GetAssetMd5("ghost.x"), "");
  EXPECT_TRUE(AssetLoaderUtil::AssetExist("ui/panel.bytes"));
  EXPECT_FALSE(AssetLoaderUtil::AssetExist("ghost.bytes"));
  EXPECT_FALSE(AssetLoaderUtil::AssetExist(""));
  // The lookups answer an empty name with false or nothing and do not throw.
  EXPECT_FALSE(AssetLoaderUtil::HasAsset(""));
  EXPECT_FALSE(AssetLoaderUtil::LoadAssetSync(""));
  // The asset is in the index, but a synchronous load does not fetch the package first.
  EXPECT_FALSE(AssetLoaderUtil::LoadAssetSync("icons/i.bytes")) << "its package is not loaded";
}

TEST_F(AssetLoaderUtilTest, NullNameListsAreCallerErrorsOnDevices) {
  // std::nullopt stands for no list at all, which differs from an empty list. The exception comes
  // out of the call itself, before any callback.
  EXPECT_THROW(AssetLoaderUtil::LoadAssets(std::nullopt, nullptr, nullptr, nullptr),
               Tessary::ArgumentException);
  EXPECT_THROW(AssetLoaderUtil::LoadAssets2(std::nullopt, nullptr, nullptr),
               Tessary::ArgumentException);
}

}  // namespace
