/*
 * Exercises the task that groups asset names into units, one per package, and loads packages and
 * then their assets frame by frame. Init builds the queue and takes package references from a
 * shared cache, Run starts the work, stepping the engine advances it, and listeners record what
 * arrives and when. Package reads go through a file system that can be held, so a test can freeze
 * a load midway and look at the reference counts. Those counts mix the units' references, those of
 * loads in flight and the test's own, and a package is unloaded when the last one goes.
 */
#include "resources/load_bundle_asset_task_async.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "asset_load_support.h"
#include "engine/exceptions.h"
#include "runtime/assets/asset_bundle.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/time.h"
#include "runtime/io/real_file_system.h"

namespace {

using Tessary::BundleCache;
using Tessary::LoadBundleAssetTaskAsync;
using Tessary::LoadUnit;
using test::EngineEnvironment;
using test::PackedContent;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

const auto* const g_environment =
    ::testing::AddGlobalTestEnvironment(new test::DeviceEngineEnvironment);

// Opens the protected cancel flag to the tests. Setting it gives nothing back by itself; the task
// acts on it at the next step.
class CancelableTask : public LoadBundleAssetTaskAsync {
 public:
  void Cancel() { m_NeedCanceled = true; }
};

// What a task raised: each asset added with the frame it came in and whether its package's
// dependency was loaded by then.
struct Watched {
  std::vector<std::string> assets;
  std::vector<int> frames;
  std::vector<bool> dependency_loaded;
  // finished is set by a normal end only, ended also by a cancelled task, so tests wait for ended
  // and check finished apart.
  bool finished = false;
  bool ended = false;
};

class LoadBundleAssetTaskAsyncTest : public ::testing::Test {
 protected:
  // common.x (common/c1.bytes); p.x (p/a.bytes, p/b.bytes) needing common.x; q.x (q/c.bytes).
  void PackSharedContent() {
    content_.Put("pack.json", R"({"packages": [
        {"name": "common.x", "folders": ["common"]},
        {"name": "p.x", "folders": ["p"], "dependencies": ["common.x"]},
        {"name": "q.x", "folders": ["q"]}]})");
    content_.Put("common/c1.bytes", "c1");
    content_.Put("p/a.bytes", "a");
    content_.Put("p/b.bytes", "b");
    content_.Put("q/c.bytes", "c");
    content_.Pack(true);
  }

  // Makes a task on the shared cache and runs it. The listeners go on between Init and Run so that
  // no event is missed, and they keep references to watched, which has to outlive the task's
  // events.
  std::shared_ptr<CancelableTask> Start(const std::vector<std::string>& names, Watched& watched) {
    auto task = std::make_shared<CancelableTask>();
    task->Init(names, content_.indices, cache_, "Assets/WendMoor");
    // The listener lives inside the task, so it captures a plain pointer; a shared one would keep
    // the task alive after a test resets its own.
    CancelableTask* raw = task.get();
    task->ProcessEvent.AddListener([this, raw, &watched](const auto& sender) {
      EXPECT_EQ(sender.get(), raw);
      watched.assets.push_back(raw->CurLoadAssetName());
      watched.frames.push_back(rt::Time::frameCount());
      watched.dependency_loaded.push_back(cache_->IsLoaded("common.x"));
    });
    task->FinishedEvent.AddListener([&watched](const auto&) { watched.finished = true; });
    task->PostFinishedEvent.AddListener([&watched](const auto&) { watched.ended = true; });
    task->Run();
    return task;
  }

  static std::vector<std::string> Keys(const Tessary::LuaType::UObjectDictionary& map) {
    std::vector<std::string> keys;
    for (const auto& entry : map.Entries()) keys.push_back(entry.first);
    return keys;
  }

  void SetUp() override { rt::FileSystem::SetCurrent(&held_); }
  void TearDown() override {
    held_.LetAllGo();
    // Let every unit's timer give its references back before the next test.
    test::StepSeconds(LoadBundleAssetTaskAsync::kUnitReleaseDelay + 1.0f);
    // The current file system points at a member of this fixture, so it is unset before the
    // fixture goes, but only after the held reads and the timers have run out.
    rt::FileSystem::SetCurrent(nullptr);
  }

  rt::RealFileSystem real_;
  test::HeldPackageReads held_{real_};
  PackedContent content_{::testing::UnitTest::GetInstance()->current_test_info()->name()};
  std::shared_ptr<BundleCache> cache_ = std::make_shared<BundleCache>();
};

