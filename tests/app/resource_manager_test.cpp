/*
 * Checks package and asset loading through ResourceManager, with small packages packed afresh for
 * each test. The fixture hands their index to its own manager, and a test then starts a load and
 * steps the engine's frames until the callback has come. Most checks read reference counts,
 * because these decide whether a package stays loaded after a task is cleaned. Tests that expect
 * complaints capture the log before the call that writes them.
 */
#include "resources/resource_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "asset_load_support.h"
#include "engine/exceptions.h"
#include "resources/dev_text_file_cache.h"
#include "resources/load_bundle_task.h"
#include "resources/text_file_cache.h"
#include "runtime/core/debug_log.h"

namespace {

using Tessary::BundleCache;
using Tessary::LoadBundleTask;
using Tessary::ResourceManager;
using test::EngineEnvironment;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The initializer has to run before main starts the tests, which is when GoogleTest accepts
// environments; GoogleTest then owns the object, and the pointer is here just to give the call a
// place at namespace scope.
const auto* const g_environment =
    ::testing::AddGlobalTestEnvironment(new test::DeviceEngineEnvironment);

// The names of a package task's loaded map.
std::vector<std::string> Keys(const LoadBundleTask::BundleMap& map) {
  // Names keep the map's iteration order, and ElementsAre below compares that order too.
  std::vector<std::string> keys;
  for (const auto& entry : map) keys.push_back(entry.first);
  return keys;
}

class ResourceManagerTest : public ::testing::Test {
 protected:
  // top.x (top/t.bytes) needs mid.x (mid/m.bytes), which needs leaf.x (leaf/l.bytes);
  // local.x holds localization/en/hello.bytes.
  void SetUp() override {
    // Dependencies are listed one step at a time: top.x names mid.x but not leaf.x. The tests for
    // loading and for persistence rely on that gap.
    content_.Put("pack.json", R"({"packages": [
        {"name": "top.x", "folders": ["top"], "dependencies": ["mid.x"]},
        {"name": "mid.x", "folders": ["mid"], "dependencies": ["leaf.x"]},
        {"name": "leaf.x", "folders": ["leaf"]},
        {"name": "local.x", "folders": ["localization"]}]})");
    content_.Put("top/t.bytes", "t");
    content_.Put("mid/m.bytes", "m");
    content_.Put("leaf/l.bytes", "l");
    content_.Put("localization/en/hello.bytes", "hello");
    content_.Pack(true);
    manager_->Init(*EngineEnvironment::engine);
    manager_->SetResIndices(content_.indices);
  }
  // Asset loads give their packages back 10 s after each unit; a package name stays taken while
  // it is loaded.
  void TearDown() override { test::StepSeconds(11.0f); }

  // The references held on the package now (a proxy made to look is given back).
  int Count(const std::string& name) {
    // CreateProxy takes a reference of its own, hence the minus one: a package held once reads 2
    // here and gives 1. The count is read before the release, and the release keeps the next Count
    // from reading one too many.
    const auto proxy = cache()->CreateProxy(name);
    const int count = proxy->RefCount() - 1;
    cache()->ReleaseProxy(proxy);
    return count;
  }
  std::shared_ptr<BundleCache> cache() { return manager_->GetBundleCache(); }

  // Loads the packages through the manager; the finished task.
  std::shared_ptr<LoadBundleTask> LoadBundles(const std::vector<std::string>& names,
                                              bool includeDeps) {
    // Filled by the callback through a reference to this local, so the function has to wait here
    // for the finish. The caller then calls Clean on the task to give its packages back.
    std::shared_ptr<LoadBundleTask> finished;
    manager_->LoadBundles(
        names,
        [&](const auto& sender) { finished = std::dynamic_pointer_cast<LoadBundleTask>(sender); },
        nullptr, includeDeps);
    EXPECT_FALSE(finished) << "never within the call";
    // EXPECT and not ASSERT, since ASSERT macros work only in functions that return void.
    EXPECT_TRUE(EngineEnvironment::StepUntil([&] { return finished != nullptr; }));
    return finished;
  }

  // Named after the running test, which GoogleTest already knows while it constructs the fixture.
  // Being declared before manager_, the content is destroyed after it.
  test::PackedContent content_{::testing::UnitTest::GetInstance()->current_test_info()->name()};
  std::shared_ptr<ResourceManager> manager_ = std::make_shared<ResourceManager>();
};

