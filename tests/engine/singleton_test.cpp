/*
 * Checks two singleton base templates that find or create a component on first use and keep it
 * across scene loads. BehaviourSingleton logs what it did, clears hide flags on a placed instance
 * and makes a new one after the old has gone with its scene. Singleton works silently, but once
 * its instance was destroyed it gives none and warns at every request. Log captures tell the two
 * apart, and a scene load tells kept objects from placed ones.
 */
#include "engine/singleton.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/behaviour_singleton.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/hide_flags.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_manager.h"
#include "runtime/core/scene_object.h"

// Each test has singleton types of its own: their static state lives as long as the program.
namespace singleton_test {

class AudioHub : public BehaviourSingleton<AudioHub> {};
class Placed : public BehaviourSingleton<Placed> {};
class Doubled : public BehaviourSingleton<Doubled> {};
class SceneBound : public BehaviourSingleton<SceneBound> {};
// Reads its own instance while it is being made.
class SelfReader : public BehaviourSingleton<SelfReader> {
 protected:
  // Runs while the instance is still being created, so this call re-enters Instance() before the
  // outer one has returned.
  void Awake() override { seen = Instance(); }

 public:
  rt::Ref<SelfReader> seen;
};

class Fader : public Singleton<Fader> {};
class PlacedFader : public Singleton<PlacedFader> {};
class Quitting : public Singleton<Quitting> {};
class SelfReadingFader : public Singleton<SelfReadingFader> {
 protected:
  void Awake() override { seen = Instance(); }

 public:
  rt::Ref<SelfReadingFader> seen;
};

}  // namespace singleton_test

namespace {

using ::testing::ElementsAre;
using namespace singleton_test;

class SingletonTest : public ::testing::Test {
 protected:
  // Loads an empty scene in place of the current ones.
  void LoadAnotherScene() {
    // The scene is registered and requested here; the step that follows lets the player carry out
    // the change.
    rt::SceneManager::LoadScene(rt::SceneManager::AddScene("Another", [](rt::Scene) {}));
    player.Step(0.1f);
  }