TEST_F(LoadBundleAssetTaskAsyncTest, GroupsNamesIntoUnitsAndLoadsDependenciesFirst) {
  PackSharedContent();
  rt::LogCapture log;
  Watched watched;
  // The list holds an empty name, a name without a record and a repeat. Six names less the empty
  // one make the total of 5.
  const auto task =
      Start({"q/c.bytes", "p/a.bytes", "", "ghost.bytes", "p/b.bytes", "p/a.bytes"}, watched);
  EXPECT_EQ(task->TotalRequestAssetCount(), 5) << "the empty name is not counted";
  EXPECT_THAT(task->ErrorList(), ElementsAre("ghost.bytes")) << "no package record";

  // p's unit holds a dependency, so it comes first; q's package is referenced by nobody else.
  ASSERT_EQ(task->LoadingQueue().size(), 2u);
  const LoadUnit& p = *task->LoadingQueue()[0];
  const LoadUnit& q = *task->LoadingQueue()[1];
  EXPECT_EQ(p.MainBundleProxy->Name(), "p.x");
  EXPECT_EQ(p.MainAssetName, "p/a.bytes");
  // The first name of a package becomes the main asset and later ones are added behind it. The
  // repeated p/a.bytes is kept here, but it is loaded and counted once.
  EXPECT_EQ(p.AssetNames, (std::vector<std::string>{"p/b.bytes", "p/a.bytes"}));
  ASSERT_TRUE(p.BundleProxyDeps.has_value());
  ASSERT_EQ(p.BundleProxyDeps->size(), 1u);
  EXPECT_EQ(p.BundleProxyDeps->front()->Name(), "common.x");
  // One reference to p.x and one to common.x add up to 2. q.x has a single reference and no
  // dependency, so it gets no order and goes to the end.
  EXPECT_EQ(p.LoadOrder, 2);
  EXPECT_EQ(q.MainBundleProxy->Name(), "q.x");
  EXPECT_EQ(q.MainAssetName, "q/c.bytes");
  EXPECT_FALSE(q.AssetNames.has_value());
  EXPECT_FALSE(q.BundleProxyDeps.has_value());
  EXPECT_EQ(q.LoadOrder, LoadUnit::kNoOrder);

  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return watched.ended; }));
  EXPECT_TRUE(watched.finished);
  // Within a unit the main asset comes first, then the others in request order; q's unit may
  // go first when p's is still waiting for its dependency.
  EXPECT_THAT(watched.assets, UnorderedElementsAre("p/a.bytes", "p/b.bytes", "q/c.bytes"));
  std::vector<std::string> of_p;
  for (std::size_t i = 0; i < watched.assets.size(); ++i) {
    if (watched.assets[i].starts_with("p/")) {
      of_p.push_back(watched.assets[i]);
      EXPECT_TRUE(watched.dependency_loaded[i]) << watched.assets[i];
    }
  }
  EXPECT_THAT(of_p, ElementsAre("p/a.bytes", "p/b.bytes"));
  for (std::size_t i = 1; i < watched.frames.size(); ++i) {
    EXPECT_GT(watched.frames[i], watched.frames[i - 1]) << "one asset request at a time";
  }
  EXPECT_EQ(Keys(task->LoadedAssetList()), watched.assets);
  EXPECT_EQ(test::TextOf(task->LoadedAssetList().GetValue("p/b.bytes")), "b");
  EXPECT_THAT(task->ErrorList(), ElementsAre("ghost.bytes")) << "the repeat is no error";
  // Counts what loaded: a, b and c. The total of 5 also covers the ghost and the repeat.
  EXPECT_EQ(task->CurAssetCount(), 3);
  EXPECT_THAT(log.Messages(rt::LogType::Warning), IsEmpty()) << "each package requested once";
  EXPECT_TRUE(task->LoadingQueue().empty());
}