TEST_F(ResourceManagerTest, AFreshManagerHasNothingAndIgnoresNullLists) {
  const auto fresh = std::make_shared<ResourceManager>();
  EXPECT_EQ(fresh->GetInfo(), "0/0");
  EXPECT_FALSE(fresh->GetTxtTable("anything").has_value());
  EXPECT_EQ(fresh->ResIndices()->BundleCount(), 0);
  EXPECT_FALSE(manager_->AssetExist(""));
  EXPECT_TRUE(manager_->AssetExist("top/t.bytes"));
  EXPECT_FALSE(manager_->AssetExist("top/none.bytes"));

  // A missing list is a quiet no-op for packages but an exception for assets. Frames are stepped
  // before the flag is checked, because a finish callback comes in a later frame and would be
  // missed right after the call.
  bool called = false;
  manager_->LoadBundles(
      std::nullopt, [&](const auto&) { called = true; }, nullptr, true);
  manager_->SetBundlesPersist(std::nullopt, true);
  for (int frame = 0; frame < 3; ++frame) EngineEnvironment::player->Step(1.0f / 60.0f);
  EXPECT_FALSE(called);
  EXPECT_THROW(manager_->LoadAssets(std::nullopt, true, nullptr, nullptr),
               Tessary::ArgumentException);
  // A valid list, so that the exception can come only from the missing Init and not from the
  // argument.
  const std::vector<std::string> names{"top/t.bytes"};
  EXPECT_THROW(fresh->LoadAssets(names, true, nullptr, nullptr), Tessary::InvalidOperationException)
      << "not initialised";
}

TEST_F(ResourceManagerTest, LoadAssetSyncReadsOnlyFromALoadedPackageIntoTheWeakCache) {
  EXPECT_FALSE(manager_->LoadAssetSync("leaf/l.bytes"));
  EXPECT_FALSE(cache()->IsLoaded("leaf.x")) << "no load is started";
  EXPECT_EQ(Count("leaf.x"), 0);
  EXPECT_FALSE(manager_->LoadAssetSync("ghost.bytes"));

  // The task is kept because it holds the one reference that Count finds below; Clean then unloads
  // leaf.x.
  const auto task = LoadBundles({"leaf.x"}, false);
  ASSERT_TRUE(cache()->IsLoaded("leaf.x"));
  const rt::Ref<rt::Object> asset = manager_->LoadAssetSync("leaf/l.bytes");
  EXPECT_EQ(test::TextOf(asset), "l");
  EXPECT_EQ(manager_->GetInfo(), "0/1") << "the weak cache only";
  EXPECT_EQ(Count("leaf.x"), 1) << "the call gave its reference back";
  EXPECT_EQ(manager_->GetAssetFromCache("leaf/l.bytes"), asset);
  task->Clean();
  EXPECT_FALSE(cache()->IsLoaded("leaf.x"));
  // The package is gone by now, but the local asset still holds the object, so the weak cache can
  // hand out the same one.
  EXPECT_EQ(manager_->LoadAssetSync("leaf/l.bytes"), asset) << "from the weak cache";
}

TEST_F(ResourceManagerTest, LoadAssetsFillsBothCachesBeforeTheFinishOnlyWithNeedCache) {
  // The run without caching has to come first: the other leaves both assets in the manager, and
  // its "2/2" would spoil the expected "0/0".
  for (const bool needCache : {false, true}) {
    SCOPED_TRACE(needCache);
    // Collected inside the finish callback, since a look after the wait could not tell whether the
    // caches were filled before the finish or after it.
    std::vector<std::string> cached_at_finish;
    bool finished = false;
    int progress = 0;
    const std::vector<std::string> names{"mid/m.bytes", "leaf/l.bytes"};
    manager_->LoadAssets(
        names, needCache,
        [&](const auto&) {
          finished = true;
          for (const std::string& name : names) {
            if (manager_->GetAssetFromCache(name) && manager_->AssetCache().contains(name)) {
              cached_at_finish.push_back(name);
            }
          }
        },
        [&](const auto&) { ++progress; });
    ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return finished; }));
    // One progress call for each of the two assets.
    EXPECT_EQ(progress, 2);
    if (needCache) {
      EXPECT_EQ(cached_at_finish, names);
      EXPECT_EQ(manager_->GetInfo(), "2/2");
    } else {
      EXPECT_THAT(cached_at_finish, IsEmpty());
      EXPECT_EQ(manager_->GetInfo(), "0/0");
    }
  }
}

