/*
 * Checks a pool that loads effect templates from packages by path, hands out copies of them and
 * takes instances back for reuse. The tests share one process-wide pool and one set of packed
 * content built for the suite, and the pool is cleared before each test so that templates and free
 * instances do not carry over. A path has to be cached before it can be handed out, so the tests
 * cache, step the engine until the callback runs and then ask for objects. Refused paths are
 * counted in an error log captured per test.
 */
#include "scene/effect_pool.h"

#include <gtest/gtest.h>

#include <string>

#include "asset_load_support.h"
#include "engine/scheduler.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/transform.h"
#include "runtime/tween/tweens.h"
#include "scene/unlock_node.h"

namespace {

using test::EngineEnvironment;

// Registered during static initialisation, so the engine's player exists by the time the suite is
// set up.
const auto* const g_environment =
    ::testing::AddGlobalTestEnvironment(new test::DeviceEngineEnvironment);

constexpr const char* kSpark = "fx/Spark.prefab";
constexpr const char* kSmoke = "fx/Smoke.prefab";
constexpr const char* kNote = "fx/note.bytes";

class EffectPoolTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    rt::Tweens::Attach(*EngineEnvironment::player);
    content_ = new test::ShippedContent();
    content_->Put("pack.json", R"({"packages": [{"name": "fx.x", "folders": ["fx"]}]})");
    content_->Put(kSpark, R"({"name": "Spark"})");
    content_->Put(kSmoke, R"({"name": "Smoke"})");
    content_->Put(kNote, "not an effect");
    content_->PackAndLoadIndex();
  }
  static void TearDownTestSuite() {
    delete content_;
    content_ = nullptr;
  }
  void SetUp() override { pool.Clear(); }
  // Time passes after each test so that delayed work due within 11 s runs out here and not in the
  // next test, which shares the pool.
  void TearDown() override { test::StepSeconds(11.0f); }

  // Cache, stepped until onFinish; gives how often it ran within the call.
  int CacheAndWait(std::vector<std::string> paths, int* calls) {
    pool.Cache(std::move(paths), [calls] { ++*calls; });
    // Read straight after Cache: 1 means the callback ran inside the call, 0 that it is still to
    // come. Read after the wait, it could not tell the two apart.
    const int within = *calls;
    EXPECT_TRUE(EngineEnvironment::StepUntil([&] { return *calls > 0; }));
    return within;
  }
  int NotCachedErrors(const std::string& path) const {
    int count = 0;
    for (const std::string& m : log.Messages(rt::LogType::Error)) count += m == "Not cached: " + path;
    return count;
  }

  static inline test::ShippedContent* content_ = nullptr;
  EffectPool& pool = EffectPool::Instance();
  rt::LogCapture log;
};

TEST_F(EffectPoolTest, CachingLoadsOnlyWhatIsMissingAndFinishesOnce) {
  int first = 0;
  EXPECT_EQ(CacheAndWait({kSpark}, &first), 0) << "a load reports in a later frame";
  EXPECT_EQ(first, 1);

  int held = 0;
  pool.Cache({kSpark}, [&held] { ++held; });
  EXPECT_EQ(held, 1) << "everything held: finished before Cache returns";

  int mixed = 0;
  EXPECT_EQ(CacheAndWait({kSpark, kSmoke, kNote}, &mixed), 0);
  // A further second gives a wrong second callback time to show: Spark is held already, the other
  // two load, and the whole list still reports once.
  test::StepSeconds(1.0f);
  EXPECT_EQ(mixed, 1);
  auto smoke = pool.GetSceneObject(kSmoke);
  ASSERT_TRUE(smoke);
  EXPECT_EQ(smoke->name(), "Smoke(Clone)") << "a copy, never the template";
  EXPECT_FALSE(pool.GetSceneObject(kNote)) << "not a scene-object template";
  EXPECT_EQ(NotCachedErrors(kNote), 1);
  EXPECT_FALSE(pool.GetSceneObject("fx/never.prefab"));
  EXPECT_EQ(NotCachedErrors("fx/never.prefab"), 1);
}