TEST_F(LoadBundleAssetTaskAsyncTest, AssetsWaitForTheDependenciesOfTheirPackage) {
  PackSharedContent();
  // p.x is loaded already by somebody else; its dependency is not, and its read is held.
  const BundleCache::ProxyRef p = cache_->CreateProxy("p.x");
  std::string hash;
  p->CreateLoaderWithGUID(content_.indices->GetBundleURL("p.x", hash), hash);
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return p->TryLoadBundleFromLoader(); }));
  ASSERT_TRUE(p->Loaded());
  // Held only now, after p.x has been read, so the one read that waits is that of common.x.
  held_.Hold();
  Watched watched;
  const auto task = Start({"p/a.bytes"}, watched);
  // Five frames would be plenty for an asset of a loaded package, so its absence shows that the
  // task is waiting for the dependency.
  for (int frame = 0; frame < 5; ++frame) EngineEnvironment::player->Step(1.0f / 60.0f);
  EXPECT_THAT(watched.assets, IsEmpty()) << "not before common.x";
  EXPECT_TRUE(held_.AwaitWaiting(1));
  held_.LetAllGo();
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return watched.ended; }));
  EXPECT_THAT(watched.assets, ElementsAre("p/a.bytes"));
  EXPECT_THAT(watched.dependency_loaded, ElementsAre(true));
  cache_->ReleaseProxy(p);
}

TEST_F(LoadBundleAssetTaskAsyncTest, UnitReferencesGoBackTenSecondsLaterWhileTakenAssetsLive) {
  PackSharedContent();
  // Somebody else holds q.x.
  const BundleCache::ProxyRef holder = cache_->CreateProxy("q.x");
  Watched watched;
  auto task = Start({"p/a.bytes", "q/c.bytes"}, watched);
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return watched.ended; }));
  const rt::Ref<rt::Object> a = task->LoadedAssetList().GetValue("p/a.bytes");
  task.reset();  // the timers do not need the task

  for (const char* name : {"p.x", "common.x", "q.x"}) EXPECT_TRUE(cache_->IsLoaded(name)) << name;
  // One reference is the holder's, the other the unit's, which its timer gives back.
  EXPECT_EQ(holder->RefCount(), 2);
  test::StepSeconds(9.0f);
  EXPECT_TRUE(cache_->IsLoaded("p.x")) << "kept for 10 s after the unit";
  // 9 s and 1.5 s make 10.5 s, past the 10 s the unit keeps its references.
  test::StepSeconds(1.5f);
  EXPECT_FALSE(cache_->IsLoaded("p.x"));
  EXPECT_FALSE(cache_->IsLoaded("common.x"));
  EXPECT_TRUE(cache_->IsLoaded("q.x")) << "still held by somebody else";
  EXPECT_EQ(holder->RefCount(), 1);
  EXPECT_EQ(test::TextOf(a), "a") << "assets taken from an unloaded package stay alive";
  cache_->ReleaseProxy(holder);
  EXPECT_FALSE(cache_->IsLoaded("q.x"));
}

TEST_F(LoadBundleAssetTaskAsyncTest, TimersFindNothingToGiveBackOnceTheCacheIsGone) {
  PackSharedContent();
  Watched watched;
  auto task = Start({"q/c.bytes"}, watched);
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return watched.ended; }));
  task.reset();
  cache_.reset();
  // The timer's unit still holds the package, so it stays loaded until the timer ends.
  const std::string file = content_.FileOf("q.x", true).string();
  rt::LogCapture log;
  // A package file cannot be loaded twice at the same time, so an empty result here proves that
  // q.x is still loaded.
  EXPECT_FALSE(rt::AssetBundle::LoadFromFile(file));
  test::StepSeconds(LoadBundleAssetTaskAsync::kUnitReleaseDelay + 0.5f);
  rt::Ref<rt::AssetBundle> again = rt::AssetBundle::LoadFromFile(file);
  ASSERT_TRUE(again) << "the timer let the package go";
  // This copy was loaded around the cache, so the test unloads it itself; otherwise the file would
  // stay taken.
  again->Unload(false);
}

TEST_F(LoadBundleAssetTaskAsyncTest, FailuresAreNamedAndTheTaskStillFinishes) {
  PackSharedContent();
  // The dependency's file and q's file are missing; p.x lacks an asset the indices give it.
  std::filesystem::remove(content_.FileOf("common.x", true));
  std::filesystem::remove(content_.FileOf("q.x", true));
  content_.indices->BuildAssetInfo("p/gone.bytes", "p.x",
                                   Tessary::AssetInfo::StorageMode::BundleFile);
  rt::LogCapture log;
  Watched watched;
  const auto task = Start({"p/a.bytes", "q/c.bytes", "p/gone.bytes"}, watched);
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return watched.ended; }));
  EXPECT_TRUE(watched.finished);
  EXPECT_THAT(Keys(task->LoadedAssetList()), ElementsAre("p/a.bytes"))
      << "a failed dependency counts as ready";
  // A package that fails is reported by the asset's name, while an asset missing from a loaded
  // package is reported with its full path.
  EXPECT_THAT(
      task->ErrorList(),
      UnorderedElementsAre("Load Asset p/gone.bytes in Assets/WendMoor/p/gone.bytes", "q/c.bytes"));
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "q/c.bytes"));
}

