/*
 * Runs package load tasks against a package cache while file reads can be held back, so the states
 * between request and result can be counted. A test usually packs small packages, starts a task
 * through Start, and steps the player until the recorder shows the end. References taken with Hold
 * let a test watch counts and loading states apart from the task's own. The held file system is
 * reached through the current-file-system pointer, so it is installed before the test body and
 * taken out after it.
 */
#include "resources/load_bundle_task.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine_config.h"
#include "package_fixture.h"
#include "runtime/core/debug_log.h"
#include "runtime/io/real_file_system.h"

namespace {

using Tessary::BundleCache;
using Tessary::LoadBundleTask;
using test::EngineEnvironment;
using test::HeldPackageReads;
using test::PackedContent;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::UnorderedElementsAre;

// Plays a device: package files carry their content hash.
class DeviceEnvironment : public EngineEnvironment {
 public:
  void SetUp() override {
    EngineEnvironment::SetUp();
    // Goes together with Pack(true) in the fixture, which writes the files under hash-bearing
    // names; the setting and the packing have to agree for the packages to be found.
    Tessary::EngineConfig::PackagesNameWithGUID.SetValue(true);
  }
};

// GoogleTest takes ownership of the environment and deletes it. Registering it from a
// namespace-scope initializer puts it in place before the tests are run.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new DeviceEnvironment);

// A task whose cancel can be asked for, as a subclass may.
class CancelableLoadBundleTask : public LoadBundleTask {
 public:
  // Only raises a flag. The references are given back when the task sees the flag on a later step,
  // so a test has to step the player once after calling this.
  void Cancel() { m_NeedCanceled = true; }
};

// What a task raised, in order.
struct Recorded {
  std::vector<std::string> events;
  std::vector<float> progress;
  bool ended = false;

  // The listeners capture this recorder and a raw task pointer. A shared pointer stored in the
  // task's own events would form a cycle and keep the task alive; in return the recorder must
  // outlive the events the task raises.
  void Watch(const std::shared_ptr<LoadBundleTask>& task) {
    LoadBundleTask* raw = task.get();
    auto sender_is_task = [raw](const std::shared_ptr<rt::SystemObject>& sender) {
      EXPECT_EQ(sender.get(), raw);
    };
    task->PreFinishedEvent.AddListener([this, sender_is_task](const auto& sender) {
      sender_is_task(sender);
      events.push_back("pre");
    });
    task->FinishedEvent.AddListener([this, sender_is_task](const auto& sender) {
      sender_is_task(sender);
      events.push_back("finished");
    });
    task->PostFinishedEvent.AddListener([this, sender_is_task](const auto& sender) {
      sender_is_task(sender);
      events.push_back("post");
      // Set on the post event because a cancelled task raises "pre" and "post" but no "finished";
      // waiting for "finished" would never end after a cancel.
      ended = true;
    });
    task->ProcessEvent.AddListener([this, raw, sender_is_task](const auto& sender) {
      sender_is_task(sender);
      // Read inside the event, so the list holds the value as it was at each report, such as 0.125
      // after the first of eight packages.
      progress.push_back(raw->Process());
      EXPECT_EQ(raw->CurLoadBundle()->Name(), raw->CurLoadBundleName());
    });
  }
};

// Names(2) gives p1.x and p2.x. The tests stay below ten, where order by number is also order by
// text; p10.x would sort before p2.x.
std::vector<std::string> Names(int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back("p" + std::to_string(i) + ".x");
  return names;
}

// Keeps the map's own iteration order, which the ordered comparisons in the tests rely on.
std::vector<std::string> Keys(const LoadBundleTask::BundleMap& map) {
  std::vector<std::string> keys;
  for (const auto& [name, proxy] : map) keys.push_back(name);
  return keys;
}

class LoadBundleTaskTest : public ::testing::Test {
 protected:
  // Packages p1.x .. p<count>.x, each with one text asset, under hash-bearing names.
  void PackPackages(int count) {
    for (const std::string& name : Names(count)) {
      // Drops the two characters ".x": for p1.x the folder is p1 and the asset p1/a.bytes, holding
      // the text "p1".
      const std::string folder = name.substr(0, name.size() - 2);
      content_.Put(folder + "/a.bytes", folder);
    }
    content_.Pack(true);
  }

  std::shared_ptr<CancelableLoadBundleTask> Start(const std::vector<std::string>& names,
                                                  Recorded& recorded) {
    auto task = std::make_shared<CancelableLoadBundleTask>();
    task->Init(names, content_.indices, cache_);
    // Listeners are added between Init and Run, so that nothing raised once the task runs is
    // missed.
    recorded.Watch(task);
    task->Run();
    return task;
  }