TEST_F(ResourceManagerTest, LoadBundlesTakesEachNameOnceWithDependenciesOneLevelDeep) {
  // top.x also names a dependency that no record has.
  content_.records.at("top.x")->AddDependence("lost.x");
  // The record was changed after SetUp handed the index over; the error expected for lost.x shows
  // that the manager sees the change.
  rt::LogCapture log;
  auto task = LoadBundles({"top.x", "ghost.x", "top.x"}, true);
  EXPECT_THAT(Keys(task->LoadedBundleList()), ElementsAre("mid.x", "top.x"))
      << "leaf.x is a dependency of a dependency";
  // Three names were given, but the repeated top.x counts once and ghost.x not at all; mid.x comes
  // in as a dependency, which makes 2. Unknown names go to the log and leave the task's error list
  // empty.
  EXPECT_EQ(task->TotalRequestBundleCount(), 2);
  EXPECT_THAT(task->ErrorList(), IsEmpty());
  EXPECT_TRUE(
      log.Contains(rt::LogType::Error, "LoadBundles: Can not find file in ResIndices ghost.x"));
  EXPECT_TRUE(
      log.Contains(rt::LogType::Error, "LoadBundles: Can not find dep file in ResIndiceslost.x"));
  task->Clean();

  // Cleared so that the count of 2 below covers just the second load, which still finishes
  // although none of its names is known.
  log.Clear();
  task = LoadBundles({"ghost.x", "nope.x"}, true);
  EXPECT_THAT(task->LoadedBundleList(), IsEmpty());
  EXPECT_EQ(log.Count(rt::LogType::Error), 2u);
}

TEST_F(ResourceManagerTest, SetBundlesPersistMarksNamesAndListedDependencies) {
  content_.records.at("top.x")->AddDependence("lost.x");
  rt::LogCapture log;
  const std::vector<std::string> names{"top.x", "mid.x", "ghost.x"};
  // Each mention adds a reference: top.x gets 1, mid.x gets 1 by name and 1 through top.x, and
  // leaf.x gets 1 through mid.x. Nothing reaches leaf.x through top.x, as dependencies are
  // followed one level.
  manager_->SetBundlesPersist(names, true);
  EXPECT_EQ(Count("top.x"), 1);
  EXPECT_EQ(Count("mid.x"), 2) << "named, and a dependency of top.x";
  EXPECT_EQ(Count("leaf.x"), 1) << "a dependency of mid.x";
  EXPECT_TRUE(log.Contains(rt::LogType::Error,
                           "SetBundlePersist: Can not find file in ResIndices ghost.x"));
  EXPECT_TRUE(log.Contains(rt::LogType::Error,
                           "SetBundlePersist: Can not find dependence file in ResIndiceslost.x"));
  manager_->SetBundlePersist("leaf.x", false);
  EXPECT_EQ(Count("leaf.x"), 2);

  // Clean gives back the task's own reference; the persistent ones remain, so the package stays
  // loaded.
  const auto task = LoadBundles({"leaf.x"}, false);
  task->Clean();
  EXPECT_TRUE(cache()->IsLoaded("leaf.x")) << "persistent";
}

TEST_F(ResourceManagerTest, TextCachesAreBoundToThePackageCache) {
  // Adding the cache takes a reference on local.x but loads nothing, so the lookup stays empty
  // until a load has run.
  auto text =
      std::make_shared<Tessary::TextFileCache>("local.x", "Assets/WendMoor/localization/en");
  manager_->AddTextFileCache(text);
  EXPECT_EQ(Count("local.x"), 1) << "the cache's reference";
  EXPECT_FALSE(manager_->GetTxtTable("hello").has_value()) << "not loaded yet";
  // The task is cleaned at once, and the text is still found because the cache's own reference is
  // not given back with it.
  LoadBundles({"local.x"}, false)->Clean();
  EXPECT_EQ(manager_->GetTxtTable("hello"), "hello");

  auto scripts = std::make_shared<Tessary::TextFileCache>("local.x", "Assets/WendMoor");
  manager_->AddLuaFileCache(scripts);
  EXPECT_EQ(Count("local.x"), 2);
  EXPECT_EQ(manager_->GetTxtTable("hello"), "hello") << "the text cache is unchanged";

  // The refused cache must not displace the one already bound, so the lookup is repeated after the
  // exception.
  EXPECT_THROW(manager_->AddTextFileCache(std::make_shared<Tessary::DevTextFileCache>("x")),
               Tessary::ArgumentException);
  EXPECT_EQ(manager_->GetTxtTable("hello"), "hello");
}

}  // namespace