TEST_F(LoadBundleAssetTaskAsyncTest, SixRequestsInFlightThenOneMorePerFrame) {
  for (int i = 1; i <= 8; ++i) {
    content_.Put("p" + std::to_string(i) + "/a.bytes", std::to_string(i));
  }
  content_.Pack(true);
  std::vector<std::string> names;
  for (int i = 1; i <= 8; ++i) names.push_back("p" + std::to_string(i) + "/a.bytes");
  // These references only let the test watch each package's state; they start no load.
  std::vector<BundleCache::ProxyRef> proxies;
  for (int i = 1; i <= 8; ++i)
    proxies.push_back(cache_->CreateProxy("p" + std::to_string(i) + ".x"));
  auto loading = [&] {
    int count = 0;
    for (const auto& proxy : proxies) count += proxy->IsLoading() ? 1 : 0;
    return count;
  };

  held_.Hold();
  Watched watched;
  const auto task = Start(names, watched);
  EXPECT_EQ(loading(), 0) << "nothing within Run";
  std::vector<int> per_frame;
  for (int frame = 0; frame < 4; ++frame) {
    EngineEnvironment::player->Step(1.0f / 60.0f);
    per_frame.push_back(loading());
  }
  // With the reads held nothing completes. Six start in the first frame; after that one more
  // starts per frame although six are still open, giving 7 and 8, and then no name is left.
  EXPECT_THAT(per_frame, ElementsAre(6, 7, 8, 8)) << "the limit is soft";
  held_.LetAllGo();
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return watched.ended; }));
  EXPECT_EQ(task->CurAssetCount(), 8);
  EXPECT_THAT(task->ErrorList(), IsEmpty());
  for (const auto& proxy : proxies) cache_->ReleaseProxy(proxy);
}

TEST_F(LoadBundleAssetTaskAsyncTest, CancelGivesBackEveryReferenceAtOnce) {
  PackSharedContent();
  std::vector<BundleCache::ProxyRef> proxies;
  for (const char* name : {"common.x", "p.x", "q.x"}) proxies.push_back(cache_->CreateProxy(name));
  held_.Hold();
  Watched watched;
  const auto task = Start({"p/a.bytes", "q/c.bytes"}, watched);
  EngineEnvironment::player->Step(1.0f / 60.0f);
  // Ours, the unit's and the one in flight.
  for (const auto& proxy : proxies) EXPECT_EQ(proxy->RefCount(), 3) << proxy->Name();

  task->Cancel();
  // The task notices the flag in this step: the counts fall from 3 to 1, our own, although the
  // reads are still held, and without the 10 s delay.
  EngineEnvironment::player->Step(1.0f / 60.0f);
  EXPECT_TRUE(watched.ended);
  EXPECT_FALSE(watched.finished);
  for (const auto& proxy : proxies) EXPECT_EQ(proxy->RefCount(), 1) << proxy->Name();
  EXPECT_TRUE(task->LoadingQueue().empty());
  held_.LetAllGo();
  for (const auto& proxy : proxies) {
    // The reads outlive the cancelled task. They are polled to their end before our last reference
    // goes.
    ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return proxy->TryLoadBundleFromLoader(); }));
    cache_->ReleaseProxy(proxy);
  }
}