  // Holds one reference on each of the named packages, to look at them from outside.
  std::vector<BundleCache::ProxyRef> Hold(const std::vector<std::string>& names) {
    std::vector<BundleCache::ProxyRef> proxies;
    // Adds one to the package's count, the 1 that remains in the checks after a task has cleaned
    // up. It takes a ReleaseProxy for the package to be unloaded.
    for (const std::string& name : names) proxies.push_back(cache_->CreateProxy(name));
    return proxies;
  }

  static int CountLoading(const std::vector<BundleCache::ProxyRef>& proxies) {
    return static_cast<int>(std::count_if(proxies.begin(), proxies.end(),
                                          [](const auto& p) { return p->IsLoading(); }));
  }
  static int CountLoaded(const std::vector<BundleCache::ProxyRef>& proxies) {
    return static_cast<int>(
        std::count_if(proxies.begin(), proxies.end(), [](const auto& p) { return p->Loaded(); }));
  }
  static std::vector<int> Counts(const std::vector<BundleCache::ProxyRef>& proxies) {
    std::vector<int> counts;
    for (const auto& proxy : proxies) counts.push_back(proxy->RefCount());
    return counts;
  }

  void SetUp() override { rt::FileSystem::SetCurrent(&held_); }
  void TearDown() override {
    // Reads still waiting are let go first; then the pointer is taken out, before held_ is
    // destroyed along with the fixture.
    held_.LetAllGo();
    rt::FileSystem::SetCurrent(nullptr);
  }

  rt::RealFileSystem real_;
  // Built from real_, so it must stay declared after it: members are constructed in declaration
  // order and destroyed in reverse.
  HeldPackageReads held_{real_};
  PackedContent content_{::testing::UnitTest::GetInstance()->current_test_info()->name()};
  std::shared_ptr<BundleCache> cache_ = std::make_shared<BundleCache>();
};

TEST_F(LoadBundleTaskTest, KeepsAtMostSixRequestsInFlightAndReportsEachPackage) {
  PackPackages(8);
  const std::vector<std::string> names = Names(8);
  const auto proxies = Hold(names);
  // Must come before Start, or reads could complete before the counts below are taken.
  held_.Hold();
  Recorded recorded;
  const auto task = Start(names, recorded);
  EXPECT_EQ(task->TotalRequestBundleCount(), 8);
  EXPECT_EQ(task->MaxLoadingSession(), 6);
  EXPECT_EQ(task->Process(), 0.0f);
  EXPECT_EQ(CountLoading(proxies), 0) << "nothing is requested within Run";

  EngineEnvironment::player->Step(1.0f / 60.0f);
  EXPECT_EQ(CountLoading(proxies), 6);
  // The proxies already say they are loading; this waits until their reads have arrived at the
  // held file system, so that LetOneGo has one to release.
  ASSERT_TRUE(held_.AwaitWaiting(6));
  // Extra frames would expose a task that starts more requests on every step without counting
  // those in flight.
  for (int frame = 0; frame < 3; ++frame) EngineEnvironment::player->Step(1.0f / 60.0f);
  EXPECT_EQ(CountLoading(proxies), 6) << "the other two wait while six are in flight";
  EXPECT_EQ(CountLoaded(proxies), 0);

  held_.LetOneGo();
  // Of the eight packages one is now loaded, six are loading and one is still queued.
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return CountLoaded(proxies) == 1; }));
  EXPECT_EQ(CountLoading(proxies), 6) << "a settled request makes room for the next at once";
  EXPECT_THAT(recorded.progress, ElementsAre(1.0f / 8));

  held_.LetAllGo();
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return recorded.ended; }));
  // The peak over the whole run, which also catches an overshoot between two steps that the counts
  // above would miss.
  EXPECT_EQ(held_.MostWaiting(), 6);
  EXPECT_THAT(recorded.events, ElementsAre("pre", "finished", "post"));
  std::vector<float> expected;
  // Eighths are exact in binary floating point, so plain equality works. There is one report per
  // package, even when several settle in the same step.
  for (int i = 1; i <= 8; ++i) expected.push_back(static_cast<float>(i) / 8);
  EXPECT_THAT(recorded.progress, ElementsAreArray(expected));
  EXPECT_EQ(task->Process(), 1.0f);
  EXPECT_EQ(task->CurBundleCount(), 8);
  EXPECT_EQ(Keys(task->LoadedBundleList()), names);
  EXPECT_TRUE(task->ErrorList().empty());
  EXPECT_TRUE(task->Finished());

  // Ours and the task's; Clean gives the task's back, ours keeps the packages loaded.
  EXPECT_EQ(Counts(proxies), std::vector<int>(8, 2));
  task->Clean();
  EXPECT_EQ(Counts(proxies), std::vector<int>(8, 1));
  EXPECT_TRUE(task->LoadedBundleList().empty());
  EXPECT_EQ(CountLoaded(proxies), 8);
  for (const auto& proxy : proxies) cache_->ReleaseProxy(proxy);
  EXPECT_EQ(CountLoaded(proxies), 0) << "nobody holds them any more";
}