  rt::Player player;
};

TEST_F(SingletonTest, BehaviourSingletonMakesOneKeptObjectAndLogsOnlyThen) {
  rt::LogCapture log;
  rt::Ref<AudioHub> hub = AudioHub::Instance();
  ASSERT_TRUE(hub);
  EXPECT_EQ(hub->gameObject()->name(), "(singleton) singleton_test::AudioHub");
  // Being in the persistent scene is what lets the object outlive the scene load further down.
  EXPECT_EQ(hub->gameObject()->scene().name(), rt::SceneManager::kPersistentSceneName);
  EXPECT_THAT(log.Messages(rt::LogType::Log),
              ElementsAre("[Singleton] An instance of singleton_test::AudioHub is needed in the "
                          "scene, so '(singleton) singleton_test::AudioHub (rt::SceneObject)' was "
                          "created with DontDestroyOnLoad."));
  // Emptied so that the final check covers just the later calls, which must find the kept object
  // without logging.
  log.Clear();
  EXPECT_TRUE(AudioHub::Instance() == hub);
  LoadAnotherScene();
  EXPECT_TRUE(hub);
  EXPECT_TRUE(AudioHub::Instance() == hub);
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SingletonTest, BehaviourSingletonUsesAPlacedOneAndShowsIt) {
  auto object = rt::SceneObject::Create("Placed Object");
  rt::Ref<Placed> placed = object->AddComponent<Placed>();
  // Set to a value other than None, so the test can see that Instance() resets it.
  placed->SetHideFlags(rt::HideFlags::HideInHierarchy);
  rt::LogCapture log;
  EXPECT_TRUE(Placed::Instance() == placed);
  EXPECT_EQ(placed->hideFlags(), rt::HideFlags::None);
  EXPECT_THAT(log.Messages(rt::LogType::Log),
              ElementsAre("[Singleton] Using instance already created: Placed Object"));
}

TEST_F(SingletonTest, BehaviourSingletonReportsDuplicatesAndMakesNothing) {
  rt::Ref<Doubled> first = rt::SceneObject::Create("one")->AddComponent<Doubled>();
  // A second component of the same type makes the lookup ambiguous: the error is logged, the one
  // created first is returned, and the count of 2 below shows that no third was made.
  rt::SceneObject::Create("two")->AddComponent<Doubled>();
  rt::LogCapture log;
  EXPECT_TRUE(Doubled::Instance() == first);
  EXPECT_THAT(log.Messages(rt::LogType::Error),
              ElementsAre("[Singleton] Something went really wrong  - there should never be more "
                          "than 1 singleton! Reopening the scene might fix it."));
  EXPECT_EQ(rt::Object::FindObjectsOfType<Doubled>().size(), 2u);
}

TEST_F(SingletonTest, BehaviourSingletonPlacedInASceneGoesWithIt) {
  rt::Ref<SceneBound> placed = rt::SceneObject::Create("placed")->AddComponent<SceneBound>();
  EXPECT_TRUE(SceneBound::Instance() == placed);
  LoadAnotherScene();
  // The reference turns false once the scene that owned the object is gone, although the test
  // still holds it.
  EXPECT_FALSE(placed);
  // The remembered instance is dead by now, so a fresh one is made, with the generated object name
  // instead of "placed".
  rt::Ref<SceneBound> made = SceneBound::Instance();
  ASSERT_TRUE(made);
  EXPECT_EQ(made->gameObject()->name(), "(singleton) singleton_test::SceneBound");
}

TEST_F(SingletonTest, InstanceCanBeReadFromTheAwakeOfTheOneBeingMade) {
  rt::Ref<SelfReader> reader = SelfReader::Instance();
  ASSERT_TRUE(reader);
  // The nested call has to return the component being made. If it made another, seen and reader
  // would differ.
  EXPECT_TRUE(reader->seen == reader);
  rt::Ref<SelfReadingFader> fader = SelfReadingFader::Instance();
  ASSERT_TRUE(fader);
  EXPECT_TRUE(fader->seen == fader);
}

TEST_F(SingletonTest, SingletonMakesOneKeptObjectSilently) {
  rt::LogCapture log;
  rt::Ref<Fader> fader = Fader::Instance();
  ASSERT_TRUE(fader);
  EXPECT_EQ(fader->gameObject()->name(), "(singleton) singleton_test::Fader");
  LoadAnotherScene();
  EXPECT_TRUE(Fader::Instance() == fader);
  EXPECT_TRUE(log.Entries().empty());

  // A component already in the scene is adopted by this template too, instead of a second one
  // being created.
  rt::Ref<PlacedFader> placed = rt::SceneObject::Create("placed")->AddComponent<PlacedFader>();
  EXPECT_TRUE(PlacedFader::Instance() == placed);
}

TEST_F(SingletonTest, SingletonReturnsNoneAndWarnsEachTimeOnceOneWasDestroyed) {
  rt::Ref<Quitting> quitting = Quitting::Instance();
  ASSERT_TRUE(quitting);
  // Destroys the whole object at once, so the next request already meets a dead instance.
  rt::Object::DestroyImmediate(quitting->gameObject());
  rt::LogCapture log;
  // Asked twice on purpose: the state persists, and the warning comes with each request, not just
  // the first.
  EXPECT_FALSE(Quitting::Instance());
  EXPECT_FALSE(Quitting::Instance());
  const std::string warning =
      "[Singleton] Instance singleton_test::Quitting already destroyed on application quit.Won't "
      "create again - returning null.";
  EXPECT_THAT(log.Messages(rt::LogType::Warning), ElementsAre(warning, warning));
  EXPECT_TRUE(rt::Object::FindObjectsOfType<Quitting>().empty());
}

}  // namespace