TEST_F(EffectPoolTest, FreeInstancesComeBackFirstInFirstOutThenNewCopies) {
  int done = 0;
  CacheAndWait({kSpark}, &done);
  auto a = pool.GetSceneObject(kSpark);
  auto b = pool.GetSceneObject(kSpark);
  ASSERT_TRUE(a && b);
  ASSERT_FALSE(a == b);
  a->SetActive(false);
  b->SetActive(false);
  // a goes back before b, and the queue gives them out in that order; with both gone, the third
  // request makes a new copy.
  pool.RecycleSceneObject(kSpark, a);
  pool.RecycleSceneObject(kSpark, b);
  EXPECT_TRUE(pool.GetSceneObject(kSpark) == a);
  EXPECT_FALSE(a->activeSelf()) << "handed out as it was left";
  EXPECT_TRUE(pool.GetSceneObject(kSpark) == b);
  auto c = pool.GetSceneObject(kSpark);
  ASSERT_TRUE(c);
  EXPECT_FALSE(c == a || c == b);
}

TEST_F(EffectPoolTest, ClearDestroysFreeInstancesAndForgetsTemplatesUntilCachedAgain) {
  int done = 0;
  CacheAndWait({kSpark}, &done);
  auto a = pool.GetSceneObject(kSpark);
  a->SetActive(false);
  pool.RecycleSceneObject(kSpark, a);
  pool.Clear();
  test::StepSeconds(0.25f);
  EXPECT_FALSE(a) << "destroyed";
  EXPECT_FALSE(pool.GetSceneObject(kSpark));
  EXPECT_EQ(NotCachedErrors(kSpark), 1);

  // Given back while not cached, then cached: the free instance stays in the queue.
  auto loose = rt::SceneObject::Create("loose");
  loose->SetActive(false);
  pool.RecycleSceneObject(kSpark, loose);
  int again = 0;
  CacheAndWait({kSpark}, &again);
  EXPECT_TRUE(pool.GetSceneObject(kSpark) == loose);
  // The queue is empty again, so this one is copied from the newly cached template, as its name
  // shows.
  auto fresh = pool.GetSceneObject(kSpark);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->name(), "Spark(Clone)");
}

TEST_F(EffectPoolTest, ASweepShowsAPooledEffectAtEachFiredObjectForItsDuration) {
  auto schedulerObject = rt::SceneObject::Create("scheduler");
  const rt::Ref<Quillory::Scheduler> scheduler =
      schedulerObject->AddComponent<Quillory::Scheduler>();
  UnlockActionBase::SetSchedulerSource([scheduler] { return scheduler; });
  auto go = rt::SceneObject::Create("tile");
  go->transform()->SetPosition({1.0f, 0.0f, 2.0f});
  auto item = std::make_shared<AnimatorItem>();
  item->render = go;
  int fired = 0;
  item->onTrigger = [&fired](const auto&, const auto&, const auto&, float, const auto&) { ++fired; };
  bool done = false;
  UnlockNode{UnlockType::X_Forward,
             std::string(R"({"start": 0, "end": 2, "duration": 0.5, "effectPath": ")") + kSpark +
                 R"(", "effect_delay": 1, "effect_duration": 2})"}
      .Do({item}, [&done] { done = true; });
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return done; })) << "after the pool reports";
  EXPECT_EQ(fired, 1);
  const rt::Ref<rt::SceneObject> shown = rt::SceneObject::Find("Spark(Clone)");
  ASSERT_TRUE(shown) << "taken from the pool when fired";
  test::StepSeconds(1.0f);
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_EQ(shown->transform()->position(), (rt::Vector3{1.0f, 0.0f, 2.0f}));
  // With the earlier second, 3.25 s have passed since the firing, more than the delay of 1 s and
  // the duration of 2 s together. At the 1 s check the effect was still up.
  test::StepSeconds(2.25f);
  EXPECT_FALSE(shown->activeSelf()) << "deactivated after its duration";
  EXPECT_TRUE(pool.GetSceneObject(kSpark) == shown) << "and given back";
  // The source is static and its lambda holds the scheduler, so it would otherwise reach into
  // later tests.
  UnlockActionBase::SetSchedulerSource(nullptr);
}

}  // namespace
