#include "engine/lua_behaviour.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/core/debug_log.h"
#include "runtime/core/object.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/time.h"
#include "runtime/types/component_adders.h"
#include "runtime/types/type_registry.h"

namespace {

using Quillory::LuaBehaviour;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string> g_journal;

// Notes "label@frame".
ACTION Noting(std::string label) {
  return [label = std::move(label)] {
    g_journal.push_back(label + "@" + std::to_string(rt::Time::frameCount()));
  };
}

// Notes "delay@frame" and whether the callback got no object.
ACTION_SCENEOBJECT NotingDelay() {
  return [](const rt::Ref<rt::SceneObject>& object) {
    g_journal.push_back(std::string(object ? "delay with object" : "delay") + "@" +
                        std::to_string(rt::Time::frameCount()));
  };
}

class LuaBehaviourTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_journal.clear();
    // Frame times that binary floats hold exactly, and a fixed step of half a second.
    rt::Time::SetMaximumDeltaTime(10.0f);
    rt::Time::SetFixedDeltaTime(0.5f);
    object = rt::SceneObject::Create("scripted");
    behaviour = object->AddComponent<LuaBehaviour>();
  }

  rt::Player player;
  rt::Ref<rt::SceneObject> object;
  rt::Ref<LuaBehaviour> behaviour;
};

TEST_F(LuaBehaviourTest, ForwardsTheLifecycleToTheCallbacksThatAreSet) {
  behaviour->startCallback = Noting("start");
  behaviour->updateCallback = Noting("update");
  behaviour->fixedUpdateCallback = Noting("fixed");
  behaviour->onDestroyCallback = Noting("destroy");
  auto bare = rt::SceneObject::Create("bare")->AddComponent<LuaBehaviour>();
  rt::LogCapture log;

  player.Step(0.75f);  // one fixed step
  player.Step(0.75f);  // two
  rt::Object::Destroy(behaviour);
  rt::Object::Destroy(bare);
  player.Step(0.75f);

  EXPECT_THAT(g_journal, ElementsAre("start@1", "fixed@1", "update@1", "fixed@2", "fixed@2",
                                     "update@2", "fixed@3", "update@3", "destroy@3"));
  EXPECT_EQ(log.Count(rt::LogType::Exception) + log.Count(rt::LogType::Error), 0u);
}

TEST_F(LuaBehaviourTest, ACallbackMayClearOrReplaceItselfWhileItRuns) {
  auto counted = std::make_shared<int>(0);
  behaviour->updateCallback = [this, counted] {
    behaviour->updateCallback = nullptr;
    ++*counted;  // runs on after its own field was cleared
    g_journal.push_back("first " + std::to_string(*counted));
  };
  behaviour->fixedUpdateCallback = [this] {
    behaviour->fixedUpdateCallback = Noting("second");
    g_journal.push_back("replaced");
  };

  player.Step(0.5f);
  player.Step(0.5f);

  EXPECT_THAT(g_journal, ElementsAre("replaced", "first 1", "second@2"));
}

TEST_F(LuaBehaviourTest, DestroyingLetsGoOfEveryCallback) {
  auto held = std::make_shared<int>(0);
  std::weak_ptr<int> watch = held;
  behaviour->startCallback = [held] {};
  behaviour->updateCallback = [held] {};
  behaviour->fixedUpdateCallback = [held] {};
  behaviour->onDestroyCallback = [held] { g_journal.push_back("destroy"); };
  held.reset();
  player.Step(0.5f);

  rt::Object::Destroy(object);
  player.Step(0.5f);

  EXPECT_THAT(g_journal, ElementsAre("destroy"));
  EXPECT_TRUE(watch.expired());  // though the test still holds the behaviour
}

TEST_F(LuaBehaviourTest, ACopyStartsWithoutCallbacks) {
  behaviour->startCallback = Noting("start");
  behaviour->updateCallback = Noting("update");
  rt::Ref<LuaBehaviour> copy = rt::Object::Instantiate(behaviour);
  ASSERT_TRUE(copy);
  EXPECT_FALSE(copy->startCallback);
  EXPECT_FALSE(copy->updateCallback);
  rt::Object::DestroyImmediate(object);

  player.Step(0.5f);

  EXPECT_THAT(g_journal, IsEmpty());
}

TEST_F(LuaBehaviourTest, DelayedCallbacksWaitScaledSecondsAndGetNoObject) {
  rt::Time::SetTimeScale(0.5f);
  behaviour->StartDelayCallback(0.0f, NotingDelay());
  behaviour->StartDelayCallback(0.3f, NotingDelay());
  EXPECT_THAT(g_journal, IsEmpty());

  for (int frame = 0; frame < 4; ++frame) player.Step(0.25f);  // 0.125 s of scaled time each

  EXPECT_THAT(g_journal, ElementsAre("delay@1", "delay@3"));
}

struct DropCase {
  const char* name;
  std::function<void(rt::Ref<rt::SceneObject>&, rt::Ref<LuaBehaviour>&)> act;
  bool called;
};

void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class LuaBehaviourDropTest : public LuaBehaviourTest,
                             public ::testing::WithParamInterface<DropCase> {};

TEST_P(LuaBehaviourDropTest, TheWaitEndsWithTheObjectsActivity) {
  behaviour->StartDelayCallback(0.375f, NotingDelay());
  player.Step(0.125f);
  GetParam().act(object, behaviour);
  for (int frame = 0; frame < 4; ++frame) player.Step(0.125f);

  if (GetParam().called)
    EXPECT_THAT(g_journal, ElementsAre("delay@3"));
  else
    EXPECT_THAT(g_journal, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LuaBehaviourDropTest,
    ::testing::Values(DropCase{"deactivated_then_active_again",
                               [](rt::Ref<rt::SceneObject>& object, rt::Ref<LuaBehaviour>&) {
                                 object->SetActive(false);
                                 object->SetActive(true);
                               },
                               false},
                      DropCase{"parent_deactivated",
                               [](rt::Ref<rt::SceneObject>& object, rt::Ref<LuaBehaviour>&) {
                                 auto parent = rt::SceneObject::Create("parent");
                                 object->transform()->SetParent(parent->transform());
                                 parent->SetActive(false);
                               },
                               false},
                      DropCase{"object_destroyed",
                               [](rt::Ref<rt::SceneObject>& object, rt::Ref<LuaBehaviour>&) {
                                 rt::Object::Destroy(object);
                               },
                               false},
                      DropCase{"behaviour_destroyed",
                               [](rt::Ref<rt::SceneObject>&, rt::Ref<LuaBehaviour>& behaviour) {
                                 rt::Object::Destroy(behaviour);
                               },
                               false},
                      DropCase{"behaviour_disabled",
                               [](rt::Ref<rt::SceneObject>&, rt::Ref<LuaBehaviour>& behaviour) {
                                 behaviour->SetEnabled(false);
                               },
                               true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LuaBehaviourTest, TemplatesCanAddItByItsName) {
  Quillory::RegisterLuaBehaviourType();
  Quillory::RegisterLuaBehaviourType();
  const rt::TypeInfo* type = rt::TypeRegistry::Global().Find("Quillory.LuaBehaviour");
  ASSERT_NE(type, nullptr);
  auto target = rt::SceneObject::Create("target");
  rt::Ref<rt::Component> added = rt::ComponentAdders::AddTo(*target, type->cpp_type());
  ASSERT_TRUE(added);
  EXPECT_EQ(target->GetComponent<LuaBehaviour>().get(), added.get());
}

}  // namespace