TEST_F(LoadBundleTaskTest, CancelGivesBackQueueAndInFlightReferencesAndKeepsWhatItGot) {
  PackPackages(8);
  const std::vector<std::string> names = Names(8);
  const auto proxies = Hold(names);
  held_.Hold();
  Recorded recorded;
  const auto task = Start(names, recorded);
  EngineEnvironment::player->Step(1.0f / 60.0f);
  ASSERT_TRUE(held_.AwaitWaiting(6));
  held_.LetOneGo();
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return CountLoaded(proxies) == 1; }));
  // One got (ours, the task's), six in flight (ours, the task's), one queued (ours, the task's).
  EXPECT_EQ(Counts(proxies), std::vector<int>(8, 2));

  task->Cancel();
  EngineEnvironment::player->Step(1.0f / 60.0f);
  EXPECT_TRUE(recorded.ended);
  EXPECT_THAT(recorded.events, ElementsAre("pre", "post")) << "no finish after a cancel";
  // Any of the six held reads may have been the one let go, so the test asks the task which
  // package it got instead of assuming p1.x.
  const std::string got = task->CurLoadBundleName();
  EXPECT_THAT(Keys(task->LoadedBundleList()), ElementsAre(got));
  for (std::size_t i = 0; i < proxies.size(); ++i) {
    // The package that was got keeps our reference and the task's; the other seven are back to
    // ours alone.
    EXPECT_EQ(proxies[i]->RefCount(), names[i] == got ? 2 : 1) << names[i];
  }

  // The requests started go on for their other holders; the queued one was never requested, so
  // polling it fails it.
  held_.LetAllGo();
  for (const auto& proxy : proxies) {
    // The cancelled task no longer polls its proxies, so the test does. The call returns true once
    // a proxy is settled, whether loaded or failed.
    ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return proxy->TryLoadBundleFromLoader(); }));
  }
  // The one got before the cancel plus the six that were in flight; the queued one failed.
  EXPECT_EQ(CountLoaded(proxies), 7);
  task->Clean();
  for (const auto& proxy : proxies) {
    EXPECT_EQ(proxy->RefCount(), 1);
    cache_->ReleaseProxy(proxy);
  }
  EXPECT_EQ(CountLoaded(proxies), 0);
}

TEST_F(LoadBundleTaskTest, FailedAndRepeatedPackagesAreNamedAndTheTaskStillFinishes) {
  PackPackages(4);
  // p2's file is missing, p3's is no package, ghost.x has no record in the indices.
  std::filesystem::remove(content_.FileOf("p2.x", true));
  ASSERT_TRUE(rt::FileSystem::Current().WriteFile(content_.FileOf("p3.x", true), "junk", false));
  // Has to exist before the task starts, to catch what is logged during the load.
  rt::LogCapture log;
  Recorded recorded;
  const auto task = Start({"p1.x", "p2.x", "", "ghost.x", "p3.x", "p1.x", "p4.x"}, recorded);
  EXPECT_EQ(task->TotalRequestBundleCount(), 6) << "the empty name is ignored";
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return recorded.ended; }));
  EXPECT_THAT(recorded.events, ElementsAre("pre", "finished", "post"));
  EXPECT_THAT(Keys(task->LoadedBundleList()), ElementsAre("p1.x", "p4.x"));
  // p1.x is both loaded and in this list: its first request succeeds and the repeated one is
  // reported as an error.
  EXPECT_THAT(task->ErrorList(), UnorderedElementsAre("p2.x", "ghost.x", "p3.x", "p1.x"));
  // Only successes count: two loaded out of six requests, so a finished task can stay below 1.
  EXPECT_EQ(task->Process(), 2.0f / 6);
  EXPECT_TRUE(log.Contains(rt::LogType::Error,
                           "Load Bundle Failed:ghost..x reason:the package has no location"));
  EXPECT_TRUE(log.Contains(rt::LogType::Warning, "Load Bundle p2.x Failed. At: "));
  for (const char* name : {"p2.x", "p3.x", "ghost.x"}) {
    EXPECT_TRUE(log.Contains(rt::LogType::Error, name)) << "named in the log: " << name;
  }
  task->Clean();
  for (const char* name : {"p1.x", "p2.x", "p3.x", "p4.x", "ghost.x"}) {
    // Also shows that the repeated p1.x leaves no extra reference behind, as one Clean is enough
    // to unload it.
    EXPECT_FALSE(cache_->IsLoaded(name)) << name;
  }
}