TEST_F(LoadBundleAssetTaskAsyncTest, UnitsReferencedLeastComeFirst) {
  // A: no dependency, referenced by nobody else. B: one dependency d, each referenced once.
  // C: no dependency, its package referenced three times.
  content_.Put("pack.json", R"({"packages": [
      {"name": "a.x", "folders": ["a"]}, {"name": "b.x", "folders": ["b"], "dependencies": ["d.x"]},
      {"name": "c.x", "folders": ["c"]}, {"name": "d.x", "folders": ["d"]}]})");
  for (const char* folder : {"a", "b", "c", "d"})
    content_.Put(std::string(folder) + "/x.bytes", "x");
  content_.Pack(true);
  const BundleCache::ProxyRef c1 = cache_->CreateProxy("c.x");
  const BundleCache::ProxyRef c2 = cache_->CreateProxy("c.x");

  // Init alone builds and sorts the queue; the task is not run, so no timer gives the units'
  // references back and CleanLoadUnit does it below.
  LoadBundleAssetTaskAsync task;
  task.Init(std::vector<std::string>{"a/x.bytes", "b/x.bytes", "c/x.bytes"}, content_.indices,
            cache_, "Assets/WendMoor");
  std::vector<std::string> order;
  std::vector<int> load_orders;
  for (const auto& unit : task.LoadingQueue()) {
    order.push_back(unit->MainAssetName);
    load_orders.push_back(unit->LoadOrder);
  }
  // b.x and d.x with one reference each give 2. c.x has the two taken above and the unit's own, so
  // 3. a.x has one reference and no dependency, so no order and the last place.
  EXPECT_THAT(order, ElementsAre("b/x.bytes", "c/x.bytes", "a/x.bytes"));
  EXPECT_THAT(load_orders, ElementsAre(2, 3, LoadUnit::kNoOrder));
  for (const auto& unit : task.LoadingQueue())
    LoadBundleAssetTaskAsync::CleanLoadUnit(*cache_, *unit);
  cache_->ReleaseProxy(c1);
  cache_->ReleaseProxy(c2);
}

TEST_F(LoadBundleAssetTaskAsyncTest, EqualOrdersKeepUnitsOfOneFirstDependencyTogether) {
  // Each unit: a main package and an optional first dependency, with the counts they have.
  struct Case {
    std::string main;
    int main_count;
    std::string dependency;  // none when empty
  };
  const std::vector<Case> arrivals = {
      {"u1.x", 1, "x.x"},  // 2
      {"u2.x", 1, "y.x"},  // 2, other dependency: behind u1
      {"u3.x", 1, "x.x"},  // 2, same dependency as u1: just before it
      {"u4.x", 1, ""},     // nobody else: at the end
      {"u5.x", 5, ""},     // 5: after every 2
      {"u6.x", 1, "z.x"},  // 2, new dependency: behind the 2s, before the 5
  };
  LoadBundleAssetTaskAsync task;
  for (const Case& arrival : arrivals) {
    auto unit = std::make_shared<LoadUnit>();
    unit->MainAssetName = arrival.main;
    unit->MainBundleProxy = std::make_shared<Tessary::BundleProxy>(arrival.main);
    for (int i = 0; i < arrival.main_count; ++i) unit->MainBundleProxy->IncRefCount();
    if (!arrival.dependency.empty()) {
      // A new proxy is made for each arrival, so u1 and u3 share x.x by name and not by object;
      // the grouping has to compare names.
      auto dependency = std::make_shared<Tessary::BundleProxy>(arrival.dependency);
      dependency->IncRefCount();
      unit->BundleProxyDeps.emplace(1, dependency);
    }
    task.AddUnitToQueue(unit);
  }
  // A null unit is ignored, or the loop below would read through it.
  task.AddUnitToQueue(nullptr);
  std::vector<std::string> order;
  for (const auto& unit : task.LoadingQueue()) order.push_back(unit->MainAssetName);
  // Step by step: u1; u1 u2; u3 u1 u2; then u4 goes last; u5, with order 5, goes before u4 and
  // behind the 2s; u6 goes behind the 2s and before u5.
  EXPECT_THAT(order, ElementsAre("u3.x", "u1.x", "u2.x", "u6.x", "u5.x", "u4.x"));
}

TEST_F(LoadBundleAssetTaskAsyncTest, InitNeedsNamesIndicesAndACache) {
  const auto indices = std::make_shared<Tessary::ResBundleIndices>();
  LoadBundleAssetTaskAsync task;
  // Each call leaves out one argument: the names, the indices, then the cache. A list without
  // entries is passed in the last two, which is not the same as no list.
  EXPECT_THROW(task.Init(std::nullopt, indices, cache_, ""), Tessary::ArgumentException);
  EXPECT_THROW(task.Init(std::vector<std::string>{}, nullptr, cache_, ""),
               Tessary::ArgumentException);
  EXPECT_THROW(task.Init(std::vector<std::string>{}, indices, nullptr, ""),
               Tessary::ArgumentException);
}

}  // namespace