TEST_F(LoadBundleTaskTest, AFailedPackageStaysFailedWhileHeldAndLoadsAfreshOnceDropped) {
  PackPackages(1);
  const std::filesystem::path file = content_.FileOf("p1.x", true);
  const std::filesystem::path aside = file.string() + ".aside";
  std::filesystem::rename(file, aside);
  // This reference keeps the same proxy in the cache over the first two runs, and with it the
  // failed state.
  const auto held = cache_->CreateProxy("p1.x");

  Recorded first_run;
  const auto first = Start({"p1.x"}, first_run);
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return first_run.ended; }));
  EXPECT_THAT(first->ErrorList(), ElementsAre("p1.x"));
  EXPECT_TRUE(held->Failed());

  std::filesystem::rename(aside, file);
  Recorded second_run;
  const auto second = Start({"p1.x"}, second_run);
  EngineEnvironment::player->Step(1.0f / 60.0f);
  EXPECT_TRUE(second_run.ended) << "a failed proxy is settled: no new request";
  EXPECT_THAT(second->ErrorList(), ElementsAre("p1.x"));

  cache_->ReleaseProxy(held);
  // Neither failed task has been cleaned, yet the count is zero, so a task keeps no reference on a
  // package it could not get.
  EXPECT_EQ(held->RefCount(), 0);
  Recorded third_run;
  const auto third = Start({"p1.x"}, third_run);
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return third_run.ended; }));
  EXPECT_TRUE(third->ErrorList().empty());
  EXPECT_THAT(Keys(third->LoadedBundleList()), ElementsAre("p1.x"));
  // The old proxy object is still alive through held, so its address cannot have been reused and
  // the comparison means something.
  EXPECT_NE(third->CurLoadBundle(), held) << "a new proxy";
  third->Clean();
  EXPECT_FALSE(cache_->IsLoaded("p1.x"));
}

TEST_F(LoadBundleTaskTest, LoadedPackagesAndEmptyRequestsFinishOnTheFirstStep) {
  PackPackages(2);
  Recorded loading;
  // Deliberately not cleaned yet: this task's reference keeps p1.x loaded for the next one.
  const auto loader = Start({"p1.x"}, loading);
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return loading.ended; }));
  ASSERT_TRUE(cache_->IsLoaded("p1.x"));

  Recorded again;
  const auto task = Start({"p1.x"}, again);
  EXPECT_FALSE(again.ended) << "never within Run";
  EngineEnvironment::player->Step(1.0f / 60.0f);
  EXPECT_TRUE(again.ended);
  EXPECT_THAT(Keys(task->LoadedBundleList()), ElementsAre("p1.x"));
  EXPECT_EQ(task->CurLoadBundle(), loader->CurLoadBundle());
  EXPECT_EQ(task->CurLoadBundle()->RefCount(), 2) << "one reference per task";

  Recorded nothing;
  const auto empty = Start({}, nothing);
  // With no names the total is zero, and progress reads as complete instead of being a division by
  // zero.
  EXPECT_EQ(empty->Process(), 1.0f);
  EngineEnvironment::player->Step(1.0f / 60.0f);
  EXPECT_TRUE(nothing.ended);
  EXPECT_TRUE(nothing.progress.empty());

  // Clean and Init start over; Init gives back what the task held.
  task->Init(std::vector<std::string>{"p2.x"}, content_.indices, cache_);
  EXPECT_TRUE(task->LoadedBundleList().empty());
  // Down from 2: the second Init dropped the task's reference, leaving the loader's.
  EXPECT_EQ(loader->CurLoadBundle()->RefCount(), 1);
  loader->Clean();
  EXPECT_FALSE(cache_->IsLoaded("p1.x"));
  task->Clean();
  EXPECT_FALSE(cache_->IsLoaded("p2.x")) << "a finished task loads nothing more";
}

TEST_F(LoadBundleTaskTest, InitNeedsIndicesAndACache) {
  LoadBundleTask task;
  // Each call leaves out one argument and passes the other, so both checks are exercised. They
  // apply even when the list of names is empty.
  EXPECT_THROW(task.Init({}, nullptr, cache_), Tessary::ArgumentException);
  EXPECT_THROW(task.Init({}, std::make_shared<Tessary::ResBundleIndices>(), nullptr),
               Tessary::ArgumentException);
}

}  // namespace
